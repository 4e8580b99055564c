// Cards drawn on a real device under Xvfb and read back: the generated
// faces and back of a pile, the face override, the shadow, and the
// selected-card tint of the rules engine's card set.
#include <GL/gl.h>

#include <memory>

#include "CardsTestSupport.h"
#include "DecksTestSupport.h"
#include "GLTestWindow.h"
#include "TestSupport.h"
#include "Cards/CardGroup.h"
#include "Engine/EngFolders.h"
#include "Engine/Render/EngDevice.h"

namespace vtest {
// The channels are cast to int so that they print as numbers and not as characters. The operator
// sits in vtest, beside its type, so that the test macros find it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, Rgba p)
{
    return o << "(" << (int)p.r << "," << (int)p.g << "," << (int)p.b << ")";
}
}  // namespace vtest

namespace {

// Each test gets its own window, game and card set with the Classic deck ready to draw. A test
// builds a pile, draws it with Draw, and judges the one pixel that comes back from the window's
// centre.
class CardsDrawTest : public ::testing::Test {
protected:
    // The order matters: the window gives the device that CreateGraphics needs, and the deck must
    // be chosen and brought up to date before its graphics are made. The stages run from 1 to 5,
    // and the first that does not return 1 ends the set-up.
    void SetUp() override
    {
        VTEST_REQUIRE_DISPLAY();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        game = std::make_unique<dtest::FakeGame>();
        sol = std::make_unique<SolCards>(game.get());
        sol->Init();
        cards = game->GetCards();
        game->options.deck_num = game->DeckNumber("Classic");
        game->options.card_back = 1;
        ASSERT_GE(game->options.deck_num, 0);
        DecksEnsureUsingCorrectDeck(game.get());
        for (int stage : {1, 2, 3, 4, 5})
            ASSERT_EQ(1, sol->CreateGraphics(stage)) << "stage " << stage;
    }

    // This runs even when SetUp stopped early, so sol may still be null. The graphics are freed
    // while the window and its device exist, and sol goes before the game it was built on.
    void TearDown() override
    {
        if (sol) sol->DestroyGraphics();
        sol.reset();
        game.reset();
        gl.reset();
    }

    // A pile of the given kind whose top card lies at the table's origin,
    // under the window's centre.
    std::unique_ptr<CardGroup> Pile(CardsGroupAlignType kind, std::initializer_list<std::pair<int, int>> list)
    {
        // Each pair is a suit and a rank, so {0, 2} is the two of hearts, and the last pair ends
        // up on top. The list needs at least one card, because the top card's position is read
        // below.
        std::unique_ptr<CardGroup> g(new CardGroup(cards, "pile"));
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value. The place number 400 or 200 decides which space picture the pile gets.
        EXPECT_TRUE(g->Setup(cards, "pile", 10, 0, 1, 1, 0, 0, 0, 1, kind, 0, 0, 0.5f, 0, 0.25f, 0,
                             kind == CARDS_ALIGN_STACKED ? 400 : 200, -1));
        for (auto sr : list) EXPECT_TRUE(g->AddCard(1, (CardsSuit)sr.first, (CardsRank)sr.second, 0, 1));
        // With the pile set up at 0, 0 the top card's position is its offset within the pile, so
        // moving the pile by the negative offset brings that card to the origin. A top card at (0,
        // -1) moves the pile to (0, 1).
        Card* top = g->GetTopCard();
        g->SetPos(-top->pos.x, -top->pos.y, 0);
        return g;
    }

    // The faces whose pictures are loaded.
    int LoadedFaces()
    {
        int n = 0;
        for (EngTexture& t : cards->face_textures) n += t.IsOk() ? 1 : 0;
        return n;
    }

