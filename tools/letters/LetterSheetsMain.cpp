// Prepares the letter sheets of the fonts the program makes at its start:
// each is drawn once here, headless, by the program's own creation calls,
// and its finished sheets are written into the Resources folder beside the
// font file, where the program reads them in place of drawing them.
// Usage: vellamy_letters RESOURCES_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/Render/EngFont.h"
#include "Game/SolMWinSkin.h"
#include "tools/PreparedStep.h"

int main(int argc, char** argv) {
    if (!PreparedStepEnterFolder(argc, argv, "vellamy_letters", ".letters")) return 2;
    EngFontShowCharWarnings(0);
    EngFontWritePreparedSheetsTo(".");
    EngFont main_font, toolkit_font;
    const bool ok = SolMWinCreateFontApart(0, kSolMainFontFile, &main_font) &&
                    MWinFontCreate(&toolkit_font, MWin::m_default_font_filename, MWin::m_default_font_params);
    EngFontWritePreparedSheetsTo(nullptr);
    if (!ok) {
        std::fprintf(stderr, "vellamy_letters: a font could not be drawn\n");
        return 1;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    int written = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(".", ec)) written += e.path().extension() == ".letters";
    if (written != 2) {
        std::fprintf(stderr, "vellamy_letters: %d prepared files written, 2 wanted\n", written);
        return 1;
    }
    return 0;
}
