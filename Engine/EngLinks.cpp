// Web links with the optional "Go Online ?" question, and the clipboard.
#include "Engine/EngLinks.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/EngLinks_LNX.h"

char various_go_online_url[512];

namespace {

const size_t kMaxUrlLength = 506;
const size_t kMaxOpenLength = 592;  // what the opener accepts at most
const char* kWebSiteSetting = "WebSiteAddress";

bool IsWebAddress(const char* url) {
    return strncmp(url, "http://", 7) == 0 || strncmp(url, "https://", 8) == 0;
}

const int kNoAnswerYet = -1;

// A page handed to the opener whose answer the main loop has not taken yet:
// whether it was opened from the toolkit (which then tells a page that could
// not open), and whether the game ends once the page is open.
struct Opening {
    bool tell;
    bool end_game;
    std::shared_ptr<std::atomic<int>> answer;
};

std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
}

void TellNotOpened(EngLinksToolkit* toolkit, int answer) {
    DebugErrorAlt("VariousGoOnline", "xdg-open could not open the page [%d]", answer);
    if (toolkit && toolkit->LinksToolkitIsOn())
        toolkit->LinksTell(EngLanguagesGetStringIfExists(
            "Various_CouldNotOpenPage", "The web page could not be opened: no web browser was found."));
}

// Hands the address to the opener; its answer is taken on the main loop
// (VariousGoOnlineTakeAnswers). An opener that cannot even start is told at
// once. 1 when the opener started.
char StartOpening(const char* url, EngLinksToolkit* toolkit, bool end_game) {
    if (!url || !*url) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No url");
        return 0;
    }
    // Only web addresses are handed on: anything else could make the opener
    // start a program or read an option.
    if (!IsWebAddress(url) || strlen(url) > kMaxOpenLength) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a web address <%.60s>", url);
        return 0;
    }
    auto answer = std::make_shared<std::atomic<int>>(kNoAnswerYet);
    const char* argv[] = {"xdg-open", url, nullptr};
    const int started = EngLinksOpen_LNX(argv, [answer](int a) { answer->store(a); });
    if (started != 0) {
        TellNotOpened(toolkit, started);
        return 0;
    }
    Openings().push_back(Opening{toolkit != nullptr, end_game, answer});
    return 1;
}

}  // namespace

char VariousGoOnlineNow(const char* url) { return StartOpening(url, nullptr, false); }

void VariousGoOnlineTakeAnswers(EngLinksToolkit* toolkit) {
    std::vector<Opening>& openings = Openings();
    for (size_t i = 0; i < openings.size();) {
        const Opening o = openings[i];
        const int answer = o.answer->load();
        if (answer == kNoAnswerYet) {
            i++;
            continue;
        }
        openings.erase(openings.begin() + static_cast<long>(i));
        if (answer != 0) {
            TellNotOpened(o.tell ? toolkit : nullptr, answer);
            continue;
        }
        DebugInfoAlt("VariousGoOnline", "xdg-open took the page");
        if (o.end_game && eng_main_program) eng_main_program->QuitMainLoop();
    }
}

void VariousGoOnline(EngLinksToolkit* toolkit, const char* prompt, const char* url, char ask_full,
                     char ask_windowed, char exit_full, char exit_windowed) {
    if (url != various_go_online_url) {
        if (!url || !*url) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No url");
            return;
        }
        if (strlen(url) > kMaxUrlLength) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Path too long");
            return;
        }
        EngSafeStrcpy(various_go_online_url, url, sizeof(various_go_online_url));
    }
    const bool windowed = eng_main_window_windowed != 0;
    const char ask = windowed ? ask_windowed : ask_full;
    // The game ends for a page only where it would end in a window too: a
    // browser shows over the game once it has left full screen, so a page
    // that opens beside the windowed game opens the same way from full
    // screen, and the game goes on.
    const char exit = windowed ? exit_windowed : (exit_full && exit_windowed);
    if (toolkit && ask) {
        EngUnicode given(prompt, 0);
        const ENG_CHAR* text = prompt ? given.GetString(0, 0) : nullptr;
        if (exit) {
            if (!text) text = EngLanguagesGetStringIfExists("Various_ExitProgramAndGoOnline", "Exit Program and Go Online ?");
            toolkit->LinksAskOkCancel(text, VariousGoOnline2);
        } else {
            if (!text) text = EngLanguagesGetStringIfExists("Various_GoOnline", "Go Online ?");
            toolkit->LinksAskOkCancel(text, VariousGoOnline3);
        }
        return;
    }
    if (exit) {
        VariousGoOnline2(toolkit, 1);
    } else {
        VariousGoOnline3(toolkit, 1);
    }
}

void VariousGoOnlineToBrackwen(EngLinksToolkit* toolkit, const char* prompt, const char* path, char ask_full,
                               char ask_windowed, char exit_full, char exit_windowed) {
    // A site that is not configured (the settings the game comes with name a
    // host reserved for examples): the player is told, and no browser opens
    // on a page that cannot exist.
    if (!EngSettingsAddressConfigured(kWebSiteSetting)) {
        if (toolkit) toolkit->LinksTell(VariousNotConfiguredText());
        return;
    }
    const char* site = EngSettingsGetString(kWebSiteSetting);
    std::string url = site;
    if (path && *path) url += std::string("/") + path;
    VariousGoOnline(toolkit, prompt, url.c_str(), ask_full, ask_windowed, exit_full, exit_windowed);
}

const ENG_CHAR* VariousNotConfiguredText() {
    return EngLanguagesGetStringIfExists(
        "Various_NotConfigured", "Not configured: Settings.txt names no real server.");
}

void VariousGoOnline2(EngLinksToolkit* toolkit, char result) {
    if (result != 1) return;
    // The game ends only once the opener took the page: a desktop that
    // cannot open it is told to the player and the game goes on.
    StartOpening(various_go_online_url, toolkit, true);
}

void VariousGoOnline3(EngLinksToolkit* toolkit, char result) {
    if (result != 1) return;
    if (!eng_main_window_windowed && eng_main_window) eng_main_window->ToggleFullscreenMode();
    StartOpening(various_go_online_url, toolkit, false);
}

char VariousCopyClipboardFromString(const char* text) {
    if (!text) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (!*text) return 0;
    return EngClipboardSetText_LNX(text);
}

char VariousPasteClipboardToString(char* buffer, int size) {
    if (!buffer || size < 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    std::string text;
    if (!EngClipboardGetText_LNX(&text)) return 0;
    if (text.empty() || text.size() > static_cast<size_t>(size) - 2) return 0;
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return 1;
}
