// The skin registry: limits, standard slots, colour multipliers, the state
// that a drawing falls back to, and the three- and nine-slice layout of an
// element over a rectangle.
#include "MWinTestSupport.h"
#include "Engine/MWin/MWinTextures.h"
#include "PictureFiles.h"

namespace {

using mwintest::ToolkitTest;

// Gives each test a registry that already holds one texture, "Atlas", backed by a real file in a
// temporary folder. That texture counts towards the limit and towards GetNumTextures.
class TexturesTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        t = mwin->GetTextures();
        atlas = dir.File("atlas.png");
        // 4 x 4 pixels with 4 bytes each make the 64 bytes. The file has to exist, since
        // AddTexture refuses a missing one.
        ASSERT_TRUE(vtest::WritePng(atlas, 4, 4, 4, std::vector<unsigned char>(64, 255)));
        ASSERT_TRUE(t->AddTexture("Atlas", atlas.c_str(), 1, 2));
    }
    // An element with the given draw style on both axes.
    int Element(const char* id, int style, float cut, float border) {
        // The element spans the whole texture, so the cut fractions in the tests can be read
        // directly as texture coordinates. The style is set by id, while layout and drawing take
        // the number returned here.
        t->AddTextureButton(id, "Atlas", 0, 0, 1, 1);
        t->SetTexButDrawStyle(id, style, cut, border, style, cut, border);
        return t->GetTexButNumFromID(id);
    }
    vtest::TempDir dir;
    std::string atlas;
    MWinTextures* t = nullptr;
};

TEST_F(TexturesTest, SlicedAcrossOnlyWhenWiderThanTwoBorders) {
    const int n = Element("Bar", 2, 0.1f, 12);
    // Switches the down axis back to plain, so that only the slicing across is measured.
    t->SetTexButDrawStyle("Bar", 2, 0.1f, 12, 0, 0, 0);
    MWinTextures::Piece p[9];
    // 24 is exactly two borders of 12 and leaves no middle, so the element stays in one piece. At
    // 25 the widths are 12, 1 and 12, and the last piece starts at 100 + 12 + 1 = 113.
    EXPECT_EQ(1, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 0, 0, 24, 10, p));
    ASSERT_EQ(3, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 100, 50, 25, 10, p));
    EXPECT_FLOAT_EQ(100, p[0].x);
    EXPECT_FLOAT_EQ(12, p[0].w);
    EXPECT_FLOAT_EQ(1, p[1].w);
    EXPECT_FLOAT_EQ(113, p[2].x);
    EXPECT_FLOAT_EQ(12, p[2].w);
    // The cut of 0.1 applies from both ends of the texture: the left piece ends at 0.1 and the
    // right one begins at 1 - 0.1.
    EXPECT_FLOAT_EQ(0.1f, p[0].f_right);
    EXPECT_FLOAT_EQ(0.9f, p[2].f_left);
    EXPECT_FLOAT_EQ(10, p[1].h);  // the full height
    // Layouts 1 and 3 draw the sides 2.4 times wider; the test stays plain.
    mwin->SetScreenLayout(1);
    // The side width becomes 12 x 2.4 = 28.8, and the right piece still ends at the edge of the
    // rectangle.
    ASSERT_EQ(3, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 0, 0, 100, 10, p));
    EXPECT_FLOAT_EQ(28.8f, p[0].w);
    EXPECT_FLOAT_EQ(100 - 28.8f, p[2].x);
    mwin->SetScreenLayout(0);
}

TEST_F(TexturesTest, SlicedDownWithTheTallerBorderAndNineCellsOnBothAxes) {
    const int n = Element("Panel", 2, 0.25f, 12);
    MWinTextures::Piece p[9];
    // Down: sliced only above 2 x 1.333333 x 12 (just under 32).
    t->SetTexButDrawStyle("Panel", 0, 0, 0, 2, 0.25f, 12);
    // Going down, a border of 12 becomes 12 x 1.333333, just under 16. A height of 31.9 is
    // therefore still one piece, while 40 splits into about 16, 8 and 16. The factor is not
    // exactly 4/3, hence the comparisons with a tolerance.
    EXPECT_EQ(1, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 0, 0, 10, 31.9f, p));
    ASSERT_EQ(3, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 0, 0, 10, 40, p));
    EXPECT_NEAR(16, p[0].h, 1e-4);
    EXPECT_NEAR(40 - 16, p[2].y, 1e-4);
    // Both: nine cells row by row, corners border by border.
    t->SetTexButDrawStyle("Panel", 2, 0.25f, 12, 2, 0.25f, 12);
    // Pieces 0 to 2 are the top row, 3 to 5 the middle and 6 to 8 the bottom, so piece 8 is the
    // bottom right corner and its texture part starts at 1 - 0.25 on both axes.
    ASSERT_EQ(9, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 10, 20, 100, 80, p));
    EXPECT_FLOAT_EQ(12, p[0].w);
    EXPECT_NEAR(16, p[0].h, 1e-4);
    EXPECT_FLOAT_EQ(10 + 100 - 12, p[2].x);  // top right
    EXPECT_NEAR(20 + 16, p[3].y, 1e-4);     // middle row
    EXPECT_FLOAT_EQ(0.75f, p[8].f_left);
    EXPECT_FLOAT_EQ(0.75f, p[8].f_top);
    // Extras grow the drawn rectangle.
    t->SetTexButDrawExtra("Panel", 10, 4, 6);
    t->SetTexButDrawStyle("Panel", 0, 0, 0, 0, 0, 0);
    // The 10 is shared between left and right: x goes from 10 to 5 and the width from 100 to 110.
    // The 4 is added above and the 6 below: y goes from 20 to 16 and the height from 80 to 90.
    ASSERT_EQ(1, t->LayoutPieces(n, MWIN_TEXSTATE_NORMAL, 10, 20, 100, 80, p));
    EXPECT_FLOAT_EQ(5, p[0].x);
    EXPECT_FLOAT_EQ(110, p[0].w);
    EXPECT_FLOAT_EQ(16, p[0].y);
    EXPECT_FLOAT_EQ(90, p[0].h);
}

