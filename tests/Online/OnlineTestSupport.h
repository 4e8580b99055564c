// What the online tests share: settings that point every host at loopback
// (and the loopback-only switch of the transfers, on for the whole binary),
// a temporary HOME with the settings folder, a hand-driven clock and the
// messages the services would have shown.
#pragma once
#include <chrono>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "Engine/EngMisc.h"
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

// Every message the services show while it lives: "title|text".
class Messages {
public:
    Messages();
    ~Messages();
    static std::vector<std::string>& All();
    static bool Contains(const std::string& part);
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
