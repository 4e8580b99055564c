// The splash on a real device with an injected clock: its fade in, hold and
// fade out, the done callback exactly once (never from SplashExit), a second
// start refused, the checks of the texture form and its sparkles, and the
// picture drawn square and centred in a 16:9 window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "GLTestWindow.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/Splash.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "FakeFunctionClock.h"

namespace {

double clock_now = 0.0;

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH);
        ASSERT_TRUE(gl->Ok());
        clock_now = 0.0;
        vtest::UseFakeClock([](void*) { return clock_now; }, [](unsigned int, void*) {}, nullptr);
        EngMainUpdateCurrentTime();
        eng_main_frames_per_second = 1.0f / 70.0f;
        done = 0;
        // The picture's textures pass the program's own override.
        ModulesSetup(nullptr, [](ModulesItem) { return ""; });
        ModulesSetEngPictureTextureFileOverwriteCB(ProgramSetEngPictureTextureFileOverwriteCB);
    }
    void TearDown() override {
        SplashExit();
        SplashDestroyGraphics();
        EngMainSetClock(nullptr);
        gl.reset();
    }
    // The main loop's pass at the given second: the clock, then the tick.
    void TickAt(double seconds) {
        clock_now = seconds;
        EngMainUpdateCurrentTime();
        SplashTick();
    }
    // The splash as it is drawn now.
    std::vector<vtest::Rgba> Frame(int w = kW, int h = kH) {
        gl->BeginFrame(0, 0, 0);
        SplashRender(0);
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, w, h);
        gl->EndFrame();
        return px;
    }
    // The mean green of a strip of the picture's green panel, left of where
    // the logo grows.
    double PanelGreen() {
        gl->BeginFrame(0, 0, 0);
        SplashRender(0);
        const std::vector<vtest::Rgba> px = gl->ReadPixels(220, 200, 16, 60);
        gl->EndFrame();
        double sum = 0;
        for (const vtest::Rgba& p : px) sum += p.g;
        return sum / (double)px.size();
    }
    void SetUpPicture(SplashWaitCB wait = nullptr) {
        ASSERT_EQ(1, SplashSetupPicture(".", "Splash.ttx", nullptr, nullptr, 0, 0, nullptr, wait,
                                        [](void* n) { ++*static_cast<int*>(n); }, &done));
        SplashSetPictureDimension(210, 110, 220, 240);
    }

    static constexpr int kW = 640, kH = 480;
    std::unique_ptr<vtest::GLTestWindow> gl;
    vtest::LogCapture log;
    int done = 0;
};

TEST_F(SplashTest, FadesInFromPointEightToTwoPointFourHoldsTwoSecondsAndFadesOutInOnePointFive) {
    SetUpPicture();
    ASSERT_EQ(1, SplashStart());
    TickAt(0.0);  // takes the start time
    // How bright the panel is drawn at each moment, against its brightness
    // while the splash holds (the fifth moment).
    struct Step {
        double at;
        double level_min, level_max;
    };
    const Step steps[] = {
        {0.79, 0.0, 0.0},  {0.85, 0.01, 0.05}, {2.39, 0.98, 1.0}, {2.41, 1.0, 1.0},
        {4.40, 1.0, 1.0},  {4.42, 1.0, 1.0},   {5.17, 0.49, 0.51}, {5.93, 0.0, 0.0},
    };
    double green[8];
    for (int i = 0; i < 8; i++) {
        TickAt(steps[i].at);
        green[i] = PanelGreen();
    }
    ASSERT_GT(green[4], 50.0) << "the panel is green while the splash holds";
    const double rounding = 1.5 / green[4];  // a drawn level is a whole step of 255
    for (int i = 0; i < 8; i++) {
        EXPECT_GE(green[i] / green[4], steps[i].level_min - rounding) << steps[i].at;
        EXPECT_LE(green[i] / green[4], steps[i].level_max + rounding) << steps[i].at;
    }
    EXPECT_EQ(0, done);
    TickAt(5.95);
    EXPECT_EQ(1, done);
    EXPECT_FALSE(SplashIsOn());
    TickAt(6.0);
    SplashEnd();
    EXPECT_EQ(1, done) << "the done callback runs once";
}

