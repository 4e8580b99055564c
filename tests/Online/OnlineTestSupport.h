// What the online tests share: settings that point every host at loopback
// (and the loopback-only switch of the transfers, on for the whole binary),
// a temporary HOME with the settings folder, a hand-driven clock and the
// messages the services show the player.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Online/Codec/ScoresCodec.h"
#include "TestSupport.h"

namespace onlinetest {

// Loads a settings file made of the shipped keys, with these values over them.
class Settings {
public:
    explicit Settings(const std::map<std::string, std::string>& values);
    ~Settings();

private:
    vtest::TempDir dir_;
};

// A temporary HOME with the game's settings folder set up in it.
class Home {
public:
    Home();
    std::string SettingsFolder() const;

private:
    vtest::TempHome home_;
};

// The process clock and the wall clock of the score cache, moved by hand.
class Clock {
public:
    Clock();
    ~Clock();
    void Advance(double seconds);
    static EngMiscDateAndTime wall;

private:
    static double now_;
};

// What the services show the player while it lives: a toolkit switched on
// without a device, passed to the services as the game passes its own, where
// a message is a popup; and the desktop's alerts, taken by fakes.
class Messages {
public:
    Messages();
    ~Messages();
    MWin* Toolkit() const { return toolkit_.get(); }
    // The popup up now, then the alerts shown: each "title|text".
    std::vector<std::string> All() const;
    bool Contains(const std::string& part) const;
    // Closes the popup, as the player's OK does, and forgets the alerts.
    void Clear();

private:
    std::unique_ptr<MWin> toolkit_;
    static std::vector<std::string> alerts_;
};

// A valid best-score entry of the player "Bo" (id 7, Ireland), won on
// 14 December 2026 at the first speed.
ScoresScore Entry(int score = 2400);

// Waits (in real time) while the predicate holds, at most 10 s.
template <class F>
void WaitWhile(F busy)
{
    for (int i = 0; i < 10000 && busy(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace onlinetest
