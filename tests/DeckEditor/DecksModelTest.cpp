// The Card Decks screen's decisions: the card-backs page laid out from the
// screen's own areas, the deck buttons over a full catalogue, a standard and
// a user deck, and a player's back picture with an upper-case extension that
// survives saving the profile and still makes the deck's back.
#include <filesystem>
#include <memory>
#include <string>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "DeckEditor/DecksModel.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/UserClass.h"

namespace fs = std::filesystem;

TEST(DecksModelTest, TheCardBacksPageIsLaidOutFromBgAndSet)
{
    DecksBackLayout l = DecksLayoutCardBacks({88, 84, 465, 312}, {99, 93, 443, 27});
    EXPECT_FLOAT_EQ(97, l.panel.x);
    EXPECT_FLOAT_EQ(129, l.panel.y);
    EXPECT_FLOAT_EQ(447, l.panel.w);
    EXPECT_FLOAT_EQ(258, l.panel.h);
    EXPECT_FLOAT_EQ(108.5f, l.cards[0].x);
    EXPECT_FLOAT_EQ(140.5f, l.cards[0].y);
    EXPECT_FLOAT_EQ(48.625f, l.cards[0].w);
    EXPECT_FLOAT_EQ(55, l.cards[0].h);
    EXPECT_FLOAT_EQ(108.5f + 7 * 53.625f, l.cards[7].x) << "eight to a row";
    EXPECT_FLOAT_EQ(140.5f + 3 * 60, l.cards[31].y) << "four rows";
    // Slot 16's edit square sits in its card's lower right corner.
    const DecksRect& c = l.cards[16];
    EXPECT_NEAR(16.21f, l.edits[0].w, 0.01f);
    EXPECT_FLOAT_EQ(c.x + c.w, l.edits[0].x + l.edits[0].w);
    EXPECT_FLOAT_EQ(c.y + c.h, l.edits[0].y + l.edits[0].h);
    DecksRect sel = DecksCardSelArea(c);
    EXPECT_FLOAT_EQ(c.x - 4, sel.x);
    EXPECT_FLOAT_EQ(c.w + 8, sel.w);
}

TEST(DecksModelTest, DeckButtonsFollowTheCatalogueAndTheDeck)
{
    dtest::FakeGame game;
    Cards* cards = game.GetCards();
    cards->decks_num_std = 2;
    struct Case {
        int decks, deck;
        DecksButtonStates want;
    } cases[] = {
        {50, 10, {0, 1, 1, 1, 1}},  // full: no new deck
        {49, 1, {1, 0, 0, 0, 1}},   // a standard deck: only new and print
        {49, 48, {1, 1, 1, 1, 1}},  // the last user deck
        {3, 3, {1, 0, 0, 0, 1}},    // a number past the list
    };
    for (const Case& c : cases) {
        cards->decks_num = c.decks;
        DecksButtonStates s = DecksGetButtonStates(cards, c.deck);
        SCOPED_TRACE(std::to_string(c.decks) + " decks, deck " + std::to_string(c.deck));
        EXPECT_EQ(c.want.new_deck, s.new_deck);
        EXPECT_EQ(c.want.edit, s.edit);
        EXPECT_EQ(c.want.delete_deck, s.delete_deck);
        EXPECT_EQ(c.want.upload, s.upload);
        EXPECT_EQ(1, s.print);
    }
}

TEST(DecksModelTest, ASentDeckNeedsOneOwnPicture)
{
    CardsDeckSettings d = m_default_deck_settings;
    EXPECT_FALSE(DecksDeckHasOwnPictures(d));
    for (EngInt32 CardsDeckSettings::*kind : {&CardsDeckSettings::queens_type, &CardsDeckSettings::jacks_type}) {
        CardsDeckSettings one = d;
        one.*kind = 1;
        EXPECT_TRUE(DecksDeckHasOwnPictures(one));
    }
    d.aces_type = 2;
    EXPECT_TRUE(DecksDeckHasOwnPictures(d));
}

TEST(DecksModelTest, ChosenPicturesAreKeptWithinThePathSizeAndMarkTheirSlots)
{
    DeckOptions o = {};
    DecksSetDefaultOptions(&o);
    EXPECT_FALSE(DecksStoreChosenBack(&o, 20, "a.jp"));
    EXPECT_FALSE(DecksStoreChosenBack(&o, 20, std::string(512, 'x').c_str()));
    EXPECT_FALSE(DecksStoreChosenBack(&o, 3, "/pictures/a.jpg")) << "a built-in slot";
    EXPECT_STREQ("", o.own_backs[4]);
    EXPECT_TRUE(DecksStoreChosenBack(&o, 20, std::string(511, 'x').c_str()));
    EXPECT_EQ(511u, std::string(o.own_backs[4]).size());

    EXPECT_STREQ("-", DecksEditButtonText(o, 20)) << "a picture, not the chosen back";
    o.card_back = 20;
    EXPECT_STREQ("+", DecksEditButtonText(o, 20)) << "the chosen back is replaced";
    EXPECT_STREQ("+", DecksEditButtonText(o, 21)) << "a free slot";
}

TEST(DecksModelTest, AnUpperCaseBackPictureSurvivesARestartAndMakesTheBack)
{
    vtest::TempHome home;
    vtest::TempDir pics, gen;
    const std::string photo = pics.File("Holiday Photo.JPG");
    fs::copy_file(dtest::Res("Back Blue.jpg"), photo);

    auto user = std::make_unique<UserInfo>();
    ASSERT_TRUE(DecksStoreChosenBack(&user->deck, 17, photo.c_str()));
    user->deck.card_back = 17;
    std::vector<EngUInt8> bytes(USER_INFO_SIZE);
    UserInfoToBytes(*user, bytes.data());
    auto again = std::make_unique<UserInfo>();
    UserInfoFromBytes(bytes.data(), again.get());
    EXPECT_EQ(17, again->deck.card_back);
    EXPECT_EQ(photo, DecksCardBackFile(again->deck, 17));
    EXPECT_EQ(dtest::Res() + "/Back Blue.jpg", DecksCardBackFile(again->deck, 7, dtest::Res()));
    EXPECT_EQ("", DecksCardBackFile(again->deck, 18)) << "a free slot";

    // The generator takes the picture as it was chosen.
    fs::path old = fs::current_path();
    fs::current_path(dtest::Res());
    {
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        dtest::FakeGame game;
        game.options = again->deck;
        Cards* cards = game.GetCards();
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        game.options.deck_num = game.DeckNumber("Classic");
        EXPECT_EQ(1, game.GetLoadCards()->GenerateDeckIfNeeded(0, 0));
        EXPECT_EQ(photo, std::string(cards->GenerateGetElementFilename(MCG_ELEM_BACK, 1)));
        EXPECT_TRUE(EngFileExists((std::string(cards->GenerateGetGeneratedCardsPath()) + "/ba.tga").c_str()));
    }
    fs::current_path(old);

    // A picture removed outside the program leaves its slot without a file.
    fs::remove(photo);
    EXPECT_EQ("", DecksCardBackFile(again->deck, 17));
}
