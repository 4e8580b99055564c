// The game-options panel's table picture: the snapshot files, the preview
// table read from them and its drawing, and the layout snapshot made when
// the solitaire has none.
#include <cstdio>
#include <functional>

#include "Cards/Cards.h"
#include "Cards/SolCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFileDamaged.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/GameLinks.h"
#include "Game/Sets.h"
#include "Rules/GenClass.h"
#include "Screens/GameCC.h"
#include "Screens/GameLayoutSnapshot.h"
#include "Game/ScreenIds.h"

namespace {

// Snapshot files: the player's table snapshot and the solitaire's layout.
const char kPlayerSnapshot = 1, kLayoutSnapshot = 2;

// Every pile of a table that its counts name.
void ForEachPreviewPile(Gen* g, const std::function<void(CardGroup*)>& f) {
    // The loops trust the table's own counts, so a table read from a file must pass
    // AreSaveCardDetailsOk before it comes here. Deck and waste have no count and are handed over
    // in every case, even when the waste is not in use.
    const GenVars& v = g->vars;
    f(&g->deck);
    f(&g->waste);
    for (int i = 0; i < v.num_reserves; i++) f(&g->reserves[i]);
    for (int i = 0; i < v.num_cells; i++) f(&g->cells[i]);
    for (int i = 0; i < v.num_foundations; i++) f(&g->foundations[i]);
    for (int i = 0; i < v.num_tableaus; i++) f(&g->tableaus[i]);
    for (int i = 0; i < v.num_fans; i++) f(&g->fans[i]);
}

}  // namespace

// The copy into the preview comes before the file name is made, so the panel's table in memory
// follows the running game even when no name can be had and nothing is written.
void GameCC::CurrentGameBeingSaved() {
    if (!gen) return;
    gen->GenCopy(&gen->gen_preview, &gen->gen_current, 0, 1);
    if (!gen->GetCurrentSavedGameFilename(kPlayerSnapshot, 1)) return;
    gen->WriteGenToSavedGameFile(gen->GetSavedGamePath(), &gen->gen_current);
}

// Counts out of their bounds, negative ones too, are refused.
char GameCC::AreSaveCardDetailsOk() {
    if (!gen) return 0;
    const GenVars& v = gen->gen_preview.vars;
    // Both ends pass: 0 piles of a kind is fine and so is the maximum itself, while -1 or maximum
    // + 1 refuses the whole table.
    auto in = [](EngInt32 n, int max) { return n >= 0 && n <= max; };
    return in(v.num_reserves, GEN_MAX_RESERVES) && in(v.num_cells, GEN_MAX_CELLS) &&
           in(v.num_foundations, GEN_MAX_FOUNDATIONS) && in(v.num_fans, GEN_MAX_FANS) &&
           in(v.num_tableaus, GEN_MAX_TABLEAUS);
}

