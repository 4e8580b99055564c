// The game's look in the window toolkit: the skin atlas "Buttons.png" with
// its named and standard elements, the game's font "Main" and the toolkit
// size settings. Game::InitVars applies the skin and settings once; the font
// is created with the device's graphics objects (Game::CreateGraphics).
#pragma once

class EngFont;
class MWin;

// Registers the texture "Buttons" and defines the 17 named elements and the
// standard slots 0-3 and 7-32 (4-6 stay empty). Every step is attempted;
// 1 when all succeeded.
char SolMWinSetupTexturesAndTexButs(MWin* mwin);
// Creates the game's font (number 0 only) from a TrueType file: size 32 at
// 150 dpi drawn at a fifth, characters 32 to 255, two channels (face and
// shadow). 1 on success.
char SolMWinCreateFontApart(int number, const char* font_file, EngFont* font);
// Writes the game's control sizes into the toolkit's layout-0 settings.
char SolMWinSetMWinSettings(MWin* mwin);

// The game's font file, of its font "Main".
extern const char kSolMainFontFile[];
// The skin's atlas file and texture id.
extern const char kSolSkinFile[];
extern const char kSolSkinTexture[];
