// A table of a solitaire drawn on a real device under Xvfb, seen from
// straight above, and its pixels read back: the window, the card set with
// its pictures and the deck-count font around a play::Table. The test deals
// the solitaire, draws and looks at the pixels of table points.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cards/SolCards.h"
#include "Engine/Render/EngFont.h"
#include "GLTestWindow.h"
#include "PlayHarness.h"
#include "FakeTableCardsLink.h"

class TableDrawFixture : public ::testing::Test {
protected:
    enum { kWidth = 640, kHeight = 480 };

    void SetUp() override;
    void TearDown() override;

    // Draws the table and keeps the frame's pixels.
    void Draw();
    // The pixel at a table point; transparent black outside the frame.
    vtest::Rgba At(float x, float y);
    bool InFrame(float x, float y);
    // The table's own green.
    static bool Table(vtest::Rgba p) { return p.r < 20 && p.g > 110 && p.g < 145 && p.b < 20; }
    // Writes the last frame as NAME.png into the build's "screenshots"
    // folder (or $VELLAMY_SCREENSHOTS); true when written.
    bool KeepFrame(const std::string& name);

    vtest::TempHome home;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<play::Table> t;
    std::unique_ptr<vtest::FakeTableCardsLink> link;
    std::unique_ptr<SolCards> sol;
    EngFont font;
    std::vector<vtest::Rgba> pixels;
    float sx = 1, sy = 1, ox = 0, oy = 0;
};
