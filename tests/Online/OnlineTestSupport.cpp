/*
 * Puts controlled surroundings in place for the online tests: a settings file, a preferences
 * folder, a clock moved by hand and a record of the messages shown. Settings, Clock and Messages
 * install their part in the constructor and undo it in the destructor, so a test holds them as
 * locals or fixture members. The clock's time and the recorded alerts are static, so two objects
 * of one of these types would share them.
 */
#include "OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Online/CurlInterface.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Online/ScoresMain.h"
#include "FakeFunctionClock.h"
#include "FakePopups.h"

namespace onlinetest {

namespace {

// The server addresses point at this machine, so a test that forgets to set one does not reach an
// outside host.
const std::map<std::string, std::string> kDefaults = {
    {"DataFileKey", "TestDataKey12345"},
    {"ScoreBlowfishKey", "TestScoreKey2026xy"},
    {"RecommendBlowfishKey", "TestRecKey_x"},
    {"ServerAddress", "http://127.0.0.1:9"},
    {"WebSiteAddress", "http://127.0.0.1:9"},
    {"DeckUploadAddress", "ftp://127.0.0.1:9/web/solitaire/publish/"},
    {"DeckUploadUser", "kestrel"},
    {"DeckUploadPassword", "UploadPw8"},
    {"FacebookGraphAddress", "http://127.0.0.1:9"},
    {"FacebookWebAddress", "http://127.0.0.1:9"},
    {"FacebookAppId", "0123456789abcdef0123456789abcdef"},
    {"VersionCheck", "0"},
};

}  // namespace

ScoresScore Entry(int score)
{
    // The braces zero each field that is not set below.
    ScoresScore e{};
    e.score = score;
    e.time = 1234;
    e.date = {2026, 12, 14};
    e.player_id = 7;
    strcpy(e.name, "Bo");
    strcpy(e.country, "IE");
    e.completed = 1;
    e.score_set = 1;
    return e;
}

Settings::Settings(const std::map<std::string, std::string>& values)
{
    std::map<std::string, std::string> all = kDefaults;
    // Given values replace defaults of the same key, and new keys are added. The merged set goes
    // through a real file, so the program's own loader reads it.
    for (const auto& kv : values) all[kv.first] = kv.second;
    std::string text;
    for (const auto& kv : all) text += kv.first + ": " + kv.second + "\n";
    vtest::WriteFile(dir_.File("Settings.txt"), text);
    EngSettingsLoad(dir_.File("Settings.txt").c_str());
}

Settings::~Settings() { EngSettingsClear(); }

Home::Home() { PrefFolderSetup("Vellamy", 0, nullptr, 1); }

std::string Home::SettingsFolder() const { return PrefFolderGetMainFolder(); }

// Static because the clock function passed on below is a lambda without captures and can reach
// only static data.
EngMiscDateAndTime Clock::wall = {};
double Clock::now_ = 0;

Clock::Clock()
{
    wall = EngMiscDateAndTime{{2026, 12, 14}, 10, 0, 0};
    now_ = 100.0;
    vtest::UseFakeClock([](void*) { return now_; }, nullptr, nullptr, &wall);
    // Takes the program's current time from the fake straight away, not only at the first Advance.
    EngMainUpdateCurrentTime();
}

Clock::~Clock()
{
    // The fake goes first; refreshing before that would store its time once more.
    EngMainSetClock(nullptr);
    EngMainUpdateCurrentTime();
}

void Clock::Advance(double seconds)
{
    now_ += seconds;
    EngMainUpdateCurrentTime();
    // The wall clock moves by whole minutes.
    int minutes = static_cast<int>(seconds / 60);
    // Left-over seconds are not carried: Advance(150) moves the wall clock by 2 minutes, and two
    // calls of 30 do not move it at all. A step at 23:59 goes to 0:00 and on to the next date.
    while (minutes-- > 0) {
        if (++wall.minute < 60) continue;
        wall.minute = 0;
        if (++wall.hour < 24) continue;
        wall.hour = 0;
        EngMiscGetNextDay(&wall.date);
    }
}

std::vector<std::string> Messages::alerts_;

Messages::Messages() : toolkit_(new MWin(nullptr))
{
    toolkit_->Startup();
    alerts_.clear();
    // A null title or text is recorded as an empty string, so the bar between the two is present
    // in each entry.
    vtest::UseFakePopups([](char, const char* title, const char* text) {
        alerts_.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
    });
}

Messages::~Messages()
{
    vtest::UseFakePopups();
    alerts_.clear();
}

std::vector<std::string> Messages::All() const
{
    std::vector<std::string> all;
    // A popup of the toolkit is read from its window while it is on; alerts come from the recorded
    // list and follow it in the same title|text form.
    if (toolkit_->PopupIsOn()) {
        MWinWindow* popup = toolkit_->PopupGetWindow();
        MWinButton* text = popup->GetButtonFromID("MSG", 0);
        all.push_back(std::string(popup->GetTitle()) + "|" + (text ? text->GetTextP() : ""));
    }
    all.insert(all.end(), alerts_.begin(), alerts_.end());
    return all;
}

bool Messages::Contains(const std::string& part) const
{
    // A part may span the bar, as in "Sorry|An error occurred.", but must lie within one message.
    for (const std::string& m : All())
        if (m.find(part) != std::string::npos) return true;
    return false;
}

void Messages::Clear()
{
    // An open popup has to go as well, or All would report it again for the next case.
    toolkit_->PopupTurnOff();
    alerts_.clear();
}

}  // namespace onlinetest
