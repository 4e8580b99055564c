// The engine object: construction, set-up of the current solitaire and the
// start of a new game.
#include "Rules/GenClass.h"

#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Rules/GenClassInternal.h"

// Builds the engine once, then makes it ready again for each new game. NewGame and NewGameFromSeed
// run Init, which wipes the live table, loads the chosen row's layout and hands over to that row's
// Setup function. That function calls back into Clear, SetAttrs, SetCardScale and FinishedInit to
// describe its table. Only then are the cards dealt and the undo list restarted. All of these
// steps share gen_current, current_game and the nine callbacks.
GenClass::GenClass(GenHost* host_p, const GenGamesTable& games)
    : host(host_p), anim(nullptr), full_games(games), current_games(games.count > 0 ? games.count : 0)
{
    DebugAssertAlt(host_p != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    current_game = 0;
    Gen* gens[] = {&gen_current, &gen_pre_selection, &gen_resume, &gen_read, &gen_preview};
    for (Gen* g : gens) GenFirstTimeInit(g);
    deal_setup_func = pre_do_deal_func = post_deal_func = selection_func = autoplay_func = nullptr;
    foundation_custom_rule_func = tableau_space_custom_rule_func = nullptr;
    pickup_and_drop_custom_rule_func = nullptr;
    confirm_drop_selection_func = nullptr;
    quick_move_selection.source_place = 0;
    memset(&quick_move_selection.snapshot, 0, sizeof(quick_move_selection.snapshot));
    quick_move_selection.cards.Reset(GetCards(), 0);
    quick_move_press_place = 0;
    for (auto& g : work_tableaus) g.Reset(GetCards(), 0);
    for (auto& g : work_reserves) g.Reset(GetCards(), 0);
    table_width = table_height = 60.0f;
    table_top_border = 5.0f;
    table_half_width = table_width * 0.5f;
    table_half_height = table_height * 0.5f;
    // With a height of 60 and a border of 5, the half height is 30 and the top edge lies at 35.
    table_top_edge = table_half_height + table_top_border;
    InitVars();
}

GenClass::~GenClass() { Exit(); }

void GenClass::InitVars()
{
    selected_place = selected_card_index = -1;
    quick_move_check_mode = 0;
    std_fan_gap = std_tableau_up_gap = std_tableau_down_gap = std_reserve_gap = 0;
    std_held_z = 0;
    std_left_x = std_inner_left_x = std_right_x = std_inner_right_x = 0;
    std_high_y = std_upper_y = std_bottom_y = std_low_y = std_top_row_y = std_tableau_row_y = 0;
    std_narrow_gap = std_small_gap = std_wide_gap = 0;
    std_margin = std_gap_a = std_gap_b = 0;
    cursor_x = cursor_y = 0;
    cursor_table_x = cursor_table_y = 0;
    grab_x = grab_y = 0;
    std_pile_height = 0;
    key_point_on = 0;
    key_point_x = key_point_y = key_point_z = 0;
    closest_is_space = 0;
    saving = 0;
    num_pickupable = num_droppable = 0;
    closest_pickupable = closest_droppable = -1;
    move_completion_on = 1;
    simulated_pointer = tutorial_prompt_pending = quick_move_made = 0;
    tap_moved = 0;
    tap_x = tap_y = 0;
    tap_time = 0;
    EngSafeStrcpy(deck_count_text, "-1", sizeof(deck_count_text));
    deck_count_shown = -1;
    place_texts[0][0] = place_texts[1][0] = 0;
    place_text_index = 0;
    GamesInitVars();
    // m_KLON has no value until the games list is initialised, so this must stay after
    // GamesInitVars.
    current_game = m_KLON;
    GameLayoutsInitVars();
    SaveInitVars();
    UndoInitVars();
}

void GenClass::Init()
{
    if (num_current_games < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Games not setup");
        current_game = 0;
        Clear();
        return;
    }
    for (int i = 0; i < num_current_games; i++) {
        // Looking up a row's code must lead back to that same row. A mismatch is only logged, and
        // the set-up goes on.
        int found = GamesGetGameNumFromNameCode(current_games[i].code, 1);
        if (found != i)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Integrity check failed <%s> <%s> %d %d", current_games[i].name,
                          current_games[i].code, i, found);
    }
    if (current_game < 0 || current_game >= num_current_games) {
        // -1 is "no solitaire chosen yet" (a new player's first start).
        if (current_game != -1)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid cur game num %d [%d]", current_game, num_current_games);
        current_game = 0;
    }
    Clear();
    host->SolSetFoundationRank(0);
    host->SolSetDeckCardSpace(0);
    SetCardScale(1.0f, 1.0f);
    ResetPreNewGame();
    Clear();
    // SetGame must precede the Setup call: Setup functions shared by a family branch on
    // current_game, and they read card scales and offsets from the layout loaded here.
    SetGame(current_game);
    GenSetupFunc setup = current_games[current_game].Setup;
    if (!setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No init func for game %d", current_game);
        return;
    }
    (this->*setup)();
}

void GenClass::ResetPreNewGame()
{
    selected_place = selected_card_index = -1;
    std_pile_height = 0;
    num_pickupable = num_droppable = 0;
    if (anim) anim->Init();
    StdInit();
}

