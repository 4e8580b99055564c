// Piles: set-up, adding and removing, shuffling, copying and the saved form.
#include <cstring>

#include "Cards/CardsBytes.h"
#include "CardsTestSupport.h"
#include "Engine/EngDebug.h"

using ctest::AllCards;
using ctest::CardsTest;
using ctest::Describe;
using ctest::LogHas;

namespace {

// Sets up a stacked pile with room for 156 cards, three decks of 52, and has Setup fill in the
// first count of them. The 1 near the end asks for the fill and 400 is the place. Returns what
// Setup returns.
char Fill(CardGroup* g, Cards* cards, short count)
{
    return g->Setup(cards, "deck", 156, count, 0, 1, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 1, 400, -1);
}

int setups_seen = 0;
// Adds the int behind data to the counter, which shows both that the callback ran and that its
// data pointer arrived. That int must stay alive as long as set-ups can still call this.
void CountSetup(CardGroup*, void* data) { setups_seen += *static_cast<int*>(data); }

}  // namespace

TEST_F(CardsTest, FillingASortedDeck)
{
    // With aces high the filled aces carry the high rank but still come first in their suit: slot
    // 0 is the ace of hearts, slot 13 the ace of spades, and slot 51 the king of clubs.
    cards->AcesAreHigh();
    int step = 1;
    setups_seen = 0;
    cards->SetAfterCardGroupSetupCB(CountSetup, &step);
    CardGroup deck(cards.get(), "deck");
    ASSERT_TRUE(Fill(&deck, cards.get(), 52));
    EXPECT_EQ(1, setups_seen);
    EXPECT_EQ(400, deck.place);
    EXPECT_TRUE(deck.GetCard(0)->Is(CARDS_SUIT_HEARTS, CARDS_RANK_ACE_HIGH));
    EXPECT_TRUE(deck.GetCard(13)->Is(CARDS_SUIT_SPADES, CARDS_RANK_ACE_HIGH));
    EXPECT_TRUE(deck.GetCard(51)->Is(CARDS_SUIT_CLUBS, CARDS_RANK_KING));
    EXPECT_EQ(&deck, deck.GetCard(51)->holder);
    EXPECT_FLOAT_EQ(51 * 0.1f, deck.GetCard(51)->pos.z);  // stacked
    // The stack is one card thickness higher than its last card's position: 5.2 against 5.1.
    EXPECT_FLOAT_EQ(52 * 0.1f, deck.stack_height);

    // Filling again starts a second run of 52 at slot 52. Its cards are told apart from the first
    // run only by deck number, 1 instead of 0.
    ASSERT_TRUE(Fill(&deck, cards.get(), 104));
    EXPECT_TRUE(deck.GetCard(52)->Is(CARDS_SUIT_HEARTS, CARDS_RANK_ACE_HIGH, 1));
    EXPECT_EQ(0, deck.GetCard(51)->deck);
}

TEST_F(CardsTest, SetupRefusals)
{
    CardGroup g(cards.get(), "g");
    // A fill takes whole decks only, so 53 is refused where 52 and 104 pass. A count of -1, which
    // otherwise keeps the old count, is refused too when filling.
    struct Case {
        short capacity, count;
        char fill;
        const char* message;
    } cases[] = {
        {156, 53, 1, "Invalid num cards to fill for deck"},
        {156, -1, 1, "Invalid num cards to fill for deck"},
        {0, 0, 0, "Invalid max cards num [0]"},
        {5, 7, 0, "Invalid num cards 7 (max:5)"},
    };
    for (const Case& c : cases) {
        DebugClearLog();
        EXPECT_FALSE(g.Setup(cards.get(), "g", c.capacity, c.count, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0,
                             0, c.fill, -1, -1))
            << c.message;
        EXPECT_TRUE(LogHas(c.message)) << c.message;
        // Even after a refusal the count must fit the capacity, or later loops over the cards
        // would run past the slots.
        EXPECT_LE(g.num_cards, g.max_cards);
    }
    // Count -1 keeps the count the pile had.
    ASSERT_TRUE(g.Setup(cards.get(), "g", 10, 3, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, -1, -1));
    ASSERT_TRUE(g.Setup(cards.get(), "g", 10, -1, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, -1, -1));
    EXPECT_EQ(3, g.num_cards);
    // A name is cut to 15 characters.
    g.Setup(cards.get(), "a-very-long-pile-name", 10, 0, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, -1,
            -1);
    EXPECT_STREQ("a-very-long-pil", g.name);
}

