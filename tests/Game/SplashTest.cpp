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
    struct Step {
        double at;
        int state;
        float level_min, level_max;
    };
    const Step steps[] = {
        {0.79, SPLASH_FADE_IN, 0.0f, 0.0f},     {0.85, SPLASH_FADE_IN, 0.01f, 0.05f},
        {2.39, SPLASH_FADE_IN, 0.98f, 1.0f},    {2.41, SPLASH_HOLDING, 1.0f, 1.0f},
        {4.40, SPLASH_HOLDING, 1.0f, 1.0f},     {4.42, SPLASH_FADE_OUT, 1.0f, 1.0f},
        {5.17, SPLASH_FADE_OUT, 0.49f, 0.51f},  {5.93, SPLASH_DONE, 0.0f, 0.0f},
    };
    for (const Step& s : steps) {
        TickAt(s.at);
        EXPECT_EQ(s.state, SplashGetFadeState()) << s.at;
        EXPECT_GE(SplashGetFadeLevel(), s.level_min) << s.at;
        EXPECT_LE(SplashGetFadeLevel(), s.level_max) << s.at;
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
    EXPECT_EQ(SPLASH_HOLDING, SplashGetFadeState());
    EXPECT_EQ(1.0f, SplashGetFadeLevel());
    EXPECT_NEAR(9.0, held_for, 1e-6);
    TickAt(10.5);
    EXPECT_EQ(SPLASH_FADE_OUT, SplashGetFadeState());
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
    EXPECT_EQ(0, SplashGetSetupKind());

    ASSERT_EQ(1, SplashSetup("Win.jpg", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr,
                             nullptr, nullptr, nullptr, 0));
    ASSERT_EQ(1, SplashStart());
    EXPECT_FALSE(SplashShowsEffect());
    SplashExit();
    ASSERT_EQ(1, SplashSetup("Win.jpg", nullptr, nullptr, nullptr, "Startup.bmp", nullptr, nullptr, nullptr, 0, 0,
                             nullptr, nullptr, nullptr, nullptr, 0));
    ASSERT_EQ(1, SplashStart());
    EXPECT_TRUE(SplashShowsEffect());
    // The sparkles never stop: they start again when the last one dies
    // (each lives 1.5 s).
    for (int i = 0; i < 280; i++) TickAt(i / 70.0);
    ASSERT_TRUE(SplashIsOn());
    EXPECT_TRUE(SplashShowsEffect());
}


TEST_F(SplashTest, InASixteenByNineWindowThePictureIsSquareAndCentred) {
    gl.reset();
    gl = std::make_unique<vtest::GLTestWindow>(1280, 720);
    ASSERT_TRUE(gl->Ok());
    SetUpPicture();
    const Dimension a = SplashGetArea();
    EXPECT_NEAR(240.0f, a.w, 0.01f);  // as high as it is: the space keeps its proportions
    EXPECT_NEAR(320.0f, a.x + a.w / 2, 0.01f);
    ASSERT_EQ(1, SplashStart());
    SplashShowNow();
    TickAt(0.0);
    gl->BeginFrame(0, 0, 0);
    SplashRender(0);
    const std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, 1280, 720);
    gl->EndFrame();
    int left = 1280, right = -1, top = 720, bottom = -1;
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 1280; x++) {
            const vtest::Rgba& p = px[(size_t)y * 1280 + x];
            if (p.r + p.g + p.b < 30) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int w = right - left + 1, h = bottom - top + 1;
    // The panel fills 97 % of the 360 x 360 pixels of the square.
    EXPECT_NEAR(348, w, 6);
    EXPECT_NEAR(w, h, 2);
    EXPECT_NEAR(640, (left + right) / 2, 4);
}

}  // namespace
