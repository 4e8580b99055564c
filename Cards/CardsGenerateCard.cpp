// Composing one card image from the prepared element pictures: a face in
// layers (shape, base, court pips, court or ace picture, centre pips, side
// pips, corner ranks), the back, or the deck side; then reducing, blurring
// and saving it as a TGA file in the generator's output folder.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/Render/EngMath.h"

namespace {

// Composes one card image in memory and writes it to disk. GenerateASingleCard checks its
// arguments, derives the sizes in a Frame from the card's width and height, lays the shape and
// base, and lets FaceComposer draw the layers of a face in a fixed order, later ones over earlier
// ones. The layout tables hold positions as fractions of the card, so they do not depend on its
// size. Element pictures and their coloured copies are read from the Cards object and must be
// loaded beforehand. The result is halved as asked, blurred if it is a face, and saved.
struct McgPos {
    float x, y;
    EngInt32 upside_down;
};
struct McgLayout {
    EngInt32 count;
    McgPos entries[10];
};

// In these three two-entry tables the second position is the first turned about the card's centre:
// 0.28 and 0.17 become 0.72 and 0.83. Moving one entry means moving the other.
const McgLayout mcg_court_pips = {2, {{0.28f, 0.17f, 0}, {0.72f, 0.83f, 1}}};
const McgLayout mcg_number_pips = {2, {{0.1f, 0.27f, 0}, {0.9f, 0.73f, 1}}};
const McgLayout mcg_number_parts = {2, {{0.1f, 0.12f, 0}, {0.9f, 0.88f, 1}}};

// Indexed directly by rank. Entry 0 and the court ranks 11 to 13 have a count of 0, so CentrePips
// draws nothing for them and needs no test of its own.
const McgLayout mcg_main_pips[14] = {
    {0, {}},
    {1, {{0.5f, 0.5f, 0}}},
    {2, {{0.5f, 0.29f, 0}, {0.5f, 0.71f, 1}}},
    {3, {{0.5f, 0.2f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.8f, 1}}},
    {4, {{0.28f, 0.2f, 0}, {0.72f, 0.2f, 0}, {0.28f, 0.8f, 1}, {0.72f, 0.8f, 1}}},
    {5, {{0.28f, 0.2f, 0}, {0.72f, 0.2f, 0}, {0.5f, 0.5f, 0}, {0.28f, 0.8f, 1}, {0.72f, 0.8f, 1}}},
    {6, {{0.28f, 0.2f, 0}, {0.72f, 0.2f, 0}, {0.28f, 0.5f, 0}, {0.72f, 0.5f, 0}, {0.28f, 0.8f, 1}, {0.72f, 0.8f, 1}}},
    {7,
     {{0.28f, 0.2f, 0},
      {0.72f, 0.2f, 0},
      {0.5f, 0.35f, 0},
      {0.28f, 0.5f, 0},
      {0.72f, 0.5f, 0},
      {0.28f, 0.8f, 1},
      {0.72f, 0.8f, 1}}},
    {8,
     {{0.28f, 0.2f, 0},
      {0.72f, 0.2f, 0},
      {0.5f, 0.35f, 0},
      {0.28f, 0.5f, 0},
      {0.72f, 0.5f, 0},
      {0.5f, 0.65f, 1},
      {0.28f, 0.8f, 1},
      {0.72f, 0.8f, 1}}},
    {9,
     {{0.28f, 0.18f, 0},
      {0.72f, 0.18f, 0},
      {0.28f, 0.4f, 0},
      {0.72f, 0.4f, 0},
      {0.5f, 0.5f, 0},
      {0.28f, 0.6f, 1},
      {0.72f, 0.6f, 1},
      {0.28f, 0.82f, 1},
      {0.72f, 0.82f, 1}}},
    {10,
     {{0.28f, 0.18f, 0},
      {0.72f, 0.18f, 0},
      {0.5f, 0.29f, 0},
      {0.28f, 0.4f, 0},
      {0.72f, 0.4f, 0},
      {0.28f, 0.6f, 1},
      {0.72f, 0.6f, 1},
      {0.5f, 0.71f, 1},
      {0.28f, 0.82f, 1},
      {0.72f, 0.82f, 1}}},
    {0, {}},
    {0, {}},
    {0, {}},
};

// Blend mode of a suit pip, rank or court picture: by the settings byte for
// pictures without alpha, by the picture's alpha otherwise.
int BlendMode(EngUInt8 byte, EngUInt8 file_kind)
{
    // Pictures with their own alpha ignore the settings byte. For the others 0 selects mode 6, 1
    // selects mode 5 and any other value mode 1.
    if (file_kind == MCG_FILE_KIND_TGA || file_kind == MCG_FILE_KIND_PNG) return 9;
    return byte == 0 ? 6 : byte == 1 ? 5 : 1;
}

// What one card is composed with.
struct Frame {
    int W, H;
    // mx and my are 3% of the width and 1% of the height; IW and IH are what remains after taking
    // that margin from both sides. f is the fade passed to the face's drawing calls.
    float mx, my, IW, IH, f;
    // Height in pixels kept free at the top for a single corner index, or 0. Centre pips and
    // pictures move down by half of it.
    int R;
    EngTga* card;