TEST_F(CardsTest, AddInsertAndRemove)
{
    auto g = MakePile("t", "ah 2h 3h", 4, CARDS_ALIGN_VERT_FROM_TOP);
    Card k(cards.get(), 1, CARDS_SUIT_SPADES, CARDS_RANK_KING, 0);
    // The insert moves 2h and 3h up one slot and brings the pile to its capacity of 4. That is why
    // the next add must fail and leave the order unchanged.
    ASSERT_TRUE(g->InsertCard(&k, 1, 0, 0, 1));
    EXPECT_EQ("ah Ks 2h 3h", Describe(g.get()));
    EXPECT_FLOAT_EQ(-0.5f, g->GetCard(1)->pos.y);  // takes the slot's layout place

    DebugClearLog();
    EXPECT_FALSE(g->AddCard(&k, 0, 0, 1));
    EXPECT_TRUE(LogHas("Too many cards in group"));
    EXPECT_EQ("ah Ks 2h 3h", Describe(g.get()));

    ASSERT_TRUE(g->RemoveCard(1, 1));
    EXPECT_EQ("ah 2h 3h", Describe(g.get()));
    // Slot 3 is already past the count of 3, so the mark is set on a spare slot. Removing the top
    // card from slot 2 must wipe it, or a card added later could inherit the flag.
    g->GetCard(3, 1)->two_sided = 1;
    ASSERT_TRUE(g->RemoveCardFromEnd());
    EXPECT_EQ(0, g->GetCard(3, 1)->two_sided);  // the slot above the old top is cleared
    EXPECT_FALSE(g->RemoveCard(5, 1));
    EXPECT_TRUE(LogHas("Card num invalid 5 [2]"));
    ASSERT_TRUE(g->RemoveAllCards());
    EXPECT_EQ(0, g->num_cards);
    EXPECT_FALSE(g->RemoveCardFromEnd());
    EXPECT_TRUE(LogHas("No cards in group"));
}

TEST_F(CardsTest, RemoveByIdentityTakesTheUpperTwin)
{
    auto g = MakePile("t", "5d 9c 5d", 4, CARDS_ALIGN_HORZ_FROM_LEFT);
    // The two fives of diamonds look the same to Describe, so the selected flag marks the lower
    // one. If it is still set on slot 0 after the removal, the upper twin was taken.
    g->GetCard(0)->selected = 1;
    g->GetCard(2)->selected = 0;
    ASSERT_TRUE(g->RemoveCard(CARDS_SUIT_DIAMONDS, (CardsRank)5, 0, 1));
    EXPECT_EQ("5d 9c", Describe(g.get()));
    EXPECT_EQ(1, g->GetCard(0)->selected);
    EXPECT_FALSE(g->RemoveCard(CARDS_SUIT_HEARTS, (CardsRank)5, 0, 1));
    // The message gives suit, rank and deck number; hearts is suit 0.
    EXPECT_TRUE(LogHas("Card (0:5:0) not found in group"));
    EXPECT_TRUE(g->HasCard(CARDS_SUIT_CLUBS, (CardsRank)9));
    EXPECT_FALSE(g->HasSuit(CARDS_SUIT_SPADES));
}

TEST_F(CardsTest, GetCardBeyondCountAndCapacity)
{
    // With one card and three slots, indexes fall into three ranges. Slot 0 holds a card; slots 1
    // and 2 are spare and are returned, with a log message unless the second argument is 1; 3 and
    // above, or below 0, give null.
    auto g = MakePile("t", "ah", 3, CARDS_ALIGN_STACKED);
    DebugClearLog();
    EXPECT_NE(nullptr, g->GetCard(1));
    EXPECT_TRUE(LogHas("CardGroup::GetCard > No card 1 (num cards: 1)"));
    DebugClearLog();
    EXPECT_NE(nullptr, g->GetCard(1, 1));
    EXPECT_EQ(0, DebugGetNumMessages());
    EXPECT_EQ(nullptr, g->GetCard(3));
    EXPECT_TRUE(LogHas("No card 3 (max cards: 3)"));
    EXPECT_EQ(nullptr, g->GetCard(-1));
}

