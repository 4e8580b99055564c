// Generating every image of a deck, deleting a deck's generated images, and
// the optional ranks-and-suits picture with its texture.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"

namespace {
// Runs a whole generation and manages what it leaves on disk. GenerateAllCards loads the elements,
// makes the cards one by one and frees the elements again; the ranks-and-suits picture is made in
// between because it reads the same loaded data. That picture is a grid of 5 columns and 4 rows,
// and the writing and drawing methods must agree on its cell order. The texture is loaded from the
// saved file, not from memory, so the file has to exist first.
const char kRanksAndSuits[] = "RanksAndSuits.tga";
}

char Cards::GenerateAllCards()
{
    // Only a negative result stops the run; cleanup is still needed then, as some elements may
    // already be loaded.
    if (GeneratePrepareForGenerating() < 0) {
        GenerateCleanupAfterGenerating();
        return -1;
    }
    char result = 1;
    for (int s = 0; s < 4; s++)
        for (int r = 1; r <= 13; r++)
            if (!GenerateASingleCard(s, r)) result = 0;
    if (!GenerateASingleCard(0, 0)) result = 0;
    if (!GenerateASingleCard(0, -1)) result = 0;
    if (gen_want_rs && !GenerateRankAndSuitsTex()) result = 0;
    GenerateCleanupAfterGenerating();
    // Cleared even after failures; GenerateDoCardsNeedGenerating still looks for missing face
    // files on its own.
    gen_need_generating = 0;
    return result;
}

// Removes exactly the files a generation writes, then the folder when that
// left it empty; anything else in the folder stays.
char Cards::GenerateDeleteGeneratedFilesAndDirectory()
{
    if (!gen_output_set || gen_output.empty() || !EngFileDirectoryExists(gen_output.c_str())) return 0;
    std::string folder = gen_output + "/";
    std::vector<std::string> names;
    for (int s = 0; s < 4; s++)
        for (int r = 1; r <= 13; r++) names.push_back(GetCardFilenameLetters(s, r) + std::string(".tga"));
    names.push_back("ba.tga");
    names.push_back("ds.tga");
    names.push_back(kRanksAndSuits);
    // Files are deleted by name and not by pattern, so a new kind of generated file must be added
    // to this list or it will remain and keep the folder in place.
    for (const std::string& n : names) {
        std::string path = folder + n;
        if (EngFileExists(path.c_str())) EngFileDelete(path.c_str(), 1);
    }
    std::error_code ec;
    // The error code overload reports a failure without throwing, and the folder is then left
    // alone.
    if (std::filesystem::is_empty(gen_output, ec) && !ec) EngFileDeleteDirectory(gen_output.c_str());
    return 1;
}

