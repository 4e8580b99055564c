// A program object for window and device tests: it records the name of every
// callback the window runs and every input message it delivers, and can run
// code inside the graphics-object callbacks. Header only.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Render/EngWindowGraphicsGL.h"

namespace vtest {

struct InputMessage {
    int type, p1, p2;
    bool operator==(const InputMessage& o) const { return type == o.type && p1 == o.p1 && p2 == o.p2; }
};

inline std::ostream& operator<<(std::ostream& os, const InputMessage& i) {
    return os << "{" << i.type << ", " << i.p1 << ", " << i.p2 << "}";
}

class RecordingProgram : public EngProgram {
public:
    std::vector<std::string> calls;
    std::vector<InputMessage> inputs;
    char use_key_up = 0;             // what InputCB answers for key-up messages
    int fail_pre_create_window = 0;  // the next n window creations fail
    std::function<void()> on_create;   // inside CreateGraphicsObjectsCB
    std::function<void()> on_destroy;  // inside DestroyGraphicsObjectsCB
    std::function<void()> on_render;   // the program's frame (RenderCB), as a game draws its own

    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }

    char PreCreateWindowCB(EngCreateWindowParms*) override {
        calls.push_back("PreCreateWindowCB");
        if (fail_pre_create_window > 0) {
            fail_pre_create_window--;
            return 0;
        }
        return 1;
    }
    char PreDeviceInitCB() override { return Log("PreDeviceInitCB"); }
    char PostDeviceInitCB() override { return Log("PostDeviceInitCB"); }
    char PreCreateGraphicsObjectsCB() override { return Log("PreCreateGraphicsObjectsCB"); }
    char CreateGraphicsObjectsCB() override {
        if (on_create) on_create();
        return Log("CreateGraphicsObjectsCB");
    }
    char PostCreateGraphicsObjectsCB() override { return Log("PostCreateGraphicsObjectsCB"); }
    void RenderCB() override {
        if (on_render) on_render();
    }
    void PreDestroyGraphicsDeviceCB() override { Log("PreDestroyGraphicsDeviceCB"); }
    void DestroyGraphicsObjectsCB() override {
        if (on_destroy) on_destroy();
        Log("DestroyGraphicsObjectsCB");
    }
    void PostDestroyGraphicsObjectsCB() override { Log("PostDestroyGraphicsObjectsCB"); }
    void WindowActivatedCB(char) override { Log("WindowActivatedCB"); }
    void WindowWasMinimized(char) override { Log("WindowWasMinimized"); }
    void WindowResizedCB() override { Log("WindowResizedCB"); }
    void PreDeviceExitCB() override { Log("PreDeviceExitCB"); }
    void PostDeviceExitCB() override { Log("PostDeviceExitCB"); }
    void ExitCB() override { Log("ExitCB"); }
    EngWindow* NewWindow(const ENG_CHAR* title) override {
        return EngDisplayNewWindow_LNX(this, title, EngWindowGraphicsOfRenderer());
    }
    char InputCB(EngDesktopInputType type, EngInputParm1 p1, EngInputParm2 p2) override {
        inputs.push_back({(int)type, (int)p1, (int)p2});
        return type == ENG_INPUT_KEY_UP ? use_key_up : 0;
    }

private:
    char Log(const char* name) {
        calls.push_back(name);
        return 1;
    }
};

}  // namespace vtest