TEST_F(TexturesTest, AStateWithoutTextureFallsBackToTheNormalLook) {
    // The first entry is the normal state and the second the active one. The entries without a
    // texture have coordinates of their own, which must be ignored: the pressed state has to
    // answer with 0.1 from the normal state, not with 0.9.
    MWinTexButStateSource states[4] = {{"Atlas", 0.1f, 0.2f, 0.3f, 0.4f},
                                       {"Atlas", 0.5f, 0.5f, 0.6f, 0.6f},
                                       {nullptr, 0.9f, 0.9f, 1, 1},
                                       {nullptr, 0, 0, 0, 0}};
    ASSERT_NE(nullptr, t->AddTextureButton("Two", states));
    const int n = t->GetTexButNumFromID("Two");
    // Set on the normal state only, yet seen through the pressed one, because the fallback hands
    // out the whole normal state and not just its texture.
    t->SetTextureButtonStateColourMultiplier("Two", MWIN_TEXSTATE_NORMAL, 0.5f);
    const MWinTextureButtonState* pressed = t->GetDrawState(n, MWIN_TEXSTATE_PRESSED);
    EXPECT_FLOAT_EQ(0.1f, pressed->left);
    EXPECT_TRUE(pressed->colour_multiplier_on);
    EXPECT_FLOAT_EQ(0.5f, t->GetDrawState(n, MWIN_TEXSTATE_ACTIVE)->left);
    // Nothing loaded yet: drawing draws nothing.
    EXPECT_EQ(0, t->DrawTextureButton(n, MWIN_TEXSTATE_PRESSED, 0, 0, 10, 10, nullptr));
    // A colour with alpha 0 switches the multiplier off.
    t->SetTextureButtonStateColourMultiplier("Two", MWIN_TEXSTATE_NORMAL, 1, 1, 1, 0);
    EXPECT_FALSE(t->GetDrawState(n, MWIN_TEXSTATE_NORMAL)->colour_multiplier_on);
    // An unknown id is answered with 0 and a log line; no element is created for it.
    EXPECT_EQ(0, t->SetTextureButtonStateColourMultiplier("Nobody", MWIN_TEXSTATE_NORMAL, 1.0f));
    EXPECT_TRUE(log.Contains("Unknown texbut ID <Nobody>"));
}

TEST_F(TexturesTest, The65thTextureAndThe257thElementAreRefused) {
    // Starts at 1 because "Atlas" already holds one of the places. T1 to T63 fill the rest, so
    // "T64" is the 65th. The elements start from none, so E0 to E255 all fit and "E256" is the
    // first too many.
    for (int i = 1; i < MWIN_MAX_TEXTURES; i++)
        ASSERT_TRUE(t->AddTexture(("T" + std::to_string(i)).c_str(), atlas.c_str()));
    EXPECT_EQ(0, t->AddTexture("T64", atlas.c_str()));
    EXPECT_TRUE(log.Contains("Too many textures"));
    EXPECT_EQ(MWIN_MAX_TEXTURES, t->GetNumTextures());
    for (int i = 0; i < MWIN_MAX_TEXBUTS; i++)
        ASSERT_NE(nullptr, t->AddTextureButton(("E" + std::to_string(i)).c_str(), "Atlas"));
    EXPECT_EQ(nullptr, t->AddTextureButton("E256", "Atlas"));
    EXPECT_TRUE(log.Contains("Too many texture buttons"));
    EXPECT_EQ(MWIN_MAX_TEXBUTS, t->GetNumTexButs());
}

