// Pictures of the solitaires' tables as a player first sees them, to look
// at: each row of the games table (or the codes named) dealt by number 1 from
// the main menu in an 800 x 600 window, seen through the player's camera,
// written to FOLDER/<the row's file name>.png. Nothing is compared: where
// the piles lie is checked by the rules' layout tests (on the table, apart)
// and by TableFitTest (inside the window). scripts/table-pictures builds and
// runs it.
//
// Usage: table_pictures FOLDER [CODE...]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Rules/GenGames.h"
#include "FakePopups.h"
#include "GLTestWindow.h"
#include "PictureFiles.h"
#include "ProgramStart.h"
#include "TestSupport.h"

namespace {

const int kWidth = 800, kHeight = 600;

// The window's frame, drawn as the game draws it, as rows of RGB.
std::vector<unsigned char> Frame(Game* game, vtest::GLTestWindow* gl) {
    game->Render();
    const std::vector<vtest::Rgba> pixels = gl->ReadPixels(0, 0, kWidth, kHeight);
    gl->Device()->SwapBuffers();
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const vtest::Rgba& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    return rgb;
}

// Every row's code, in the games table's order.
std::vector<std::string> EveryCode(Game* game) {
    std::vector<std::string> codes;
    GenClass* gen = game->GetGen();
    for (int n = 0; n < gen->GetNumCurrentGames(); n++) codes.push_back(gen->GamesGetGameNameCode(n));
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: table_pictures FOLDER [CODE...]\n");
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(folder);
    vtest::TempHome home;
    vtest::UseFakePopups();
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    vtest::GLTestWindow gl(kWidth, kHeight);
    if (!gl.Ok() || !MainSetupDataFileKey() || !EngLanguagesInit("./languages", "English")) {
        fprintf(stderr, "table_pictures: no window (is DISPLAY set?), data files' key or texts\n");
        return 1;
    }
    // The program's modules, as it sets them up before its Game.
    ResolutionSetDefaultResolution();
    ProgramSetupModules();
    CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
    // A player who has unlocked the one solitaire the menu keeps back.
    if (!vtest::SavePlayerOfAnEarlierRun("Ann", "France", [](UserInfo& info) { info.extra_unlocked = 1; })) {
        fprintf(stderr, "table_pictures: the player could not be saved\n");
        return 1;
    }
    auto game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    if (!vtest::StartAsTheProgram(game.get(), true) || !vtest::ArriveAsSavedPlayer(game.get(), "Ann")) {
        fprintf(stderr, "table_pictures: the game did not start\n");
        return 1;
    }
    // Every solitaire played before: no first deal offers its tutorial over the table.
    for (UserGameOptionsGame& g : game->GetUser()->game_options.games) g.games_counted = 1;
    std::vector<std::string> codes(argv + 2, argv + argc);
    if (codes.empty()) codes = EveryCode(game.get());
    int failed = 0;
    for (const std::string& code : codes) {
        if (!vtest::BackToMainMenu(game.get()) || !vtest::DealByNumberFromMainMenu(game.get(), 1, code.c_str())) {
            fprintf(stderr, "table_pictures: %s could not be dealt\n", code.c_str());
            failed++;
            continue;
        }
        game->GetAnim()->RunToEnd();
        const std::string file = folder + "/" + game->GetGen()->GetGameFilename(-1) + ".png";
        if (vtest::WritePng(file, kWidth, kHeight, 3, Frame(game.get(), &gl))) {
            printf("%s\n", file.c_str());
        } else {
            fprintf(stderr, "table_pictures: %s could not be written\n", file.c_str());
            failed++;
        }
    }
    game->DestroyGraphics();
    game.reset();
    EngLanguagesExit();
    return failed ? 1 : 0;
}