    // Draws with the card set's blending and reads the window's centre.
    vtest::Rgba Draw(const std::function<void()>& draw)
    {
        // Each call starts from a fresh frame of half-bright green, about (0, 127, 0), so results
        // of separate calls can be compared with each other.
        gl->BeginFrame(0, 0.5f, 0);
        // The eye is nearly overhead, half a unit aside in fifty, and looks at the origin, which
        // therefore falls on the centre pixel read below.
        Vector3d eye = {0, -0.5f, 50}, target = {0, 0, 0};
        gl->Device()->SetPerspectiveFOV(45, 0);
        gl->Device()->SetPerspectiveAspect(640.0f / 480.0f, 1);
        gl->Device()->SetupLookAtView(&eye, &target);
        gl->Device()->TurnOffLighting();
        // Without the depth test whatever is drawn last wins the pixel, and without culling
        // neither side of a card is dropped. The two-sided test depends on both.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        cards->PrepareToRender();
        draw();
        cards->RestoreAfterRendering();
        vtest::Rgba p = gl->ReadPixel(320, 240);
        gl->EndFrame();
        return p;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home is in place
    // before SetUp touches the preference folders and outlasts everything that may use it.
    vtest::TempHome home;
    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<dtest::FakeGame> game;
    std::unique_ptr<SolCards> sol;
    // Borrowed from the game, so it is valid only until TearDown resets the game.
    Cards* cards = nullptr;
};

// The limits are loose enough for filtering and picture compression, yet the bare green table,
// with almost no red, passes neither test.
bool White(vtest::Rgba p) { return p.r > 200 && p.g > 200 && p.b > 180; }
bool Red(vtest::Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }

}  // namespace

TEST_F(CardsDrawTest, APileShowsItsTopCardAtItsPlace)
{
    // The ace of hearts is listed last and so lies on top; the three cards under it must not show
    // through.
    auto stack = Pile(CARDS_ALIGN_STACKED, {{0, 5}, {3, 9}, {0, 2}, {0, 1}});
    vtest::Rgba ace = Draw([&] { stack->Render(); });
    EXPECT_TRUE(Red(ace)) << "the ace of hearts' large pip " << ace;

    auto fan = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 1}, {1, 13}, {0, 2}});
    vtest::Rgba two = Draw([&] { fan->Render(); });
    EXPECT_TRUE(White(two)) << "the two of hearts between its pips " << two;

    auto single = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    single->GetTopCard()->moving_out = 1;
    // An empty draw gives the bare table, the measure for everything that should not be drawn.
    vtest::Rgba table = Draw([] {});
    EXPECT_TRUE(vtest::Near(table, Draw([&] { single->Render(); }))) << "a card flying out is not drawn in its pile";

    // The override applies to the whole card set and beats each card's face_up, which is still 1
    // here. RenderAllCardsNormal hands the choice back to the card, and the face-up override then
    // shows a card whose own flag is 0.
    cards->RenderAllCardsFaceDown();
    vtest::Rgba back = Draw([&] { fan->Render(); });
    EXPECT_FALSE(White(back));
    EXPECT_GT(back.r, back.b + 60) << "the red back";
    cards->RenderAllCardsNormal();
    fan->GetTopCard()->face_up = 0;
    EXPECT_FALSE(White(Draw([&] { fan->Render(); }))) << "a face-down card shows its back";
    cards->RenderAllCardsFaceUp();
    EXPECT_TRUE(White(Draw([&] { fan->Render(); })));
}

TEST_F(CardsDrawTest, TheShadowDarkensTheTableUnderTheCard)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    vtest::Rgba table = Draw([] {});
    vtest::Rgba shadow = Draw([&] { cards->RenderCardGroupShadow(pile.get()); });
    // The table's green is about 127, so the shadow must bring it below about 97. Red is 0 on the
    // table and a black shadow adds none.
    EXPECT_LT(shadow.g, table.g - 30) << "shadow " << (int)shadow.g << " table " << (int)table.g;
    EXPECT_EQ(0, shadow.r);

    pile->GetTopCard()->moving_out = 1;
    vtest::Rgba none = Draw([&] { cards->RenderCardGroupShadow(pile.get()); });
    EXPECT_TRUE(vtest::Near(table, none)) << "no shadow for a card flying out";
}

TEST_F(CardsDrawTest, ASelectedCardIsTintedWhenThePlayerMarksSelections)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{1, 2}});
    vtest::Rgba plain = Draw([&] { pile->Render(); });
    ASSERT_TRUE(White(plain));
    pile->GetTopCard()->selected = 1;
    vtest::Rgba tinted = Draw([&] { pile->Render(); });
    EXPECT_LT(tinted.r, plain.r - 30);
    EXPECT_LT(tinted.b, tinted.r - 40) << "white turns to the inverse of the tint";
    // The card keeps its selected flag; only the game's switch changes, and that alone must bring
    // the plain picture back.
    game->mark_selected = 0;
    EXPECT_TRUE(vtest::Near(plain, Draw([&] { pile->Render(); }), 3));
}