    void Clamp(int* x, int* y, int w, int h) const
    {
        // The right and bottom limits come first, so a picture larger than the card ends at 0 and
        // not at a negative position.
        if (*x + w > W) *x = W - w;
        if (*y + h > H) *y = H - h;
        if (*x < 0) *x = 0;
        if (*y < 0) *y = 0;
    }
};

int IndexReserve(const CardsGenSettings& S, float IH, int H)
{
    int sp = S.side_pips_on, rk = S.ranks_on;
    // Space is reserved only when the index stands in the upper left corner alone: side pips off
    // or in mode 1, ranks off or in mode 2, and at least one of them on. With a second index at
    // the bottom the middle stays centred.
    if (!((sp == 0 || sp == 1) && (rk == 0 || rk == 2) && !(sp == 0 && rk == 0))) return 0;
    int r = 0, s = 0;
    if (rk == 2) {
        int rh = (int)(S.rank_h * 36 * IH / 256);
        // This is the lower edge of the rank as CornerRanks places it, before clamping, so both
        // formulas must change together. With H = 256, IH = 250.88, rank_h = 1 and rank_y = 0, rh
        // is 35 and r is 35 + 13 - 17 = 31.
        r = rh + (int)((0.12f + S.rank_y) * H - (rh / 2)) - rh / 2;
    }
    if (sp == 1) {
        int sh = (int)((int)(IH * 36 / 256) * S.side_pips_h);
        // Lower edge of the upper side pip as SidePips places it. In the same example, with
        // side_pips_h = 1 and side_pips_y = 0, sh is 35 and s is 69.12 - 17, cut to 52, which then
        // wins over the rank's 31.
        s = (int)(H * (0.27f + S.side_pips_y) - (sh / 2));
    }
    return std::max(r, s);
}

// Top-left corner of a suit's cell in a 2 x 2 grid of cells w x h.
void SuitCell(int suit, int w, int h, int* x, int* y)
{
    // The suits run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. GeneratePrepareForGenerating uses the same order for the suits sheet.
    const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    *x = cx[suit] * w;
    *y = cy[suit] * h;
}

}  // namespace

// Layers of a face. Each draws nothing when its element is not loaded.
namespace {

class FaceComposer {
public:
    // The frame and the settings are held by reference, so both must outlive the composer. Suit
    // must be 0 to 3 and rank 1 to 13, since they index tables unchecked.
    FaceComposer(Cards* c, const Frame& fr, int suit, int rank) : c_(c), fr_(fr), S_(c->gen_settings), suit_(suit), rank_(rank) {}