TEST_F(TexturesTest, RegistrationRefusals) {
    EXPECT_EQ(0, t->AddTexture("Missing", dir.File("missing.png").c_str()));
    EXPECT_TRUE(log.Contains("File does not exist <"));
    EXPECT_EQ(0, t->AddTexture("Long", std::string(300, 'a').c_str()));
    EXPECT_TRUE(log.Contains("Filename too long"));
    // An id of 32 characters is refused too. The count of 1 below is "Atlas" alone: none of the
    // three refusals left an entry behind.
    EXPECT_EQ(0, t->AddTexture(std::string(32, 'i').c_str(), atlas.c_str()));
    EXPECT_EQ(1, t->GetNumTextures());
    ASSERT_NE(nullptr, t->AddTextureButton("Dup", "Atlas"));
    // A second element under the same id is refused with null; it does not replace the first.
    EXPECT_EQ(nullptr, t->AddTextureButton("Dup", "Atlas"));
    EXPECT_TRUE(log.Contains("Texture button alread exits <Dup>"));
    // An unknown texture leaves that state empty but registers the element.
    ASSERT_NE(nullptr, t->AddTextureButton("NoTex", "Unknown", 0, 0, 1, 1));
    EXPECT_TRUE(log.Contains("Texture <Unknown> does not exist"));
    // A texture number of -1 marks a state without a texture.
    EXPECT_EQ(-1, t->GetTexButFromID("NoTex")->states[0].texture);
}

TEST_F(TexturesTest, StandardSlotsAndTheirIds) {
    const MWinTexButStateSource s = {"Atlas", 0, 0, 1, 1};
    const MWinTexButStateSource states[4] = {s, s, s, s};
    ASSERT_EQ(1, t->AddStandardTextureButton(0, "StdWinBack", states));
    const int n = t->GetStandardTexButNum(0);
    // One element answers to two ids: with 0 as the second argument the id for its standard slot,
    // with 1 the id it was registered under. A number that belongs to no element gives the "none"
    // id.
    EXPECT_STREQ(MWIN_TEXBUT_DEFAULT, t->GetIDFromTexButNum(n, 0));
    EXPECT_STREQ("StdWinBack", t->GetIDFromTexButNum(n, 1));
    EXPECT_STREQ(MWIN_TEXBUT_NONE, t->GetIDFromTexButNum(99, 0));
    // Removed, then registered again under the same id: a new element.
    EXPECT_EQ(1, t->RemoveStandardTextureButton(0));
    // The three answers differ: 1 for a slot that was emptied, 0 for one that was empty already
    // and -1 for a slot number out of range.
    EXPECT_EQ(0, t->RemoveStandardTextureButton(0));
    EXPECT_EQ(-1, t->RemoveStandardTextureButton(33));
    ASSERT_EQ(1, t->AddStandardTextureButton(0, "StdWinBack", states));
    // The id is free again, but the old number is not handed out a second time, so a number kept
    // from before the removal does not come to mean the new element.
    EXPECT_EQ(n + 1, t->GetStandardTexButNum(0));
    EXPECT_EQ(0, t->SetStandardTextureToTexBut(33, "StdWinBack"));
    EXPECT_TRUE(log.Contains("Invalid std tex num 33"));
}

TEST_F(TexturesTest, ControlsResolveTheirSkinWhenItIsSet) {
    const MWinTexButStateSource s = {"Atlas", 0, 0, 1, 1};
    const MWinTexButStateSource states[4] = {s, s, s, s};
    // The skins are registered before the controls are made, because a control looks up its
    // element number when its skin is set. The default id leads to a different slot depending on
    // the kind of control.
    t->AddStandardTextureButton(MWIN_STD_TEX_PUSH_BUTTON, "StdPushButton", states);
    t->AddStandardTextureButton(MWIN_STD_TEX_BUTTON_BACK, "StdButtonBack", states);
    t->AddTextureButton("Fancy", "Atlas");
    MWinWindow* w = AddScreen("Main");
    MWinButton* push = Push(w, "P", 10, 10);
    EXPECT_EQ(t->GetStandardTexButNum(MWIN_STD_TEX_PUSH_BUTTON), push->GetBackTexButNum());
    MWinButton* frame = w->AddButton("F", MWIN_BUTTON_NONE, MWIN_TEXBUT_DEFAULT, nullptr, 10, 40, 60, 20);
    EXPECT_EQ(t->GetStandardTexButNum(MWIN_STD_TEX_BUTTON_BACK), frame->GetBackTexButNum());
    EXPECT_EQ(1, push->SetBackTexButToTexBut("Fancy"));
    EXPECT_EQ(t->GetTexButNumFromID("Fancy"), push->GetBackTexButNum());
    // An unknown id does not keep the previous skin: the control loses "Fancy" and is left with
    // -1.
    EXPECT_EQ(0, push->SetBackTexButToTexBut("Unknown"));
    EXPECT_EQ(-1, push->GetBackTexButNum());
    push->SetBackTexButToTexBut(MWIN_TEXBUT_NONE);
    EXPECT_EQ(-1, push->GetBackTexButNum());
    // A custom back that cannot be loaded leaves the control without back.
    EXPECT_EQ(0, push->SetBackTexButToCustom(dir.File("missing.png").c_str()));
    EXPECT_TRUE(log.Contains("Could not load custom texture state 0 <"));
    EXPECT_FALSE(push->HasCustomBack());
}

}  // namespace