TEST_F(CardsDrawTest, AnEmptyPileShowsItsSpacePictureOnlyWhenAsked)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    ASSERT_TRUE(pile->RemoveAllCards());
    // Pile moved the group to centre its card, so the empty group is put back to centre its space.
    pile->SetPos(0, 0, 0);
    EXPECT_EQ(&sol->tableau_space, pile->space_tex);
    vtest::Rgba table = Draw([] {});
    pile->show_space = 1;
    vtest::Rgba space = Draw([&] { pile->Render(); });
    // The plate is white at 30% cover: it must blend as painted, its
    // colours not multiplied by its alpha a second time.
    EXPECT_NEAR(77, space.r, 8) << "the faint plate " << space;
    // White at 30% adds 0.3 * 255, about 77, to each channel and lets 70% of the table through: a
    // green of 127 gives 77 + 89 = 166. Multiplied by alpha twice, white would add only about 23,
    // well outside the tolerance of 8.
    EXPECT_NEAR(77 + 0.7 * table.g, space.g, 8) << space;
    pile->show_space = 0;
    EXPECT_TRUE(vtest::Near(table, Draw([&] { pile->Render(); })));
}

// The deck's graphics name its faces' pictures; each loads as its face is
// first drawn, and shows at that first drawing. A picture missing when the
// graphics are made fails them, as a load did.
TEST_F(CardsDrawTest, FacesLoadWhenFirstDrawn)
{
    EXPECT_EQ(0, LoadedFaces()) << "no face drawn yet";
    auto ace = Pile(CARDS_ALIGN_STACKED, {{0, 1}});
    EXPECT_TRUE(Red(Draw([&] { ace->Render(); }))) << "the ace of hearts' pip at its first drawing";
    EXPECT_EQ(1, LoadedFaces());
    EXPECT_TRUE(Red(Draw([&] { ace->Render(); })));
    EXPECT_EQ(1, LoadedFaces());

    cards->ReleaseCardTextures();
    EXPECT_FALSE(White(Draw([&] { ace->Render(); }))) << "released faces are not loaded again";
    EXPECT_EQ(0, LoadedFaces());

    const std::string two = cards->GetCardFacePicName(0, 2);
    const std::string aside = two + ".aside";
    ASSERT_EQ(0, rename(two.c_str(), aside.c_str()));
    // The result is only stored here and checked after the picture has its name back, so a failed
    // check cannot leave the file missing for later tests.
    const char made = game->GetLoadCards()->CreateGraphics();
    ASSERT_EQ(0, rename(aside.c_str(), two.c_str()));
    EXPECT_EQ(0, made) << "the two of hearts' picture is missing";
}

TEST_F(CardsDrawTest, FacesLoadByTheirRunningNumber)
{
    cards->ReleaseCardTextures();
    LoadCards* lc = game->GetLoadCards();
    // Running number n lands in slot n + 1, with fourteen slots to a suit: 12 gives slot 13, the
    // king of hearts, and 14 gives slot 15, the ace of spades. Number 13 succeeds but loads
    // nothing, and -1 loads the full 52.
    EXPECT_EQ(1, lc->LoadCardFaces(12));
    EXPECT_TRUE(cards->face_textures[13].IsOk()) << "the king of hearts";
    EXPECT_EQ(1, LoadedFaces());
    EXPECT_EQ(1, lc->LoadCardFaces(13)) << "the place of an ace counted high";
    EXPECT_EQ(1, LoadedFaces());
    EXPECT_EQ(1, lc->LoadCardFaces(14));
    EXPECT_TRUE(cards->face_textures[15].IsOk()) << "the ace of spades";
    EXPECT_EQ(1, lc->LoadCardFaces(-1));
    EXPECT_EQ(52, LoadedFaces());
}

namespace {
EngMatrix g_selected_matrix;
// Called in the middle of drawing, it keeps the modelview matrix in force at that moment for
// comparison once the draw is over.
void RecordMatrix(Card*, void*) { glGetFloatv(GL_MODELVIEW_MATRIX, g_selected_matrix.m); }
}  // namespace

TEST_F(CardsDrawTest, TwoSidedCardsShowTheSideTurnedToTheEye)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    Card* card = pile->GetTopCard();
    card->two_sided = 1;
    EXPECT_TRUE(White(Draw([&] { pile->Render(); }))) << "face up: the face is drawn last";
    card->face_up = 0;
    vtest::Rgba back = Draw([&] { pile->Render(); });
    EXPECT_FALSE(White(back)) << "face down: the back is drawn last";
    cards->RenderAllCardsFaceUp();
    EXPECT_TRUE(vtest::Near(back, Draw([&] { pile->Render(); }))) << "the override leaves two-sided cards alone";
    cards->RenderAllCardsNormal();

    // The selection is drawn in the card's own frame, not the turned one.
    card->selected = 1;
    cards->SetRenderSelectedCardExtraCB(RecordMatrix, nullptr);
    // Drawn only for the callback's sake; the pixel is not used.
    Draw([&] { pile->Render(); });
    EngMatrix want;
    cards->RenderGetCardMatrixForDrawing(pile.get(), card, &want);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(want.m[i], g_selected_matrix.m[i], 1e-4f) << i;
}