    void CourtPips()
    {
        if (rank_ < 11 || (S_.add_pips_to_court_cards != 1 && S_.add_pips_to_court_cards != 2) || !SuitsReady()) return;
        int pw = (int)(fr_.IW * 48 * S_.court_pips_w / 256), ph = (int)(fr_.IH * 42 * S_.court_pips_h / 256);
        for (int i = 0; i < mcg_court_pips.count; i++) {
            const McgPos& e = mcg_court_pips.entries[i];
            // The offset is added for the upper pip and subtracted for the lower one, which keeps
            // the pair symmetrical about the centre.
            float sign = i == 0 ? 1.0f : -1.0f;
            float fx = e.x + sign * S_.court_pips_x * 0.5f, fy = e.y + sign * S_.court_pips_y * 0.5f;
            int x = (int)(fx * (fr_.W - fr_.mx) - (pw / 2) + fr_.mx * 0.5f);
            int y = (int)(fy * (fr_.H - fr_.my) - (ph / 2) + fr_.my * 0.5f);
            fr_.Clamp(&x, &y, pw, ph);
            DrawSuit(x, y, pw, ph, (char)e.upside_down);
        }
    }

    void Picture()
    {
        int elem = rank_ == 11 ? MCG_ELEM_JACKS : rank_ == 12 ? MCG_ELEM_QUEENS : rank_ == 13 ? MCG_ELEM_KINGS
                 : rank_ == 1 ? MCG_ELEM_ACES : -1;
        if (elem < 0) return;
        McgElemPart* e = &c_->gen_elements[elem];
        if (!e->loaded) return;
        // Width and height are both fractions of the inner height IH, so the picture's proportions
        // do not depend on the side margins.
        int cw = std::min(EngMathRound(fr_.IH * S_.court_cards_width), fr_.W);
        int ch = std::min(EngMathRound(fr_.IH * S_.court_cards_height), fr_.H);
        int sx = 0, sy = 0, sw = e->part_width, sh = e->part_height;
        if (rank_ == 1) {
            // No ace pictures means no layer here; one picture belongs to the ace of spades alone
            // and is used whole; any other count is read as a 2 x 2 sheet with a cell per suit.
            if (S_.num_aces_pics == 0) return;
            if (S_.num_aces_pics == 1) {
                if (suit_ != CARDS_SUIT_SPADES) return;
                sw = e->image.GetWidth();
                sh = e->image.GetHeight();
                ch = std::min((int)(fr_.IH * 150 / 256), fr_.H);
            } else {
                // The aces sheet is split here because GeneratePrepareForGenerating halves the
                // part size for suits and court pictures but not for aces.
                sw = e->image.GetWidth() / 2;
                sh = e->image.GetHeight() / 2;
                SuitCell(suit_, sw, sh, &sx, &sy);
            }
        } else {
            SuitCell(suit_, sw, sh, &sx, &sy);
        }
        int mode = BlendMode(S_.court_cards_trans, e->file_kind);
        int x = (fr_.W - cw) / 2;
        if (rank_ == 1 || !S_.court_cards_mirrored) {
            int y = fr_.R / 2 + (fr_.H - ch) / 2;
            fr_.Clamp(&x, &y, cw, ch);
            fr_.card->FillFromOtherTga(sx, sy, sw, sh, &e->image, x, y, cw, ch, 0, 0, mode, 0, fr_.f, 0);
            return;
        }
        int h = ch / 2;
        // The whole source cell is drawn into each half, upright above mid and flipped both ways
        // below. With H = 256, R = 52 and ch = 200, h is 100, mid is 154 and the halves start at
        // 54 and 154.
        int mid = fr_.H / 2 + fr_.R / 2;
        int y1 = mid > fr_.H ? fr_.H - h : mid - h;
        int y2 = mid;
        // A tall picture pushed down by R would leave the card, so the lower half moves up and
        // covers part of the upper one. With ch = 220 in that example, y2 goes from 154 to 146 and
        // overlaps 8 rows.
        if (y2 + h > fr_.H) y2 = fr_.H - h;
        if (x < 0) x = 0;
        if (y1 < 0) y1 = 0;
        if (y2 < 0) y2 = 0;
        fr_.card->FillFromOtherTga(sx, sy, sw, sh, &e->image, x, y1, cw, h, 0, 0, mode, 0, fr_.f, 0);
        fr_.card->FillFromOtherTga(sx, sy, sw, sh, &e->image, x, y2, cw, h, 1, 1, mode, 0, fr_.f, 0);
    }