// Dropping all nine callbacks keeps one solitaire's rules out of the next. Gaps, for instance,
// sets only three and would otherwise keep FreeCell's limit on dropped runs. A Setup function must
// therefore call this before it sets rules, callbacks or attributes.
void GenClass::Clear()
{
    GenFreeGenInternals(&gen_current);
    GenFreeGenInternals(&gen_pre_selection);
    deal_setup_func = pre_do_deal_func = post_deal_func = selection_func = autoplay_func = nullptr;
    foundation_custom_rule_func = tableau_space_custom_rule_func = nullptr;
    pickup_and_drop_custom_rule_func = nullptr;
    confirm_drop_selection_func = nullptr;
    tutorial_prompt_pending = 0;
    gen_current.vars.pickup_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;
}

// Sizes the deck for the whole pack and the deal for the cards laid out at the start: 104 and 40
// give ten tableaus four cards each. It may be called again to change the numbers, as WaningMoon
// does with 39 for thirteen tableaus of three.
void GenClass::SetAttrs(int total_cards, int cards_to_deal, char deal_mode, float deal_speed_factor)
{
    Gen* g = &gen_current;
    g->vars.total_cards = total_cards;
    g->vars.cards_to_deal = cards_to_deal;
    g->deal.mode = static_cast<EngUInt8>(deal_mode);
    g->deal.speed_factor = deal_speed_factor;
    Cards* cards = GetCards();
    g->deck.Setup(cards, "Deck", static_cast<short>(total_cards), static_cast<short>(total_cards), 0, 0, 0, 0, 0, 0,
                  CARDS_ALIGN_NONE, 0, 0, 0, 0, 0, 0, GEN_PLACE_DECK, -1);
    g->deal.cards.Setup(cards, "Deal", static_cast<short>(total_cards), static_cast<short>(cards_to_deal), 0, 0, 0,
                        0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, GEN_PLACE_DEAL, -1);
    g->vars.drop_rule[GEN_KIND_DECK] = GEN_RULE_NOTHING;
}

// Setup functions call this before placing piles, because their coordinates are multiples of the
// card size and offsets from the standard rows.
void GenClass::SetCardScale(float x, float y)
{
    host->SolSetupDimensions(x, y, 0);
    SetPos();
}

void GenClass::SetFoundationRank(int rank)
{
    gen_current.vars.foundation_rank = rank;
    host->SolSetFoundationRank(rank);
}

// Call this last, once the piles are placed and counted, since the loops mark only piles within
// the current counts. WaningMoon calls it again after raising its tableaus from 10 to 13. Some
// deal functions refuse to run until set_up is 1.
void GenClass::FinishedInit()
{
    Gen* g = &gen_current;
    g->set_up = 1;
    if (g->vars.foundation_show_space)
        for (int i = 0; i < g->vars.num_foundations && i < GEN_MAX_FOUNDATIONS; i++) g->foundations[i].show_space = 1;
    if (g->vars.tableau_show_space)
        for (int i = 0; i < g->vars.num_tableaus && i < GEN_MAX_TABLEAUS; i++) g->tableaus[i].show_space = 1;
    if (g->vars.reserve_show_space)
        for (int i = 0; i < g->vars.num_reserves && i < GEN_MAX_RESERVES; i++) g->reserves[i].show_space = 1;
    UpdateLights();
    host->SolUpdateTalbeauAndFanSpaces(-1);
}

void GenClass::SetGame(int n)
{
    current_game = n;
    if (eng_main_window) {
        char title[128];
        snprintf(title, sizeof(title), "%s - %s", "Vellamy", GetGameName(n));
        eng_main_window->SetTitle(title);
    }
    LoadGameLayout(nullptr, 1);
}

// A negative n means the current game. If that is negative too, as after Exit, the result is the
// shared "XXX" text. Otherwise the pointer leads into the games list, so the caller must not free
// it.
char* GenClass::GetGameFilename(int n)
{
    static char invalid[] = "XXX";
    if (n < 0) n = current_game;
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game number %d", n);
        return invalid;
    }
    return current_games[n].name;
}

// The destructor runs this as well, so after an explicit call it runs a second time; anything
// released here must tolerate that.
void GenClass::Exit()
{
    Gen* gens[] = {&gen_current, &gen_pre_selection, &gen_resume, &gen_read, &gen_preview};
    for (Gen* g : gens) GenFreeGenInternals(g);
    quick_move_selection.cards.Exit();
    for (auto& g : work_tableaus) g.Exit();
    for (auto& g : work_reserves) g.Exit();
    current_game = -1;
    SaveExit();
}

void GenClass::NewGame(char deal)
{
    Init();
    if (deal) DoDeal(1, 0, 0);
    // The old undo entries go first, so the freshly dealt table becomes the first entry of the new
    // list.
    ResetUndoList();
    AddCurrentLayoutToUndoList();
    CalcPickupableCards();
    ClearAllHighlightedCards();
    closest_droppable = -1;
}

// Differs from NewGame only in passing DoDeal a seed and the flag to use it; keep the steps after
// the deal the same in both.
void GenClass::NewGameFromSeed(unsigned int seed, char deal)
{
    Init();
    if (deal) DoDeal(1, 1, seed);
    ResetUndoList();
    AddCurrentLayoutToUndoList();
    CalcPickupableCards();
    ClearAllHighlightedCards();
    closest_droppable = -1;
}