TEST_F(CardsDrawTest, EmptyTableausShowTheRankBelowTheFoundationBase)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    ASSERT_TRUE(pile->RemoveAllCards());
    pile->SetPos(0, 0, 0);
    pile->show_space = 1;
    vtest::Rgba plate = Draw([&] { pile->Render(); });
    // The letter 8 crosses the middle of the space picture; rank -1 on a
    // foundation base of 9 asks for it.
    game->rules.tableau_space_rank = -1;
    // The rule is set first because this call makes the space picture from it: 9 + (-1) = 8.
    sol->SetFoundationRank(9);
    vtest::Rgba eight = Draw([&] { pile->Render(); });
    EXPECT_GT(eight.r, plate.r + 100) << "the rank letter";
    sol->SetFoundationRank(-5);
    EXPECT_EQ(9, sol->foundation_rank) << "a negative rank keeps the stored one";
    EXPECT_TRUE(vtest::Near(eight, Draw([&] { pile->Render(); })));
    game->rules.tableau_space_rank = 0;
    // A rule of 0 takes the letter away, although the base passed is still 9.
    sol->UpdateTalbeauAndFanSpaces(9);
    EXPECT_TRUE(vtest::Near(plate, Draw([&] { pile->Render(); }))) << "no letter";
}

TEST_F(CardsDrawTest, ASpaceSetAgainToWhatItShowsIsNotMadeAgainButIsRemadeWithTheDevice)
{
    auto pile = Pile(CARDS_ALIGN_VERT_FROM_TOP, {{0, 2}});
    ASSERT_TRUE(pile->RemoveAllCards());
    pile->SetPos(0, 0, 0);
    pile->show_space = 1;
    game->rules.tableau_space_rank = -1;
    sol->SetFoundationRank(9);
    const vtest::Rgba eight = Draw([&] { pile->Render(); });

    // Painted over, the picture shows whether setting the same rank again
    // made it anew from its files.
    const int w = sol->tableau_space.GetWidth(), h = sol->tableau_space.GetHeight();
    // Solid blue over the whole picture acts as a marker: it survives as long as the picture is
    // left alone and vanishes when the picture is made again.
    ASSERT_TRUE(sol->tableau_space.SetPartColour(0, 0, w, h, 0, 0, 1, 1));
    const vtest::Rgba painted = Draw([&] { pile->Render(); });
    // If the paint did not show at the centre, the comparisons below would prove nothing.
    ASSERT_FALSE(vtest::Near(eight, painted)) << painted;
    sol->SetFoundationRank(9);
    EXPECT_TRUE(vtest::Near(painted, Draw([&] { pile->Render(); }))) << "the same letter is not made again";
    // Going through 5 changes the letter to 4, so the return to 9 has to make the 8 afresh and the
    // paint is gone.
    sol->SetFoundationRank(5);
    sol->SetFoundationRank(9);
    EXPECT_TRUE(vtest::Near(eight, Draw([&] { pile->Render(); }))) << "another letter and back are made";

    // A new window and device: the graphics are freed and made again, and
    // the space shows its letter, not an empty or stale texture.
    ASSERT_TRUE(sol->tableau_space.SetPartColour(0, 0, w, h, 0, 0, 1, 1));
    // The old graphics are released while their device still exists, and the old window goes
    // before the new one is opened. The paint applied just above would betray a texture carried
    // over.
    sol->DestroyGraphics();
    gl.reset();
    gl = std::make_unique<vtest::GLTestWindow>(640, 480);
    ASSERT_TRUE(gl->Ok());
    for (int stage : {1, 2, 3, 4, 5}) ASSERT_EQ(1, sol->CreateGraphics(stage)) << "stage " << stage;
    EXPECT_TRUE(vtest::Near(eight, Draw([&] { pile->Render(); }))) << "after the device was made again";
    sol->SetFoundationRank(9);
    EXPECT_TRUE(vtest::Near(eight, Draw([&] { pile->Render(); })));
    game->rules.tableau_space_rank = 0;
}