    void CentrePips()
    {
        if (!SuitsReady() || !S_.main_pips_on) return;
        int pw = (int)((int)(fr_.IW * 56 / 256) * S_.main_pip_w);
        int ph = (int)((int)(fr_.IH * 44 / 256) * S_.main_pip_h);
        int shift = 0;
        if (rank_ == 1) {
            bool spade = suit_ == CARDS_SUIT_SPADES;
            // With the setting at 0 the spade ace gets no centre pip, nor does any ace when there
            // are four ace pictures. The other aces still get one, as they would have nothing in
            // the middle.
            if (S_.add_aces_center_pip == 0 && (spade || S_.num_aces_pics == 4)) return;
            // The ace of spades is drawn 2.5 times the normal pip size unless the setting is 2;
            // other aces, and spades under setting 2, get 1.5 times.
            if (spade && S_.add_aces_center_pip != 2) {
                pw = pw * 5 / 2;
                ph = ph * 5 / 2;
            } else {
                pw = pw * 3 / 2;
                ph = ph * 3 / 2;
            }
            shift = (int)(fr_.IH * S_.aces_center_pip_shift[suit_]);
        }
        const McgLayout& l = mcg_main_pips[rank_];
        float sw = S_.main_pips_w, sh = S_.main_pips_h;
        for (int i = 0; i < l.count; i++) {
            const McgPos& e = l.entries[i];
            int x0 = (int)((fr_.W - fr_.mx) * e.x - (pw / 2) + fr_.mx * 0.5f);
            int y0 = (int)((fr_.H - fr_.my) * e.y - (ph / 2) + fr_.my * 0.5f);
            // Spreads or squeezes the pips about the card's centre. With W = 256, pw = 52 and sw =
            // 0.5, a pip at x0 = 47 goes to 23 + 51 = 74, while a centred one at 102 stays at 51 +
            // 51 = 102.
            int x = (int)(x0 * sw) + (int)((fr_.W - pw) * (1 - sw) * 0.5f);
            int y = (int)(y0 * sh) + (int)((fr_.H - ph) * (1 - sh) * 0.5f);
            if (fr_.R) y += fr_.R / 2;
            y += shift;
            fr_.Clamp(&x, &y, pw, ph);
            DrawSuit(x, y, pw, ph, (char)e.upside_down);
        }
    }

    void SidePips()
    {
        int mode = S_.side_pips_on;
        bool court = rank_ >= 11;
        // On court cards a setting above 1 puts the court pips in place of the side pips, while 1
        // shows both.
        if (!SuitsReady() || mode == 0 || (court && S_.add_pips_to_court_cards > 1)) return;
        int sw = (int)((int)(fr_.IW * 36 / 256) * S_.side_pips_w);
        int sh = (int)((int)(fr_.IH * 36 / 256) * S_.side_pips_h);
        for (int i = 0; i < mcg_number_pips.count; i++) {
            const McgPos& e = mcg_number_pips.entries[i];
            int s = e.upside_down ? -1 : 1;
            // The sign s mirrors both the offset and the final shift, which pushes the pip outward
            // by its own full size. Clamping then brings it back to the card's edge if it went
            // over.
            int x = (int)((s * S_.side_pips_x + e.x) * fr_.W - (sw / 2)) - s * sw;
            int y = (int)((s * S_.side_pips_y + e.y) * fr_.H - (sh / 2)) - s * sh;
            fr_.Clamp(&x, &y, sw, sh);
            if (mode == 1 && e.upside_down) continue;
            DrawSuit(x, y, sw, sh, (char)e.upside_down);
            // Mode 3 repeats each pip at the mirrored x, which fills all four corners.
            if (mode == 3) DrawSuit(fr_.W - sw - x, y, sw, sh, (char)e.upside_down);
        }
    }

