// The deck editor tests' common ground: a temporary HOME, a folder for the
// generated images, the stand-in game with its card set on the built
// resources, and the resources folder as the working directory (the game
// works there; the built-in backs are found in it). The game's four-colour
// need is the fixture's `four` byte.
#pragma once
#include <filesystem>
#include <string>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "Engine/EngFolders.h"

namespace detest {

class DeckEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dtest::Res());
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        cards = game.GetCards();
        {
            vtest::LogCapture quiet;  // the glue first looks for the decks beside the working folder
            game.GetLoadCards()->Setup(FourColours, &four);
        }
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
    }
    void TearDown() override { std::filesystem::current_path(old_cwd); }

    static char FourColours(void* data) { return *static_cast<char*>(data); }

    std::filesystem::path old_cwd;
    vtest::TempHome home;
    vtest::TempDir gen;
    dtest::FakeGame game;
    Cards* cards = nullptr;
    char four = 0;
};

}  // namespace detest