// The player's snapshot is the player's file: one that cannot be used is set
// aside. The solitaire's layout snapshot is made again when it is needed.
void GameCC::SetupCardsForRendering() {
    if (!gen) return;
    // Cleared first and set again only by UpdateFromSaveCardDetails, so every early return below
    // leaves RenderCB with no table to draw. The player's snapshot is tried first, then the
    // layout.
    preview_ready = 0;
    gen->Init();
    Gen* preview = &gen->gen_preview;
    // The old preview is freed before a new one is read into it. The failing paths below free it
    // again, so that a half-read table does not stay behind.
    gen->GenFreeGenInternals(preview);
    // GetSavedGamePath takes no kind, so it is asked straight after the name of the wanted kind is
    // made. Callers test the first character to see whether there is a path.
    auto path_of = [this](char kind) { return gen->GetCurrentSavedGameFilename(kind, 0) ? gen->GetSavedGamePath() : ""; };
    auto remove = [&path_of](char kind, EngFileFault fault) {
        const char* path = path_of(kind);
        if (!*path || !EngFileExists(path)) return;
        if (kind == kPlayerSnapshot)
            EngFileSetAsideDamaged(path, fault);
        else
            EngFileDelete(path, 1);
    };
    // A negative fault means that the reader named none; it is then counted as plain damage.
    auto fault_of_read = [this] {
        return gen->GetSavedGameFault() >= 0 ? (EngFileFault)gen->GetSavedGameFault() : ENG_FILE_FAULT_DAMAGED;
    };
    char read = 0;
    const char* player = path_of(kPlayerSnapshot);
    if (*player && EngFileExists(player)) {
        read = gen->ReadGenFromSavedGameFile(player, preview, 1);
        // A read that failed without naming a fault leaves the player's file where it is. Either
        // way the layout is tried next.
        if (!read && gen->GetSavedGameFault() >= 0) remove(kPlayerSnapshot, fault_of_read());
    }
    // Remembers which file filled the preview, because the bounds check at the end must remove
    // that one and not the other.
    const char from_player = read;
    if (!read) {
        const char* layout = path_of(kLayoutSnapshot);
        if (!*layout || !EngFileExists(layout)) {
            gen->GenFreeGenInternals(preview);
            return;
        }
        // Any failed read deletes the layout, so that UpdateLayoutIfNeeded finds no file and deals
        // a new one.
        if (!gen->ReadGenFromSavedGameFile(layout, preview, 1)) {
            remove(kLayoutSnapshot, ENG_FILE_FAULT_DAMAGED);
            gen->GenFreeGenInternals(preview);
            return;
        }
    }
    // A file can read well and still carry counts that are too large, so this check has to stand
    // before the piles are walked.
    if (AreSaveCardDetailsOk()) {
        UpdateFromSaveCardDetails();
        return;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Snapshot piles out of bounds");
    remove(from_player ? kPlayerSnapshot : kLayoutSnapshot, ENG_FILE_FAULT_DAMAGED);
    gen->GenFreeGenInternals(preview);
}

void GameCC::UpdateFromSaveCardDetails() {
    Gen* g = &gen->gen_preview;
    SolCards* sol = m_game->GetSolCards();
    // Cleared on every pile before the table counts as ready, so no pile keeps a picture pointer
    // that came with the data.
    ForEachPreviewPile(g, [](CardGroup* pile) { pile->space_tex = nullptr; });
    // Set even when the pictures below are skipped: it says that a checked table is loaded, not
    // that its textures exist.
    preview_ready = 1;
    // The pictures are made only where they can be drawn.
    if (!sol || !eng_gl_3d_setup) return;
    const GenVars& v = g->vars;
    sol->DoSetSpaceRank(v.foundation_rank, 10);
    sol->DoSetSpaceRank(v.tableau_space_rank, 200);
    sol->DoSetSpaceRank(v.fan_space_rank, 300);
    sol->SetDeckCardSpace((char)v.deck_space_kind);
    if (v.waste_in_use) sol->DoSetSpaceRank(0, 500);
    ForEachPreviewPile(g, [sol, &v, g](CardGroup* pile) {
        // The walk always includes the waste, so a solitaire without one is sorted out here by the
        // pile's address.
        if (pile == &g->waste && !v.waste_in_use) return;
        if (pile->place == 0) return;
        sol->SetupCardGroupModelsAndTextures(pile, 1);
    });
}

void GameCC::RenderCB(MWinRenderStage stage) {
    if (stage != MWIN_RENDER_STAGE_AFTER || !eng_main_device) return;
    if (preview_ready) {
        EngDeviceVirtualViewportAspect preview_aspect;
        eng_main_device->SetViewportToViewportStruct(&viewport);
        // Depth left by what was drawn earlier in the frame could otherwise hide the table and
        // cards inside the panel's viewport.
        eng_main_device->ClearDepthBuffer();
        eng_main_device->TurnOnLighting();
        if (Sets* sets = m_game->GetSets()) sets->RenderTable();
        DoRenderCards();
        eng_main_device->SetViewportFullScreen();
    }
    // The open autoplay list is drawn once more after the table, which would otherwise cover it.
    // Under a popup this is left out.
    if (!autoplay || !m_mwinp->IsOn() || m_mwinp->PopupIsOn() || !autoplay->ListIsOpen()) return;
    const char was_2d = eng_main_device->PrepareFor2DIfNeeded(1);
    eng_main_device->EnableBlendingType(0);
    autoplay->RenderOnTopOfOtherButtons();
    // Called only when PrepareFor2DIfNeeded returned nonzero, so that the two calls stay paired.
    if (was_2d) eng_main_device->RestoreAfter2D();
}

void GameCC::DoRenderCards() {
    if (!gen) return;
    Cards* cards = m_game->GetCards();
    Gen* g = &gen->gen_preview;
    if (!cards || !preview_ready) return;
    MWinButton* cont = m_mwinp->GetButtonFromIDs("Main", "MainWin", "ContinueGame", 0);
    const bool face_down = cont && cont->IsEnabled();
    // The face-down mode is set on the game's own card set, not on the preview, so it must be
    // taken back below or later drawing with that set would stay face down.
    if (face_down) cards->RenderAllCardsFaceDown();
    cards->PrepareToRender();
    gen->RenderPiles(g, 0);
    cards->RestoreAfterRendering();
    if (face_down) cards->RenderAllCardsNormal();
}

// The layout snapshot is dealt on a table of its own: nothing of the
// player's (game, saved game and snapshot, statistics, state, screen or
// list) changes while it is made.
void GameCC::UpdateLayoutIfNeeded() {
    // Guards against a second build starting inside the first. Every return after the flag is set
    // has to clear it, or this panel would never make a layout again.
    if (layout_busy || !gen) return;
    layout_busy = 1;
    // A copy of its own, because the path held by gen can change with the next name asked for, as
    // SetupCardsForRendering does.
    char path[GEN_SAVED_GAME_PATH_SIZE] = "";
    if (gen->GetCurrentSavedGameFilename(kLayoutSnapshot, 1)) snprintf(path, sizeof(path), "%s", gen->GetSavedGamePath());
    if (!*path) {
        layout_busy = 0;
        return;
    }
    if (EngFileExists(path)) {
        // A good file ends the work here, so a solitaire is dealt for its layout only once. A bad
        // one is deleted and the build below replaces it.
        if (GenClass::IsCompactedCardDetailsFileOK(path)) {
            layout_busy = 0;
            return;
        }
        DebugInfoAlt(__PRETTY_FUNCTION__, "Layout not ok: [%s]", path);
        EngFileDelete(path, 1);
    }
    if (m_mwinp->IsOn() && !m_mwinp->PopupIsOn())
        m_mwinp->PopupNoticeShowItAndRemoveIt(nullptr, "Preparing Game Snapshot...");
    GameLinks* links = m_game->GetLinks();
    GameLayoutSnapshotOptions options;
    options.autoplay_level = links->UserAutoplayLevel();
    options.card_tilt = links->UserCardTiltLevel();
    options.card_jitter = links->UserCardGapJitterLevel();
    // The preview is read again only when the file was written; after a failed build it stays as
    // it was.
    if (GameLayoutSnapshotBuild(m_game, gen->GamesGetGameNameCode(gen->GetCurrentGame()), path, options))
        SetupCardsForRendering();
    layout_busy = 0;
}