TEST_F(CardsTest, ShuffleDependsOnlyOnTheSeed)
{
    CardGroup a(cards.get(), "a"), b(cards.get(), "b");
    ASSERT_TRUE(Fill(&a, cards.get(), 52));
    ASSERT_TRUE(Fill(&b, cards.get(), 52));
    // AllCards has to give the same list before and after the shuffle, so it shows that no card
    // was lost or doubled whatever the order.
    std::vector<std::string> before = AllCards({&a});
    ASSERT_TRUE(a.Shuffle(1, 12345, 0));
    ASSERT_TRUE(b.Shuffle(1, 12345, 0));
    EXPECT_EQ(Describe(&a), Describe(&b));
    EXPECT_NE(Describe(&a).substr(0, 11), "ah 2h 3h 4h");
    EXPECT_EQ(before, AllCards({&a}));  // same 52 cards
    // A shuffle moves identities, not places. Each face number must match the card now in the
    // slot, while the height still follows the slot index.
    for (int i = 0; i < 52; i++) {
        Card* k = a.GetCard(i);
        EXPECT_EQ(CardsGetNumberFromSuitAndRank(k->suit, k->rank), k->texture_num);
        EXPECT_FLOAT_EQ(i * 0.1f, k->pos.z);  // places stay with the slots
    }
    ASSERT_TRUE(b.Shuffle(1, 54321, 0));
    EXPECT_NE(Describe(&a), Describe(&b));
}

TEST_F(CardsTest, CopyFromOtherPile)
{
    auto src = MakePile("src", "ah 2s_ 3d", 5, CARDS_ALIGN_VERT_FROM_TOP, 4, 5);
    src->place = 203;
    CardGroup dst(cards.get(), "dst");
    // With these flags dst keeps its own name but takes the cards, place and layout. Every copied
    // card must then name dst as its holder, since a plain copy of the slots would still point at
    // src.
    ASSERT_TRUE(dst.CopyFromOtherCardGroup(src.get(), 0, 1, 1));
    EXPECT_STREQ("dst", dst.name);
    EXPECT_EQ("ah 2s_ 3d", Describe(&dst));
    EXPECT_EQ(203, dst.place);
    EXPECT_EQ(&dst, dst.GetCard(2)->holder);
    EXPECT_FLOAT_EQ(src->GetCard(2)->pos.y, dst.GetCard(2)->pos.y);
    src->RemoveCardFromEnd();
    EXPECT_EQ(3, dst.num_cards);  // its own slots
    EXPECT_FALSE(dst.CopyFromOtherCardGroup(nullptr, 0, 0, 0));
    EXPECT_TRUE(LogHas("No cg."));
}

// Taking a pile's slots gives what a copy gives, slot for slot, with every
// slot naming its new pile; the source is left empty, its slots naming it.
// Copying all but the cards keeps the fields and leaves the slots alone.
TEST_F(CardsTest, TakingAPileEqualsCopyingIt)
{
    auto src = MakePile("src", "ah 2s_ 3d", 5, CARDS_ALIGN_VERT_FROM_TOP, 4, 5);
    src->place = 203;
    CardGroup copied(cards.get(), "c"), taken(cards.get(), "t");
    auto old = MakePile("old", "kc", 9, CARDS_ALIGN_STACKED, 1, 1);
    ASSERT_TRUE(taken.CopyFromOtherCardGroup(old.get(), 1, 1, 1));  // slots of another capacity to hand back
    // The copy has to be made before the take, because taking empties src.
    ASSERT_TRUE(copied.CopyFromOtherCardGroup(src.get(), 1, 1, 1));
    ASSERT_TRUE(taken.TakeFromOtherCardGroup(src.get()));
    EXPECT_STREQ("src", taken.name);
    EXPECT_EQ(203, taken.place);
    ASSERT_EQ(copied.max_cards, taken.max_cards);
    for (int i = 0; i < taken.max_cards; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&copied, copied.cards[i].holder);
        EXPECT_EQ(&taken, taken.cards[i].holder);
        Card a, b;
        std::memcpy(static_cast<void*>(&a), &copied.cards[i], sizeof(Card));
        std::memcpy(static_cast<void*>(&b), &taken.cards[i], sizeof(Card));
        // The holder is the one field that must differ between the two piles, so it is made equal
        // before the rest of the card is compared byte by byte.
        b.holder = a.holder;
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(Card)));
    }
    EXPECT_EQ(0, src->num_cards);
    // Taking swaps the slot arrays: src held 5 slots and taken held 9, so src ends up with the 9.
    // It stays a usable empty pile whose slots name it as holder.
    EXPECT_EQ(9, src->max_cards) << "the slots handed back";
    EXPECT_EQ(src.get(), src->cards[0].holder);

    CardGroup frame(cards.get(), "f");
    ASSERT_TRUE(frame.CopyFromOtherCardGroup(&copied, 1, 1, 1));
    auto two = MakePile("two", "5h 6h", 5, CARDS_ALIGN_HORZ_FROM_LEFT, 2, 2);
    // The count becomes 2 along with the other fields while the slots keep their old cards.
    // Describe therefore lists the first two of the three cards copied before, not 5h 6h.
    ASSERT_TRUE(frame.CopyFromOtherCardGroupButCards(two.get()));
    EXPECT_STREQ("two", frame.name);
    EXPECT_EQ(CARDS_ALIGN_HORZ_FROM_LEFT, frame.align);
    EXPECT_EQ(2, frame.num_cards);
    EXPECT_EQ("ah 2s_", Describe(&frame)) << "the slots as they were";
}

