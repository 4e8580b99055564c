// Card faces pinned: every face of both built-in decks, in two-colour and
// four-colour mode, is generated at full size without reduction or blur and
// compared pixel by pixel with where its layers must land. The places are
// worked out here from the fixed layout fractions and the deck's own
// settings; each pip, side pip and corner index is stamped from its element
// picture (turned by 180 degrees where the layout says so), and the face must
// carry ink, in its suit's colour, wherever a stamp is solid and nowhere a
// stamp leaves blank. A court picture or ace frame may hold ink of its own,
// but the court pips beside it must show whole.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DecksTestSupport.h"
#include "TestSupport.h"
#include "Engine/Render/EngMath.h"

using dtest::FakeGame;
using dtest::Res;

namespace {

struct Pos {
    float x, y;
    bool turned;
};

const Pos kCourtPips[2] = {{0.28f, 0.17f, false}, {0.72f, 0.83f, true}};
const Pos kSidePips[2] = {{0.1f, 0.27f, false}, {0.9f, 0.73f, true}};
const Pos kCornerRanks[2] = {{0.1f, 0.12f, false}, {0.9f, 0.88f, true}};
// Centre pips of ranks 1 to 10.
const std::vector<Pos> kCentrePips[11] = {
    {},
    {{0.5f, 0.5f, false}},
    {{0.5f, 0.29f, false}, {0.5f, 0.71f, true}},
    {{0.5f, 0.2f, false}, {0.5f, 0.5f, false}, {0.5f, 0.8f, true}},
    {{0.28f, 0.2f, false}, {0.72f, 0.2f, false}, {0.28f, 0.8f, true}, {0.72f, 0.8f, true}},
    {{0.28f, 0.2f, false}, {0.72f, 0.2f, false}, {0.5f, 0.5f, false}, {0.28f, 0.8f, true}, {0.72f, 0.8f, true}},
    {{0.28f, 0.2f, false}, {0.72f, 0.2f, false}, {0.28f, 0.5f, false}, {0.72f, 0.5f, false}, {0.28f, 0.8f, true},
     {0.72f, 0.8f, true}},
    {{0.28f, 0.2f, false}, {0.72f, 0.2f, false}, {0.5f, 0.35f, false}, {0.28f, 0.5f, false}, {0.72f, 0.5f, false},
     {0.28f, 0.8f, true}, {0.72f, 0.8f, true}},
    {{0.28f, 0.2f, false}, {0.72f, 0.2f, false}, {0.5f, 0.35f, false}, {0.28f, 0.5f, false}, {0.72f, 0.5f, false},
     {0.5f, 0.65f, true}, {0.28f, 0.8f, true}, {0.72f, 0.8f, true}},
    {{0.28f, 0.18f, false}, {0.72f, 0.18f, false}, {0.28f, 0.4f, false}, {0.72f, 0.4f, false}, {0.5f, 0.5f, false},
     {0.28f, 0.6f, true}, {0.72f, 0.6f, true}, {0.28f, 0.82f, true}, {0.72f, 0.82f, true}},
    {{0.28f, 0.18f, false}, {0.72f, 0.18f, false}, {0.5f, 0.29f, false}, {0.28f, 0.4f, false},
     {0.72f, 0.4f, false}, {0.28f, 0.6f, true}, {0.72f, 0.6f, true}, {0.5f, 0.71f, true}, {0.28f, 0.82f, true},
     {0.72f, 0.82f, true}},
};

struct Rect {
    int x, y, w, h;
};

// A cell of an element picture drawn into a rectangle of the face.
struct Stamp {
    EngTga* src;
    int sx, sy, sw, sh;
    Rect at;
    bool turned;
};

// Pixels whose colour is far from every base: pip and index ink.
bool IsInk(EngUInt32 p) { return std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 150; }

class CardFacesTest : public ::testing::Test {
protected:
    static constexpr int kSize = 256;