    void CornerRanks()
    {
        McgElemPart* ranks = &c_->gen_elements[MCG_ELEM_RANKS];
        EngTga* img = c_->GenerateRankImage(suit_);
        if (!ranks->loaded || !img->GetData() || S_.ranks_on == 0) return;
        // The height must stay the same formula as in IndexReserve, otherwise the reserved strip
        // no longer fits the rank.
        int rw = (int)(S_.rank_w * 42 * fr_.IW / 256), rh = (int)(S_.rank_h * 36 * fr_.IH / 256);
        int mode = BlendMode(S_.rank_trans, ranks->file_kind);
        for (int i = 0; i < mcg_number_parts.count; i++) {
            const McgPos& e = mcg_number_parts.entries[i];
            int s = e.upside_down ? -1 : 1;
            int x = (int)((s * S_.rank_x + e.x) * fr_.W - (rw / 2)) - s * (rw / 2);
            int y = (int)((s * S_.rank_y + e.y) * fr_.H - (rh / 2)) - s * (rh / 2);
            fr_.Clamp(&x, &y, rw, rh);
            // Mode 1 draws both corners; any other non-zero mode draws the upper left one only.
            if (S_.ranks_on != 1 && e.upside_down) continue;
            fr_.card->FillFromOtherTga(c_->gen_rank_x[rank_ - 1], c_->gen_rank_y[rank_ - 1], ranks->part_width,
                                       ranks->part_height, img, x, y, rw, rh, (char)e.upside_down,
                                       (char)e.upside_down, mode, 0, fr_.f, 0);
        }
    }

private:
    bool SuitsReady() const
    {
        // GenerateSuitImage returns null only for a suit outside 0 to 3, which GenerateASingleCard
        // has already refused for faces.
        return c_->gen_elements[MCG_ELEM_SUITS].loaded && c_->GenerateSuitImage(suit_)->GetData();
    }

    void DrawSuit(int x, int y, int w, int h, char upside_down)
    {
        McgElemPart* suits = &c_->gen_elements[MCG_ELEM_SUITS];
        int mode = BlendMode(S_.suits_trans, suits->file_kind);
        fr_.card->FillFromOtherTga(c_->gen_suit_x[suit_], c_->gen_suit_y[suit_], suits->part_width,
                                   suits->part_height, c_->GenerateSuitImage(suit_), x, y, w, h, upside_down,
                                   upside_down, mode, 0, fr_.f, 0);
    }

    Cards* c_;
    const Frame& fr_;
    const CardsGenSettings& S_;
    int suit_, rank_;
};

// A whole element picture over the whole card.
char FillWhole(Frame* fr, McgElemPart* e, int mode, char alpha_only)
{
    // A missing element counts as success, so an optional picture does not fail the card; only a
    // failed drawing call does.
    if (!e->loaded) return 1;
    return fr->card->FillFromOtherTga(0, 0, -1, -1, &e->image, 0, 0, fr->W, fr->H, 0, 0, mode, alpha_only, 1.0f, 0);
}

}  // namespace