char Cards::GenerateRankAndSuitsTex()
{
    if (!gen_output_set) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No output folder");
        return 0;
    }
    int S = gen_rs_size;
    EngTga img;
    // Below 5 pixels a cell would have no width.
    if (S < 5 || !img.CreateWithColour(S, S, 32, 1, 1, 1, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create Tga data");
        return 0;
    }
    // Whole pixels only: for S = 512 a cell is 102 x 128 and the last 2 columns stay empty.
    int cw = S / 5, ch = S / 4;
    McgElemPart* ranks = &gen_elements[MCG_ELEM_RANKS];
    if (!ranks->loaded || !GenerateRankImage(0)->GetData()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No ranks");
        return 0;
    }
    for (int r = 1; r <= 13; r++) {
        int cell = r - 1;
        // Only alpha is taken, and the coloured copies share the alpha of their source, so suit
        // 0's copy serves for all suits. Colour is added when drawing. Rank 10 is cell 9, in
        // column 4 of row 1.
        img.FillFromOtherTga(gen_rank_x[r - 1], gen_rank_y[r - 1], ranks->part_width, ranks->part_height,
                             GenerateRankImage(0), (cell % 5) * cw, (cell / 5) * ch, cw, ch, 0, 0, 0, 1, 1.0f, 0);
    }
    McgElemPart* suits = &gen_elements[MCG_ELEM_SUITS];
    for (int s = 0; s < 4; s++) {
        if (!suits->loaded || !GenerateSuitImage(s)->GetData()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No suits");
            return 0;
        }
    }
    for (int s = 0; s < 4; s++) {
        // The suits follow the 13 ranks: suit 2 is cell 15, in column 0 of row 3. Cells 17 to 19
        // are unused.
        int cell = 13 + s;
        img.FillFromOtherTga(gen_suit_x[s], gen_suit_y[s], suits->part_width, suits->part_height, GenerateSuitImage(s),
                             (cell % 5) * cw, (cell / 5) * ch, cw, ch, 0, 0, 0, 1, 1.0f, 0);
    }
    std::string file = gen_output + "/" + kRanksAndSuits;
    if (!img.SaveToFile(file.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not save data");
        return 0;
    }
    img.Destroy();
    // A texture already in use is replaced so that it shows the new picture, and then gets its
    // remembered colour back. If there is none, GenerateCreateRanksAndSuitsTexture loads the first
    // one.
    if (gen_rs_texture.IsOk()) {
        gen_rs_texture.Destroy();
        gen_rs_texture.LoadFromTgaFile(file.c_str(), 1, 2);
        GenerateSetRanksAndSuitsTextureColour(-1, 0, 0, 0);
    }
    return 1;
}

char Cards::GenerateCreateRanksAndSuitsTexture()
{
    if (!gen_want_rs) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not created");
        return 0;
    }
    std::string file = gen_output + "/" + kRanksAndSuits;
    return gen_rs_texture.LoadFromTgaFile(file.c_str(), 1, 2);
}

void Cards::GenerateDestroyRanksAndSuitsTexture() { gen_rs_texture.Destroy(); }

void Cards::GenerateSetRanksAndSuitsTextureColour(float r, float g, float b, float a)
{
    // A non-negative r sets and remembers a colour. A negative r applies the remembered one again,
    // or does nothing if none has been set since GenerateResetVars.
    if (r >= 0) {
        gen_rs_texture.SetColour(r, g, b, a);
        gen_rs_colour = ColourRGBA{r, g, b, a};
    } else if (gen_rs_colour.r >= 0) {
        gen_rs_texture.SetColour(&gen_rs_colour);
    }
}

void Cards::GenerateDrawRanksAndSuitsTexturePartPure(int suit, int rank, float x, float y, float w, float h)
{
    // A rank above 0 picks the rank and ignores suit; otherwise the suit's symbol is drawn.
    int cell = rank > 0 ? rank - 1 : 13 + suit;
    float u = (cell % 5) / 5.0f, v = (cell / 5) * 0.25f;
    gen_rs_texture.PositionPure(x, y, w, h);
    // The small inset on each side keeps texture filtering from picking up the neighbouring cells.
    // Rank 7 is cell 6, so its cell starts at u = 0.2, v = 0.25.
    gen_rs_texture.SetTextureCoordinates(u + 0.002f, v + 0.002f, u + 0.2f - 0.002f, v + 0.25f - 0.002f);
    gen_rs_texture.DrawPure();
}

void Cards::GenerateDrawRanksAndSuitsTexturePartPure(int suit, int rank, float x, float y, float w, float h,
                                                     char colour)
{
    if (colour) {
        const CardsGenSettings& s = gen_settings;
        const float* c = nullptr;
        switch (suit) {
        case CARDS_SUIT_HEARTS: c = s.hearts_col; break;
        case CARDS_SUIT_SPADES: c = s.spades_col; break;
        // In a two-colour deck diamonds borrow the hearts colour and clubs the spades colour.
        case CARDS_SUIT_DIAMONDS: c = decks_four_colour ? s.diamonds_col : s.hearts_col; break;
        case CARDS_SUIT_CLUBS: c = decks_four_colour ? s.clubs_col : s.spades_col; break;
        // With colour on, an unknown suit draws nothing, even when a rank was asked for.
        default: return;
        }
        // Set on the texture alone, so gen_rs_colour keeps its value and a call with a negative r
        // can restore it.
        gen_rs_texture.SetColour(c[0], c[1], c[2], 1.0f);
    }
    GenerateDrawRanksAndSuitsTexturePartPure(suit, rank, x, y, w, h);
}