    void SetUp() override
    {
        cards = game.GetCards();
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK, Res().c_str(), "Back Indo Red"));
        ASSERT_TRUE(cards->GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, Res().c_str(), "Side Dark Red"));
    }
    void TearDown() override
    {
        cards->GenerateCleanupAfterGenerating();
        cards->DecksSetFourColourSetting(0);
    }

    // The deck's settings and elements, ready to compose at kSize with
    // neither reduction nor blur.
    void Prepare(const char* deck, char four)
    {
        cards->DecksSetFourColourSetting(four);
        int n = game.DeckNumber(deck);
        ASSERT_GE(n, 0);
        ASSERT_TRUE(cards->DecksLoadDeckSettings(n));
        ASSERT_TRUE(cards->DecksApplyDeckSettings(n, 0));
        ASSERT_TRUE(cards->DecksUpdateGeneratedPathForDeck(n));
        ASSERT_TRUE(cards->GenerateSetCardTextureSize(kSize, 0, 0));
        ASSERT_EQ(1, cards->GeneratePrepareForGenerating());
        const CardsGenSettings& S = cards->gen_settings;
        // Both corners carry an index, so nothing moves down to make room.
        ASSERT_TRUE(S.side_pips_on >= 2 || S.ranks_on == 1);
        ASSERT_EQ(0, S.court_cards_mirrored);
        ASSERT_TRUE(S.fade_level <= 0 || S.fade_level >= 1) << "no fading";
    }

    const float* SuitColour(int suit)
    {
        const CardsGenSettings& S = cards->gen_settings;
        bool four = cards->decks_four_colour;
        const float* c[4] = {S.hearts_col, S.spades_col, four ? S.diamonds_col : S.hearts_col,
                             four ? S.clubs_col : S.spades_col};
        return c[suit];
    }

    static Rect Clamped(int x, int y, int w, int h)
    {
        if (x + w > kSize) x = kSize - w;
        if (y + h > kSize) y = kSize - h;
        return {std::max(x, 0), std::max(y, 0), w, h};
    }

    Stamp Pip(int suit, Rect at, bool turned)
    {
        const McgElemPart& e = cards->gen_elements[MCG_ELEM_SUITS];
        return {cards->GenerateSuitImage(suit), cards->gen_suit_x[suit], cards->gen_suit_y[suit], e.part_width,
                e.part_height, at, turned};
    }

    // Every pip and index stamp of a face, and the rectangle of its court
    // picture or ace frame ({0, 0, 0, 0} when it has none).
    std::vector<Stamp> Layers(int suit, int rank, Rect* picture)
    {
        const CardsGenSettings& S = cards->gen_settings;
        const int W = kSize, H = kSize;
        const float mx = W * 0.03f, my = H * 0.01f, IW = W - 2 * mx, IH = H - 2 * my;
        std::vector<Stamp> out;
        *picture = {0, 0, 0, 0};
        if (rank >= 11 && (S.add_pips_to_court_cards == 1 || S.add_pips_to_court_cards == 2)) {
            int pw = (int)(IW * 48 * S.court_pips_w / 256), ph = (int)(IH * 42 * S.court_pips_h / 256);
            for (const Pos& p : kCourtPips) {
                float s = p.turned ? -1.0f : 1.0f;
                float fx = p.x + s * S.court_pips_x * 0.5f, fy = p.y + s * S.court_pips_y * 0.5f;
                out.push_back(Pip(suit,
                                  Clamped((int)(fx * (W - mx) - (pw / 2) + mx * 0.5f),
                                          (int)(fy * (H - my) - (ph / 2) + my * 0.5f), pw, ph),
                                  p.turned));
            }
        }
        bool framed_ace = rank == 1 && (S.num_aces_pics > 1 || (S.num_aces_pics == 1 && suit == CARDS_SUIT_SPADES));
        if (rank >= 11 || framed_ace) {
            int cw = EngMathRound(IH * S.court_cards_width), ch = EngMathRound(IH * S.court_cards_height);
            if (rank == 1 && S.num_aces_pics == 1) ch = (int)(IH * 150 / 256);
            *picture = Clamped((W - cw) / 2, (H - ch) / 2, cw, ch);
        }
        if (rank <= 10 && S.main_pips_on) {
            int pw = (int)((int)(IW * 56 / 256) * S.main_pip_w), ph = (int)((int)(IH * 44 / 256) * S.main_pip_h);
            int shift = 0;
            bool spade = suit == CARDS_SUIT_SPADES;
            bool left_out = rank == 1 && S.add_aces_center_pip == 0 && (spade || S.num_aces_pics == 4);
            if (rank == 1) {
                int k = spade && S.add_aces_center_pip != 2 ? 5 : 3;
                pw = pw * k / 2;
                ph = ph * k / 2;
                shift = (int)(IH * S.aces_center_pip_shift[suit]);
            }
            for (const Pos& p : left_out ? std::vector<Pos>() : kCentrePips[rank]) {
                int x0 = (int)((W - mx) * p.x - (pw / 2) + mx * 0.5f), y0 = (int)((H - my) * p.y - (ph / 2) + my * 0.5f);
                int x = (int)(x0 * S.main_pips_w) + (int)((W - pw) * (1 - S.main_pips_w) * 0.5f);
                int y = (int)(y0 * S.main_pips_h) + (int)((H - ph) * (1 - S.main_pips_h) * 0.5f) + shift;
                out.push_back(Pip(suit, Clamped(x, y, pw, ph), p.turned));
            }
        }
        if (S.side_pips_on != 0 && (rank <= 10 || S.add_pips_to_court_cards <= 1)) {
            int sw = (int)((int)(IW * 36 / 256) * S.side_pips_w), sh = (int)((int)(IH * 36 / 256) * S.side_pips_h);
            for (const Pos& p : kSidePips) {
                int s = p.turned ? -1 : 1;
                Rect r = Clamped((int)((s * S.side_pips_x + p.x) * W - (sw / 2)) - s * sw,
                                 (int)((s * S.side_pips_y + p.y) * H - (sh / 2)) - s * sh, sw, sh);
                if (S.side_pips_on == 1 && p.turned) continue;
                out.push_back(Pip(suit, r, p.turned));
                if (S.side_pips_on == 3) out.push_back(Pip(suit, {W - sw - r.x, r.y, sw, sh}, p.turned));
            }
        }
        if (S.ranks_on != 0) {
            const McgElemPart& e = cards->gen_elements[MCG_ELEM_RANKS];
            int rw = (int)(S.rank_w * 42 * IW / 256), rh = (int)(S.rank_h * 36 * IH / 256);
            for (const Pos& p : kCornerRanks) {
                int s = p.turned ? -1 : 1;
                Rect r = Clamped((int)((s * S.rank_x + p.x) * W - (rw / 2)) - s * (rw / 2),
                                 (int)((s * S.rank_y + p.y) * H - (rh / 2)) - s * (rh / 2), rw, rh);
                if (S.ranks_on != 1 && p.turned) continue;
                out.push_back({cards->GenerateRankImage(suit), cards->gen_rank_x[rank - 1], cards->gen_rank_y[rank - 1],
                               e.part_width, e.part_height, r, p.turned});
            }
        }
        return out;
    }

    // Compares a generated face with its stamps; "" when it matches, else
    // what is wrong and the first pixel where.
    std::string CheckFace(int suit, int rank)
    {
        EXPECT_EQ(1, cards->GenerateASingleCard(suit, rank));
        EngTga face;
        if (!face.LoadFromFile(cards->gen_filename.c_str(), 1) || face.GetWidth() != kSize) return "not written";
        Rect pic;
        std::vector<Stamp> stamps = Layers(suit, rank, &pic);
        // 2: solid ink of a stamp; 1: a stamp's edge, either way.
        std::vector<unsigned char> want((size_t)kSize * kSize, 0);
        std::vector<unsigned char> full((size_t)kSize * kSize, 0);
        for (const Stamp& s : stamps) {
            for (int i = 0; i < s.at.h; i++) {
                int row = (int)((float)i * (float)s.sh / (float)s.at.h);
                row = s.sy + (s.turned ? s.sh - 1 - row : row);
                for (int j = 0; j < s.at.w; j++) {
                    int col = (int)((float)j * (float)s.sw / (float)s.at.w);
                    col = s.sx + (s.turned ? s.sw - 1 - col : col);
                    unsigned a = s.src->GetData()[(size_t)row * s.src->GetWidth() + col] >> 24;
                    size_t k = (size_t)(s.at.y + i) * kSize + s.at.x + j;
                    if (a >= 224) want[k] = 2;
                    else if (a > 24 && want[k] == 0) want[k] = 1;
                    if (a == 255) full[k] = 1;
                }
            }
        }
        const float* c = SuitColour(suit);
        const int colour[3] = {(int)(c[0] * 255), (int)(c[1] * 255), (int)(c[2] * 255)};
        int missing = 0, stray = 0, off_colour = 0;
        std::string first;
        for (int y = 0; y < kSize; y++) {
            for (int x = 0; x < kSize; x++) {
                size_t k = (size_t)y * kSize + x;
                EngUInt32 p = face.GetData()[k];
                bool in_picture = x >= pic.x && x < pic.x + pic.w && y >= pic.y && y < pic.y + pic.h;
                std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
                if (want[k] == 2 && !IsInk(p) && !missing++) first += "missing ink" + at + "; ";
                if (want[k] == 0 && !in_picture && IsInk(p) && !stray++) first += "stray ink" + at + "; ";
                int got[3] = {(int)((p >> 16) & 0xFF), (int)((p >> 8) & 0xFF), (int)(p & 0xFF)};
                bool near = std::abs(got[0] - colour[0]) <= 1 && std::abs(got[1] - colour[1]) <= 1 &&
                            std::abs(got[2] - colour[2]) <= 1;
                if (full[k] && !near && !off_colour++) first += "not the suit's colour" + at + "; ";
            }
        }
        if (!missing && !stray && !off_colour) return "";
        return first + std::to_string(missing) + " missing, " + std::to_string(stray) + " stray, " +
               std::to_string(off_colour) + " off colour";
    }

    vtest::TempHome home;
    vtest::TempDir gen;
    FakeGame game;
    Cards* cards = nullptr;
};

}  // namespace

TEST_F(CardFacesTest, EveryFaceOfBothDecksInBothColourModesIsComposedWhereItsLayoutSays)
{
    for (const char* deck : {"Classic", "Vintage"}) {
        for (char four : {0, 1}) {
            SCOPED_TRACE(std::string(deck) + (four ? " four colours" : " two colours"));
            Prepare(deck, four);
            if (HasFatalFailure()) return;
            // A four-colour deck gives every suit a colour of its own.
            for (int a = 0; four && a < 4; a++)
                for (int b = a + 1; b < 4; b++)
                    EXPECT_FALSE(std::equal(SuitColour(a), SuitColour(a) + 3, SuitColour(b))) << a << " " << b;
            for (int suit = 0; suit < 4; suit++)
                for (int rank = 1; rank <= 13; rank++)
                    EXPECT_EQ("", CheckFace(suit, rank)) << "suit " << suit << " rank " << rank;
            cards->GenerateCleanupAfterGenerating();
        }
    }
}
