// The window toolkit as the rules engine uses it, for tests: records what it
// was asked, keeps the popup's callback for the test to close it, and
// answers with the state the test sets.
#pragma once
#include <string>
#include <vector>

#include "Rules/GenToolkit.h"

namespace vtest {

class FakeGenToolkit : public GenToolkit {
public:
    char IsOn() override { return on; }
    void Startup() override
    {
        calls.push_back("startup");
        on = 1;
    }
    void Shutdown() override
    {
        calls.push_back("shutdown");
        on = 0;
    }
    char IsPopupOpen() override { return popup_open; }
    void PopupMessage(const char* text, PopupDoneFunc f, void* d) override
    {
        calls.push_back(std::string("popup ") + (text ? "with text" : "without text"));
        done = f;
        data = d;
    }
    void PopupNoticeForTime(const char* text, float seconds) override
    {
        calls.push_back(std::string("notice ") + (text ? "with text " : "without text ") + std::to_string(seconds));
    }

    char on = 0;
    char popup_open = 0;
    PopupDoneFunc done = nullptr;
    void* data = nullptr;
    std::vector<std::string> calls;
};

}  // namespace vtest