// Ranks 1 to 13 make a face, 0 the back and -1 the deck side. Suit is checked for faces only.
// Returns 1 once the file is saved and 0 on failure.
char Cards::GenerateASingleCard(int suit, int rank)
{
    const CardsGenSettings& S = gen_settings;
    if (rank > 0) {
        if (suit < 0 || suit > 3 || rank > 13) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid suit or rank: %d,%d", suit, rank);
            return 0;
        }
        if (rank >= 11 && (S.court_cards_width <= 0 || S.court_cards_height <= 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Problem with mcg_settings");
            return 0;
        }
    } else if (rank < -1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid rank: %d", rank);
        return 0;
    }
    // Images are only ever written into a set output folder.
    if (!gen_output_set) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No output folder");
        return 0;
    }
    Frame fr;
    fr.W = gen_width;
    fr.H = gen_height;
    fr.mx = fr.W * 0.03f;
    fr.my = fr.H * 0.01f;
    fr.IW = fr.W - 2 * fr.mx;
    fr.IH = fr.H - 2 * fr.my;
    fr.f = S.fade_level > 0 ? S.fade_level : 1.0f;
    fr.R = rank > 0 ? IndexReserve(S, fr.IH, fr.H) : 0;
    EngTga card;
    fr.card = &card;
    if (!card.CreateWithColour(fr.W, fr.H, 32, 1, 1, 1, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem creating card [%d,%d]", suit, rank);
        return 0;
    }
    if (rank >= 0) {
        // The shape goes first, for its alpha only, and the base over it. The deck side (rank -1)
        // skips both.
        if (!FillWhole(&fr, &gen_elements[MCG_ELEM_SHAPE], 2, 1) || !FillWhole(&fr, &gen_elements[MCG_ELEM_BASE], 1, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Problem creating card [%d,%d]", suit, rank);
            return 0;
        }
    }
    if (rank > 0) {
        FaceComposer face(this, fr, suit, rank);
        face.CourtPips();
        face.Picture();
        face.CentrePips();
        face.SidePips();
        face.CornerRanks();
    } else if (rank == 0) {
        FillWhole(&fr, &gen_elements[MCG_ELEM_BACK], 1, 0);
        FillWhole(&fr, &gen_elements[MCG_ELEM_BACK_OVERLAY], 4, 0);
    } else {
        FillWhole(&fr, &gen_elements[MCG_ELEM_SIDE], 0, 0);
    }
    // out may point into this array, so it has to live until the file is saved.
    EngTga reduced[2];
    EngTga* out = &card;
    int steps = gen_size_mode == 1 ? 1 : gen_size_mode == 2 ? 2 : 0;
    for (int i = 0; i < steps; i++) {
        // Each step works on the result of the last: 1024 with mode 2 gives 512, then 256. If a
        // step fails, the larger image is saved, and GenerateDoCardsNeedGenerating can tell by its
        // size.
        if (!reduced[i].CreateFromTwiceSizeData(out, 1)) break;
        out = &reduced[i];
    }
    // The blur comes after reducing, so its strength is in pixels of the saved file. Its result is
    // ignored: a size it refuses is saved unblurred.
    if (rank > 0) CardsGenerateApplyBlurToData(gen_blur_passes, out);
    gen_filename = gen_output + "/" + GetCardFilenameLetters(suit, rank) + ".tga";
    if (!out->SaveToFile(gen_filename.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem creating card [%d,%d]", suit, rank);
        return 0;
    }
    return 1;
}

char CardsGenerateApplyBlurToData(int passes, EngTga* image)
{
    const char* fn = "CardsGenerateApplyBlurToData";
    if (passes < 1) return 1;
    if (!DebugCheckOk(image && image->GetData(), fn, "Invalid data")) return 0;
    int w = image->GetWidth(), h = image->GetHeight();
    // Only square images with a power of two side from 64 to 2048 pass these checks; a side of 32
    // is turned down.
    if (!DebugCheckOk(w > 32 && h > 32, fn, "Invalid data dimensions")) return 0;
    bool pow2 = w == 32 || w == 64 || w == 128 || w == 256 || w == 512 || w == 1024 || w == 2048;
    if (!DebugCheckOk(w == h && pow2, fn, "Invalid data dimensions (2)")) return 0;
    static const float kWeights[3][3] = {{0.25f, 0.5f, 0.25f}, {0.5f, 1.0f, 0.5f}, {0.25f, 0.5f, 0.25f}};
    EngUInt32* data = image->GetData();
    for (int p = 0; p < passes; p++) {
        // Each pass writes to a separate buffer so that already blurred pixels are not read as
        // neighbours. If the buffer cannot be had, the pass is skipped and the image stays as it
        // was.
        EngUInt32* buf = new (std::nothrow) EngUInt32[(size_t)w * h]();
        if (!buf) continue;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                float sum[4] = {0, 0, 0, 0}, total = 0;
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        int nx = x + dx, ny = y + dy;
                        // Neighbours beyond the edge are left out and the sum is divided by the
                        // weights actually used, 4 inside and 2.25 in a corner, so borders do not
                        // darken.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        float k = kWeights[dy + 1][dx + 1];
                        EngUInt32 px = data[(size_t)ny * w + nx];
                        for (int c = 0; c < 4; c++) sum[c] += k * ((px >> (24 - 8 * c)) & 0xFF);
                        total += k;
                    }
                }
                unsigned v[4];
                // Fractions are cut off. A lone 255 among zeros becomes 63, its direct neighbours
                // 31 and its diagonal ones 15.
                for (int c = 0; c < 4; c++) v[c] = (unsigned)std::min(255.0f, sum[c] / total);
                buf[(size_t)y * w + x] = EngTgaMakePixel(v[0], v[1], v[2], v[3]);
            }
        }
        std::memcpy(data, buf, (size_t)w * h * sizeof(EngUInt32));
        delete[] buf;
    }
    return 1;
}