TEST_F(CardsTest, CompactPileRoundTrip)
{
    // The fields below get values unlike one another, so that one that is lost or stored in
    // another's place shows up after the round trip.
    auto g = MakePile("tableau 3", "ah 2s_ Kc", 20, CARDS_ALIGN_VERT_FROM_TOP, 1.5f, -2);
    g->place = 203;
    g->tag2 = -7;
    g->tag3 = 12;
    g->anim_flag = 1;
    g->show_space = 1;
    g->SetMaxRenderY(1, -30);
    g->max_width = 9;
    g->space_model = 4;
    g->SetAngle(0.25f);

    CardGroupCompactOld* saved = new CardGroupCompactOld;
    ASSERT_TRUE(g->FillCompactCardGroupOld(saved));
    EXPECT_STREQ("tableau 3", reinterpret_cast<char*>(saved->bytes));
    // The saved form is a 116-byte header followed by 116 bytes per card. In the header the name
    // starts at byte 0, the count is at 40, the capacity at 42 and tag2 at 92.
    EXPECT_EQ(3, CardsBytesGetI16(saved->bytes, 40));
    EXPECT_EQ(20, CardsBytesGetI16(saved->bytes, 42));
    EXPECT_EQ(-7, CardsBytesGetI32(saved->bytes, 92));  // sign-extended
    // This is the first byte of record 20, the first one past the capacity of 20.
    EXPECT_EQ(0, saved->bytes[116 + 20 * 116]);         // unused slots stay zero

    CardGroup back(cards.get(), "other");
    ASSERT_TRUE(back.SetupFromCompactCardGroupOld(cards.get(), saved));
    EXPECT_STREQ("tableau 3", back.name);
    EXPECT_EQ("ah 2s_ Kc", Describe(&back));
    EXPECT_EQ(203, back.place);
    EXPECT_EQ(-7, back.tag2);
    EXPECT_EQ(12, back.tag3);
    EXPECT_EQ(1, back.anim_flag);
    EXPECT_EQ(-1, back.space_model);  // pictures are not carried
    EXPECT_EQ(nullptr, back.space_tex);
    EXPECT_EQ(&back, back.GetCard(19, 1)->holder);
    EXPECT_EQ(0, std::memcmp(&g->matrix, &back.matrix, sizeof(EngMatrix)));
    CardGroupCompactOld* again = new CardGroupCompactOld;
    ASSERT_TRUE(back.FillCompactCardGroupOld(again));
    // The pile was saved with space model 4 but comes back with -1, so these two bytes are bound
    // to differ and are evened out before the comparison.
    saved->bytes[100] = again->bytes[100];  // the space model is the one field not restored
    saved->bytes[101] = again->bytes[101];
    // Header and held cards come back bit for bit (spare slots saved as "no
    // card" keep the zero identity of fresh slots).
    EXPECT_EQ(0, std::memcmp(saved->bytes, again->bytes, 116 + 3 * 116));
    delete saved;
    delete again;
}