TEST_F(SplashTest, ShowNowHoldsWhileTheWaitCallbackSaysSoAndExitNeverCallsDone) {
    static double held_for = 0;
    SetUpPicture([](double held, void*) {
        held_for = held;
        return (char)(held >= 10.0);
    });
    ASSERT_EQ(1, SplashStart());
    SplashShowNow();
    TickAt(0.0);
    TickAt(9.0);
    const double held = PanelGreen();
    ASSERT_GT(held, 50.0) << "shown at once, at full brightness";
    EXPECT_NEAR(9.0, held_for, 1e-6);
    TickAt(10.5);  // the wait ends: the fade out starts
    TickAt(11.25);
    EXPECT_NEAR(0.5, PanelGreen() / held, 0.02);
    SplashExit();
    EXPECT_FALSE(SplashIsOn());
    EXPECT_EQ(0, done);
    // Started again after an exit, and ended: done once.
    ASSERT_EQ(1, SplashStart());
    SplashEnd();
    EXPECT_EQ(1, done);
}

TEST_F(SplashTest, ASecondStartIsRefusedAndSoIsAStartBeforeSetUp) {
    EXPECT_EQ(0, SplashStart());
    EXPECT_TRUE(log.Contains("Splash not setup"));
    SetUpPicture();
    ASSERT_EQ(1, SplashStart());
    EXPECT_EQ(0, SplashStart());
    EXPECT_TRUE(log.Contains("Splash is already on"));
    EXPECT_TRUE(SplashIsOn());
}

TEST_F(SplashTest, TheTextureFormChecksItsFilesAndShowsSparklesOnlyWithAnEffectTexture) {
    const std::string long_name(140, 'a');
    struct Case {
        const char *tex1, *tex2, *effect, *sound, *message;
    };
    const Case refused[] = {
        {nullptr, nullptr, nullptr, nullptr, "Parameter error"},
        {"Win.jpg", long_name.c_str(), nullptr, nullptr, "Tex 2 filename too long"},
        {"Win.jpg", "Missing.jpg", nullptr, nullptr, "Tex 2 does not exist (Missing.jpg)"},
        {"Win.jpg", nullptr, "Missing.bmp", nullptr, "Effect Tex does not exist"},
        {"Win.jpg", nullptr, nullptr, "Missing.ogg", "Sound file does not exist"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(0, SplashSetup(c.tex1, c.tex2, nullptr, nullptr, c.effect, nullptr, c.sound, nullptr, 0, 0, nullptr,
                                 nullptr, nullptr, nullptr, 0))
            << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
    // Nothing refused is kept: there is no splash to start.
    EXPECT_EQ(0, SplashStart());
    EXPECT_TRUE(log.Contains("Splash not setup"));

    // The same splash held for four seconds, without and with sparkles: they
    // never stop, starting again when the last one dies (each lives 1.5 s).
    auto held_four_seconds = [this](const char* effect) {
        EXPECT_EQ(1, SplashSetup("Win.jpg", nullptr, nullptr, nullptr, effect, nullptr, nullptr, nullptr, 0, 0,
                                 nullptr, nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(1, SplashStart());
        for (int i = 0; i < 280; i++) TickAt(i / 70.0);
        EXPECT_TRUE(SplashIsOn());
        std::vector<vtest::Rgba> px = Frame();
        SplashExit();
        return px;
    };
    const std::vector<vtest::Rgba> plain = held_four_seconds(nullptr);
    const std::vector<vtest::Rgba> sparkling = held_four_seconds("Startup.bmp");
    int changed = 0;
    for (size_t i = 0; i < plain.size(); i++)
        changed += plain[i].r != sparkling[i].r || plain[i].g != sparkling[i].g || plain[i].b != sparkling[i].b;
    EXPECT_GT(changed, 0) << "the sparkles show after four seconds";
}


TEST_F(SplashTest, InASixteenByNineWindowThePictureIsSquareAndCentred) {
    gl.reset();
    gl = std::make_unique<vtest::GLTestWindow>(1280, 720);
    ASSERT_TRUE(gl->Ok());
    SetUpPicture();
    ASSERT_EQ(1, SplashStart());
    SplashShowNow();
    TickAt(0.0);
    const std::vector<vtest::Rgba> px = Frame(1280, 720);
    int left = 1280, right = -1, top = 720, bottom = -1;
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 1280; x++) {
            const vtest::Rgba& p = px[(size_t)y * 1280 + x];
            if (p.r + p.g + p.b < 30) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int w = right - left + 1, h = bottom - top + 1;
    // The panel fills 97 % of the 360 x 360 pixels of the square: the
    // picture's 240 x 240 virtual units, as high as they are wide.
    EXPECT_NEAR(348, w, 6);
    EXPECT_NEAR(w, h, 2);
    EXPECT_NEAR(640, (left + right) / 2, 4);
}

}  // namespace