// A damaged saved pile is refused before the pile is touched.
TEST_F(CardsTest, DamagedCompactPilesAreRefused)
{
    auto src = MakePile("src", "ah 2h 3h", 156, CARDS_ALIGN_STACKED);
    std::unique_ptr<CardGroupCompactOld> good(new CardGroupCompactOld);
    ASSERT_TRUE(src->FillCompactCardGroupOld(good.get()));
    // Each case breaks one field of a sound save. A card record starts with the suit byte and then
    // the rank, so byte 116 + 116 is the suit of card 1 and the message (4:2) shows its rank still
    // intact. Slot 100 lies far past the count of 3, yet its rank is checked too.
    struct Case {
        const char* what;
        void (*damage)(EngUInt8* b);
        const char* message;
    } cases[] = {
        {"count 157", [](EngUInt8* b) { CardsBytesPutI16(b, 40, 157); }, "Invalid num cards in compact card group"},
        {"count -1", [](EngUInt8* b) { CardsBytesPutI16(b, 40, -1); }, "Invalid num cards in compact card group"},
        {"capacity 157", [](EngUInt8* b) { CardsBytesPutI16(b, 42, 157); }, "Invalid max cards in compact card group"},
        {"count over capacity", [](EngUInt8* b) { CardsBytesPutI16(b, 42, 2); }, "Invalid num cards 3 (max:2)"},
        {"suit 4", [](EngUInt8* b) { b[116 + 116] = 4; }, "Invalid card 1 (4:2)"},
        {"rank 15", [](EngUInt8* b) { b[116 + 2 * 116 + 1] = 15; }, "Invalid card 2 (0:15)"},
        {"rank -5 in a spare slot", [](EngUInt8* b) { b[116 + 100 * 116 + 1] = (EngUInt8)-5; }, "Invalid card 100"},
    };
    for (const Case& c : cases) {
        auto target = MakePile("keep", "Qs Jd", 4, CARDS_ALIGN_HORZ_FROM_LEFT);
        // Every case starts from a fresh copy, so only its own damage can cause the refusal.
        std::unique_ptr<CardGroupCompactOld> bad(new CardGroupCompactOld(*good));
        c.damage(bad->bytes);
        DebugClearLog();
        EXPECT_FALSE(target->SetupFromCompactCardGroupOld(cards.get(), bad.get())) << c.what;
        EXPECT_TRUE(LogHas(c.message)) << c.what;
        // Cards, name and capacity must all be as before, which shows that the checks run before
        // anything is written to the pile.
        EXPECT_EQ("Qs Jd", Describe(target.get())) << c.what;
        EXPECT_STREQ("keep", target->name);
        EXPECT_EQ(4, target->max_cards);
    }
    // The stored face number of a card is not taken: the face follows from
    // the suit and rank, whatever number the file holds.
    for (int stored : {9999, -300, 51}) {
        std::unique_ptr<CardGroupCompactOld> odd(new CardGroupCompactOld(*good));
        // The face number is a 16-bit value at byte 100 of the card's record, here card 1, the 2
        // of hearts. Two of the values are far out of range and 51 is a plausible one, but none of
        // them may have any effect.
        CardsBytesPutI16(odd->bytes, 116 + 1 * 116 + 100, (EngInt16)stored);
        CardGroup faces(cards.get(), "faces");
        ASSERT_TRUE(faces.SetupFromCompactCardGroupOld(cards.get(), odd.get()));
        EXPECT_EQ(CardsGetNumberFromSuitAndRank(CARDS_SUIT_HEARTS, (CardsRank)2), faces.GetCard(1, 1)->texture_num)
            << stored;
    }
    // Full three-deck piles are fine.
    CardsBytesPutI16(good->bytes, 40, 156);
    CardGroup full(cards.get(), "full");
    EXPECT_TRUE(full.SetupFromCompactCardGroupOld(cards.get(), good.get()));
    EXPECT_EQ(156, full.num_cards);
    EXPECT_FALSE(full.SetupFromCompactCardGroupOld(cards.get(), nullptr));
}

TEST_F(CardsTest, MoveCardFromEndToEnd)
{
    auto from = MakePile("f", "ah 2h", 4, CARDS_ALIGN_VERT_FROM_TOP);
    auto to = MakePile("t", "Kc", 2, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);
    // The destination comes first and the source second. The moved card takes slot 1 of the new
    // pile, so its y is -0.5 relative to that pile, wherever the pile stands.
    ASSERT_TRUE(CardsMoveCardFromEndOfGroupToEndOfGroup(to.get(), from.get(), 0));
    EXPECT_EQ("ah", Describe(from.get()));
    EXPECT_EQ("Kc 2h", Describe(to.get()));
    EXPECT_FLOAT_EQ(-0.5f, to->GetCard(1)->pos.y);
    DebugClearLog();
    // The first move filled the destination's two slots, so a second one must be refused although
    // the source still has a card.
    EXPECT_FALSE(CardsMoveCardFromEndOfGroupToEndOfGroup(to.get(), from.get(), 0));
    EXPECT_TRUE(LogHas("Too many cards in \"to\" group"));
}
