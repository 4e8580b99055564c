// The tutorial's states, its text box and buttons, and their drawing.
#include "Game/Tutorials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMappedFile.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/TutPlay.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Game/ScreenIds.h"

namespace {

const char kPictureFile[] = "Tutorials.png";
// The one screen on which AskIfWishToStart goes ahead while the toolkit is on.
const int kInGameBarScreen = 17;
// Measured from start_time on the clock of eng_main_current_time; Tick starts the teaching only
// once more than this has passed.
const double kStartDelay = 0.5;
// Letters of the game's font are brought to this height (virtual pixels) at
// scale 1: the font's line height is what it draws at scale 1, whatever the
// resolution its letters were rasterised at.
const float kBaseLineHeight = 13.0f;
// Lines of box text follow each other at this many letter heights.
const float kLineSpacing = 1.15f;
// The corner's size on the screen; kCornerPart is its share of the texture. RenderBox halves that
// share for its own call.
const float kCornerSize = 8.0f;
const float kCornerPart = 0.1f;
// A button is this wide at least; a longer label widens it. Its rim is drawn
// this far inside its area, the letters' outline and shadow reach this far
// past their measured width, and a label keeps this much room inside the rim.
const float kButtonWidth = 110.0f;
const float kButtonRim = 2.0f;
const float kLabelReach = 3.0f;
const float kLabelRoom = 3.0f;

// A press is over a button when it lies inside its area: left and top
// edges count, right and bottom edges do not.
char Inside(const Dimension& d, float x, float y) { return x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h; }

// Labels are copied and cut to TUT_LABEL_SIZE, so they do not depend on the language's string
// staying in place. A missing string gives an empty label.
void CopyLabel(char* out, const char* token) {
    const char* text = EngLanguagesGetString(token);
    snprintf(out, TUT_LABEL_SIZE, "%s", text ? text : "");
}

// A stand-in for the game's font while none is made: fixed letter widths.
void EstimateText(const char* text, float wrap, float* w, float* h) {
    // The factors 1.1 and 1.2 repeat font_scale_x and font_scale_y from UpdateTextScales and
    // should change with them. They give 6.6 per letter and 15.6 per line, so a wrap width of 260
    // holds 39 letters (257.4) and the 40th starts a new line.
    const float letter = 6.0f * 1.1f, line = kBaseLineHeight * 1.2f;
    float widest = 0, x = 0;
    int lines = 1;
    for (const char* p = text; *p; p++) {
        // A newline ends the line and takes no width itself, while a letter that does not fit is
        // counted on the line it opens.
        if (*p == '\n' || x + letter > wrap) {
            lines++;
            x = 0;
            if (*p == '\n') continue;
        }
        x += letter;
        if (x > widest) widest = x;
    }
    *w = widest;
    *h = lines * line;
}

}  // namespace

// A null game is reported but the object is still built, with gen null as well. Other methods use
// both pointers without a test, so they need a real game.
Tutorials::Tutorials(Game* game_p) : game(game_p), gen(game_p ? game_p->GetGen() : nullptr) {
    if (!game) DebugErrorAlt(__PRETTY_FUNCTION__, "No game_p.");
    Init();
}

// The picture is owned here: CreateGraphics makes it, DestroyGraphics only empties it, and the
// object itself is freed at this point.
Tutorials::~Tutorials() { delete picture; }

// Puts the tutorial back to idle with no box, frame or request. It does not touch picture, so a
// texture already loaded stays loaded.
void Tutorials::Init() {
    box = frame = Dimension{0, 0, 0, 0};
    on = requested = box_shown = frame_shown = 0;
    start_time = 0;
    button_count = 0;
    memset(button_areas, 0, sizeof(button_areas));
    memset(button_labels, 0, sizeof(button_labels));
    throb = 0;
    stage_number = stage_count = 0;
    state = TUT_STATE_IDLE;
    text[0] = 0;
    UpdateTextScales();
}

// Sizes are in 640 x 480 units. button_w is only a starting value, which SetupBackBox works out
// again from the labels.
void Tutorials::UpdateTextScales() {
    wrap_width = 260;
    button_gap = 10;
    margin_x = margin_y = 10;
    button_w = kButtonWidth;
    button_h = 30;
    font_scale_x = 1.1f;
    font_scale_y = 1.2f;
}

char Tutorials::Covered() { return game->GetTutPlay() && game->GetTutPlay()->DoesCurrentGameHaveTutorial(); }

// Assisted play is tested first; a video counts only when the caller asks for it with
// include_video.
char Tutorials::DoesCurrentGameHaveATutorial(char include_video) {
    if (Covered()) return 1;
    if (!include_video) return 0;
    return HasVideo(gen->GamesGetGameNameCode(gen->GetCurrentGame()));
}

// Returns 1 if it started something. With requested at 1, as QuitToNewGame leaves it, the tutorial
// goes straight to waiting; with 0 it makes the first-game offer. A request of 2 is refused here
// and left for Tick.
char Tutorials::AskIfWishToStart() {
    MWin* mwin = game->GetMWin();
    if (game->IsToolkitOn() && game->CurrentScreen() != kInGameBarScreen) return 0;
    if (mwin && mwin->PopupIsOn()) return 0;
    if (!Covered()) return 0;
    UserClass* user = game->GetUser();
    UserGameOptionsGame* options = user && user->IsLoaded() ? user->GetGameOptionsForCurrentGame() : nullptr;
    // The first game's offer is made once: its mark is on disk as it is made.
    if (!requested) {
        if (!options || options->games_counted != 0) return 0;
        options->games_counted = 1;
        user->Save();
    }
    if (requested == 1) {
        on = 1;
        state = TUT_STATE_WAITING;
        start_time = eng_main_current_time;
    } else {
        if (on || requested) return 0;
        // on has to be set before CreateGraphics, which otherwise loads nothing unless a video is
        // playing. The state comes before SetupBackBox, which chooses the buttons by it.
        on = 1;
        state = TUT_STATE_ASKING;
        // Play starts with the answer.
        if (GameTime* clock = game->GetGameTime()) clock->WaitForPlayer();
        CreateGraphics();
        const char* name = gen->GetGameDisplayName(gen->GetCurrentGame(), 0);
        char message[TUT_TEXT_SIZE];
        if (!EngLanguagesSetStringFromTokenWithArg("Tutorials_FirstGameMessage", name, message, sizeof(message)))
            snprintf(message, sizeof(message), "%s", name ? name : "");
        SetupBackBox(message, 1, 1, TUT_BOX_CENTRE, -1);
    }
    requested = 0;
    return 1;
}

// A running tutorial goes on with the new deal; an offer belongs to the deal
// it was made on and ends with it.
void Tutorials::NewGame() {
    if (!on) return;
    if (state == TUT_STATE_ASKING) {
        TurnOff();
        return;
    }
    state = TUT_STATE_WAITING;
    start_time = eng_main_current_time;
    requested = 0;
}

// Turns a request of 2 into a waiting tutorial, then carries waiting over into teaching, then
// passes each later tick to the assisted play.
void Tutorials::Tick() {
    if (!on && !requested) return;
    if (requested == 2) {
        on = 1;
        state = TUT_STATE_WAITING;
        requested = 0;
        start_time = eng_main_current_time;
    }
    if (state == TUT_STATE_WAITING) {
        // The test is <=, so with start_time at 10.0 the tutorial still waits at 10.5 and goes on
        // at the first later tick. A running animation, such as a deal, holds it back for as long
        // as it lasts.
        if (eng_main_current_time - start_time <= kStartDelay || gen->AnimIsOn()) return;
        CreateGraphics();
        if (Covered()) {
            state = TUT_STATE_ASSISTED;
            game->GetTutPlay()->NewGame();
        } else if (Start()) {
            state = TUT_STATE_STAGES;
        } else {
            // Nothing to teach here: the table is the player's again.
            TurnOff();
            return;
        }
        // Reached only when teaching has really begun, so a game that ended in TurnOff above is
        // not marked.
        gen->gen_current.vars.tutorial_game = 1;
        return;
    }
    if (state == TUT_STATE_ASSISTED) game->GetTutPlay()->Tick();
}

// Returns 1 when the tutorial takes over the end of the game and 0 when the caller should handle
// it as usual.
char Tutorials::ProcessGameOver() {
    if (!on || (state != TUT_STATE_ASSISTED && state != TUT_STATE_END_OFFER)) return 0;
    game->GetTutPlay()->GameOver();
    return 1;
}

// Leaving the game ends whatever the tutorial had: its box, a pending
// request and its state.
void Tutorials::TurnOff() {
    // Must come before the state is cleared: an unanswered offer has the game clock waiting, and
    // this is what releases it.
    if (state == TUT_STATE_ASKING) EndQuestion();
    on = 0;
    requested = 0;
    state = TUT_STATE_IDLE;
    TurnOffBackBox();
    frame_shown = 0;
    DestroyGraphics();
}

// The game menu is held back only while a question is open, the first offer or the one at the end;
// stages and assisted play leave it working.
char Tutorials::AllowGameMenuToOperate() const {
    return !(on && (state == TUT_STATE_ASKING || state == TUT_STATE_END_OFFER));
}

char Tutorials::MoveMouse() const { return on && state != TUT_STATE_ASSISTED; }

// Returns 1 when the click is used up. Outside assisted play that is every click, also one that
// hits no button, so the table gets none while the tutorial waits or shows a box. Buttons act on
// the release of button 0.
char Tutorials::MouseButtonPressed(int button, char pressed) {
    if (!on || state == TUT_STATE_ASSISTED) return 0;
    if (button != 0 || pressed) return 1;
    for (int n = 0; n < button_count; n++) {
        if (!Inside(button_areas[n], cursor_x, cursor_y)) continue;
        // ButtonsCB can rebuild or remove the buttons, so the search has to stop after the first
        // hit.
        ButtonsCB(n);
        break;
    }
    return 1;
}

// The box's keys act wherever the pointer is, as a popup's do.
char Tutorials::KeyPressed(int key) {
    if (!on || state == TUT_STATE_ASSISTED || !box_shown || button_count == 0) return 0;
    if (key == ENG_KEY_RETURN) {
        ButtonsCB(0);
        return 1;
    }
    // Escape needs a real cancel button. After a won game the end offer also has two buttons, but
    // the second one leads to the menu.
    const char has_cancel = state != TUT_STATE_END_OFFER && button_count == 2;
    if (key == ENG_KEY_ESCAPE && has_cancel) {
        ButtonsCB(1);
        return 1;
    }
    return 0;
}

void Tutorials::GoWaiting() {
    state = TUT_STATE_WAITING;
    start_time = eng_main_current_time;
}

// Ends the current game and starts a new one; with assisted set, the tutorial is armed again for
// the new deal.
void Tutorials::QuitToNewGame(char assisted) {
    game->GetGen()->host->MainQuitGameCB();
    state = TUT_STATE_FINISHED;
    TurnOffBackBox();
    DestroyGraphics();
    // Off while NewCB runs, so a call to NewGame made from inside it returns at once.
    on = 0;
    if (game->GetGameMenu()) game->GetGameMenu()->NewCB();
    if (!assisted) return;
    on = 1;
    GoWaiting();
    // Lets AskIfWishToStart skip its first-game test and go straight to waiting for the new deal.
    requested = 1;
}

// The state keeps its old value here; with on at 0 the input and drawing methods no longer look at
// it.
void Tutorials::QuitToMenu() {
    TurnOffBackBox();
    if (game->GetGameMenu()) game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_TUTORIAL);
    game->GetGen()->host->MainQuitGameCB();
    on = 0;
    DestroyGraphics();
    if (game->GetMWin()) game->GetMWin()->PopupMessage(EngLanguagesGetString("Tutorials_ReturnMenu"));
}

void Tutorials::EndOffer(int n) {
    const char won = gen->gen_current.game_over;
    // A won game has no button for another assisted game, so its buttons start one choice later:
    // button 0 becomes 1, a normal game, and button 1 becomes 2, the menu. This must agree with
    // the labels set in SetupBackBox.
    if (won) n++;
    if (n == 0) QuitToNewGame(1);
    else if (n == 1) QuitToNewGame(0);
    else if (n == 2) QuitToMenu();
}

// The counterpart of WaitForPlayer in AskIfWishToStart. Both answers and TurnOff come through
// here, so the clock does not stay waiting after the offer is gone.
void Tutorials::EndQuestion() {
    if (GameTime* clock = game->GetGameTime()) clock->PlayerCanPlay();
}

// n is the button's index from the left, and its meaning depends on the state. The mouse and the
// keys both end up here.
void Tutorials::ButtonsCB(int n) {
    switch (state) {
    case TUT_STATE_ASKING:
        if (n == 0 || n == 1) EndQuestion();
        if (n == 0) {
            TurnOffBackBox();
            GoWaiting();
        } else if (n == 1) {
            on = 0;
            TurnOffBackBox();
            DestroyGraphics();
        }
        break;
    case TUT_STATE_STAGES:
        // The break leaves the switch, so the tutorial goes on while stages remain. Once
        // GoToNextStage returns 0, the lines below finish it; button 1 ends it at once.
        if (n == 0 && GoToNextStage()) break;
        if (n == 0) state = TUT_STATE_FINISHED;
        if (n == 0 || n == 1) {
            on = 0;
            TurnOffBackBox();
            DestroyGraphics();
        }
        break;
    case TUT_STATE_END_OFFER: EndOffer(n); break;
    default: break;
    }
}

// Clearing button_count as well makes clicks and keys find nothing to act on. The state and the
// graphics are left to the caller.
void Tutorials::TurnOffBackBox() {
    box_shown = 0;
    button_count = 0;
    text[0] = 0;
}

// Measures the member text, so SetupBackBox has to fill it first. Without a font or device the
// size is estimated, so the box can still be laid out.
void Tutorials::MeasureText(float* w, float* h) {
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated() || !eng_main_device) {
        EstimateText(text, wrap_width, w, h);
        return;
    }
    SetFontScale(nullptr, 0);
    float widest = 0, used = 0;
    int lines = 0;
    char all = 0;
    // The height of 10000 keeps any line from being cut off, and the 0 after text, where
    // RenderPostCards passes 1, makes this a measurement without drawing.
    font->DrawMultilineText(0, 0, wrap_width, 10000, 0, 0, text, 0, 0, &widest, &used, &lines, &all);
    font->SetMultilineYgap(0);
    *w = widest;
    *h = used;
}

// A button's label as it is drawn, in 640 x 480 units.
float Tutorials::LabelWidth(const char* label) {
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated() || !eng_main_device) {
        float w = 0, h = 0;
        EstimateText(label, 10000, &w, &h);
        return w;
    }
    Vector2d old;
    // The font is shared with the rest of the game, so its scale is saved here and put back, and
    // the line gap returns to 0.
    font->GetScale(&old);
    SetFontScale(nullptr, 0);
    const float w = font->GetStringWidth(label);
    font->SetScale(&old);
    font->SetMultilineYgap(0);
    return w;
}

// The screen point (640 x 480) of a pile's anchor, for the boxes placed
// against piles.
char Tutorials::ProjectAnchor(int place, int position, float* x, float* y) {
    Gen* g = &gen->gen_current;
    Vector3d a = {0, 0, 0};
    if (place == GEN_PLACE_WASTE) a = g->waste.pos;
    else if (place == GEN_PLACE_DECK) a = g->deck.pos;
    else if (place == GEN_PLACE_RESERVE && g->vars.num_reserves > 0) {
        // Limits the count to the array's size before it is used as an index and as a divisor.
        const int n = g->vars.num_reserves > GEN_MAX_RESERVES ? GEN_MAX_RESERVES : g->vars.num_reserves;
        // A box beside the reserves goes by the last one, other positions by the average of all:
        // reserves at x -2 and 4 give 1.
        if (position == TUT_BOX_BESIDE) a = g->reserves[n - 1].pos;
        else {
            for (int i = 0; i < n; i++) a.x += g->reserves[i].pos.x / n, a.y += g->reserves[i].pos.y / n;
        }
    }
    Cards* cards = gen->GetCards();
    const float hw = cards ? cards->half_w : 0, hh = cards ? cards->half_h : 0;
    // The table's y grows upwards, so above adds half a card. Beside takes the card's lower left
    // corner.
    if (position == TUT_BOX_ABOVE) a.y += hh;
    else if (position == TUT_BOX_BELOW) a.y -= hh;
    else a.x -= hw, a.y -= hh;
    if (!eng_main_device) return 0;
    const EngMatrix* m = eng_main_device->GetProjectionMatrix();
    if (!m) return 0;
    // Depth is not needed, so the matrix's third row is left out. After division by cw, x from -1
    // to 1 becomes 0 to 640, and y is turned over, so 1 is the top of the screen at 0 and -1 the
    // bottom at 480.
    const float cx = (*m)(0, 0) * a.x + (*m)(0, 1) * a.y + (*m)(0, 2) * a.z + (*m)(0, 3);
    const float cy = (*m)(1, 0) * a.x + (*m)(1, 1) * a.y + (*m)(1, 2) * a.z + (*m)(1, 3);
    const float cw = (*m)(3, 0) * a.x + (*m)(3, 1) * a.y + (*m)(3, 2) * a.z + (*m)(3, 3);
    if (cw == 0) return 0;
    *x = (cx / cw + 1.0f) * 320.0f;
    *y = (1.0f - cy / cw) * 240.0f;
    return 1;
}

// Copies the text, chooses the buttons, sizes the box around both, places it and keeps it on the
// screen. The state must be set before the call, since the end offer ignores buttons and cancel.
// Null or empty text takes the box away.
void Tutorials::SetupBackBox(const char* new_text, int buttons, int cancel, int position, int place) {
    if (!new_text || !new_text[0]) {
        TurnOffBackBox();
        return;
    }
    // A caller may pass the member text itself to lay the box out again; copying a buffer onto
    // itself is undefined, so that is skipped.
    if (new_text != text) snprintf(text, sizeof(text), "%s", new_text);
    box_shown = 1;
    if (state == TUT_STATE_END_OFFER) {
        if (gen->gen_current.game_over) {
            button_count = 2;
            CopyLabel(button_labels[0], "Tutorials_ButtonNormalGame");
            CopyLabel(button_labels[1], "Tutorials_ButtonMenu");
        } else {
            button_count = 3;
            CopyLabel(button_labels[0], "Tutorials_ButtonAssistedGame");
            CopyLabel(button_labels[1], "Tutorials_ButtonNormalGame");
            CopyLabel(button_labels[2], "Tutorials_ButtonMenu");
        }
    } else {
        // buttons 0 gives none, 1 gives OK and 2 gives End; cancel adds a second button only when
        // there is a first.
        button_count = buttons && cancel ? 2 : buttons ? 1 : 0;
        CopyLabel(button_labels[0], buttons == 2 ? "Tutorials_ButtonEnd" : "Common_ButtonOk");
        CopyLabel(button_labels[1], "Popup_Cancel");
    }
    // Every label drawn whole at the font's own proportions inside its rim.
    button_w = kButtonWidth;
    // All buttons share the widest width. Rim, reach and room take 16 in all, so a label of 94
    // still fits the standard 110, while one of 120 widens every button to 136.
    for (int n = 0; n < button_count; n++)
        button_w = std::max(button_w, LabelWidth(button_labels[n]) + 2 * (kButtonRim + kLabelReach + kLabelRoom));
    float w = 0, h = 0;
    MeasureText(&w, &h);
    // Widens the box to hold its row of buttons. With two buttons of 110 and text 200 wide, 231
    // exceeds 200, so w becomes 242 and the box 272, enough for a row of 240 with its gaps.
    if (button_count == 3 && 3.1f * button_w > w) w = 3.3f * button_w;
    else if (button_count == 2 && 2.1f * button_w > w) w = 2.2f * button_w;
    else if (button_count == 1 && w < 1.1f * button_w) w = 1.1f * button_w;
    // The text is drawn with one margin on each side, so the third leaves it some width beyond
    // what was measured and keeps rounding from wrapping a line again.
    box.w = w + 3 * margin_x;
    box.h = h + 3 * margin_y + button_h + button_gap;
    box.y = 240.0f - box.h / 2;
    float px = 0, py = 0;
    switch (position) {
    case TUT_BOX_CENTRE: box.x = 320.0f - box.w / 2; break;
    case TUT_BOX_LEFT: box.x = 80.0f; break;
    case TUT_BOX_RIGHT: box.x = 560.0f - box.w; break;
    case TUT_BOX_ABOVE:
    case TUT_BOX_BELOW:
    case TUT_BOX_BESIDE:
        // A place other than 400, 500 or 600 is passed as 0, which puts the box against the
        // table's origin.
        if (!ProjectAnchor(place == 500 || place == 400 || place == 600 ? place : 0, position, &px, &py)) break;
        box.x = position == TUT_BOX_BESIDE ? px : px - box.w / 2;
        // Screen y grows downwards: above means the box's bottom edge is 20 over the point,
        // otherwise its top edge is 20 under it.
        box.y = position == TUT_BOX_ABOVE ? py - box.h - 20 : py + 20;
        break;
    default: break;
    }
    // Right and bottom are corrected first, left and top last, so a box too big for the screen
    // still shows its start: one 700 wide moves to -60 and then to 0.
    if (box.x + box.w > 640) box.x = 640 - box.w;
    if (box.y + box.h > 480) box.y = 480 - box.h;
    if (box.x < 0) box.x = 0;
    if (box.y < 0) box.y = 0;
    const float cx = box.x + box.w / 2, by = box.y + box.h - button_h - button_gap;
    // With the centre at 320 and buttons of 110, one button starts at 265, two at 200 and 330, and
    // three at 145, 265 and 385.
    float xs[TUT_MAX_BUTTONS] = {cx - button_w / 2, 0, 0};
    if (button_count == 2) xs[0] = cx - button_w - button_gap, xs[1] = cx + button_gap;
    if (button_count == 3)
        xs[0] = cx - button_w / 2 - button_w - button_gap, xs[1] = cx - button_w / 2,
        xs[2] = cx - button_w / 2 + button_w + button_gap;
    // Unused areas are written too, because PictureKey hashes the whole array; clicks and drawing
    // stop at button_count.
    for (int n = 0; n < TUT_MAX_BUTTONS; n++) button_areas[n] = Dimension{xs[n], by, button_w, button_h};
}

// Returns 1 without loading when neither a tutorial nor a video needs the picture. After a failed
// load the texture object is kept, so the next call tries again with it.
char Tutorials::CreateGraphics() {
    AnimPlayer* player = game->GetAnimPlayer();
    if (!on && !(player && player->IsPlaying())) return 1;
    if (!IsPictureLoaded()) {
        if (!picture) picture = new EngTexture();
        if (!eng_main_device || !picture->LoadFromFile(kPictureFile, 1, 2)) return 0;
    }
    return game->GetTutPlay() ? game->GetTutPlay()->CreateGraphics() : 1;
}

// Empties the texture but keeps its object for CreateGraphics to fill again.
void Tutorials::DestroyGraphics() {
    if (game->GetTutPlay()) game->GetTutPlay()->DestroyGraphics();
    if (picture) picture->Destroy();
}

void Tutorials::DestroyGraphicsUnlessUsed() {
    if (!on) DestroyGraphics();
}

char Tutorials::IsPictureLoaded() const { return picture && picture->IsOk(); }

// Sets the scale and line gap on the shared font; callers that draw or measure put the gap back to
// 0. With a null string no shrinking is done.
void Tutorials::SetFontScale(const char* s, float width) {
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated()) return;
    const float line = font->GetLineHeight();
    // Evens out fonts of different sizes: a line height of 26 gives 0.5, so the scales become 0.55
    // across and 0.6 down.
    const float fit = line > 0 ? kBaseLineHeight / line : 1.0f;
    font->SetMultilineYgap(kBaseLineHeight * font_scale_y * kLineSpacing);
    // A line wider than its room is drawn smaller, at its letters' own shape.
    float shrink = 1.0f;
    if (s && width > 0) {
        // The width has to be measured at full scale before it can be compared. Text 120 wide in a
        // room of 100 is then shrunk to 5/6 in both directions.
        font->SetScale(fit * font_scale_x, fit * font_scale_y);
        const float w = font->GetStringWidth(s);
        if (w > width) shrink = width / w;
    }
    font->SetScale(fit * font_scale_x * shrink, fit * font_scale_y * shrink);
}

// Draws the picture as a grid of nine parts: corners keep the size cw by ch, edges stretch along
// one axis and the middle along both, so the border is not distorted at any box size.
void Tutorials::RenderTextureInPartsRatioed(EngTexture* t, const Dimension* a, float l, float tv, float r, float b,
                                            float cw, float ch, float cu, float cv, float cr, float cg, float cb,
                                            float ca) {
    if (!t || !t->IsOk()) return;
    // For a button 110 wide with corners of 8 the columns are 8, 94 and 8; RenderBox pairs them
    // with texture columns cut at 0, 0.05, 0.45 and 0.5.
    const float xs[4] = {a->x, a->x + cw, a->x + a->w - cw, a->x + a->w};
    const float ys[4] = {a->y, a->y + ch, a->y + a->h - ch, a->y + a->h};
    const float us[4] = {l, l + cu, r - cu, r};
    const float vs[4] = {tv, tv + cv, b - cv, b};
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++) {
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            // An area smaller than two corners makes the middle part zero or negative; it is left
            // out.
            if (w <= 0 || h <= 0) continue;
            t->PositionRatioed(xs[col], ys[row], w, h);
            t->DrawPartWithColour(us[col], vs[row], us[col + 1], vs[row + 1], cr, cg, cb, ca);
        }
}

// The box uses the quarter of the picture from 0 to 0.5 both ways. RenderFrame takes the one
// beside it, so both share one texture.
void Tutorials::RenderBox(const Dimension* area, float alpha) {
    RenderTextureInPartsRatioed(picture, area, 0, 0, 0.5f, 0.5f, kCornerSize, kCornerSize, kCornerPart / 2,
                                kCornerPart / 2, 1, 1, 1, alpha);
}

void Tutorials::RenderTextInBox(const Dimension* area, const char* s, float alpha) {
    EngFont* font = game->GetFont();
    if (!font || !font->IsCreated() || !s || !s[0]) return;
    Vector2d old;
    font->GetScale(&old);
    EngFontPrepareForDrawing(1);
    // Leaves 5 free on each side and shrinks the text if it is still too wide. The text is centred
    // on the screen's middle at 320; area gives only its height and room.
    SetFontScale(s, area->w - 10);
    font->SetColour(1, 1, 1, alpha);
    font->DrawStringAlign(320.0f, area->y + area->h / 2, 1, 1, s, 0);
    EngFontRestoreAfterDrawing();
    font->SetScale(&old);
    font->SetMultilineYgap(0);
}

// The frame is drawn in table space before the cards, so they lie over it. Lighting and blending
// are put back afterwards for what is drawn next.
void Tutorials::RenderPreCards() {
    if (!on || state == TUT_STATE_ASSISTED || !frame_shown || !eng_main_device) return;
    eng_main_device->TurnOffLighting();
    eng_main_device->EnableBlendingType(0);
    eng_main_device->SetTransformMatrixIdentity();
    RenderFrame(&frame);
    eng_main_device->DisableBlending();
    eng_main_device->TurnOnLighting();
}

void Tutorials::RenderFrame(const Dimension* area) {
    if (!IsPictureLoaded()) return;
    throb += 4.0f * eng_main_frames_per_second;
    // Swings between 0 and 1, which makes the frame's alpha below move between 0.2 and 0.4.
    const float pulse = 0.5f + 0.5f * sinf(throb);
    picture->PositionPure(area);
    picture->SetTextureCoordinates(0.5f, 0, 1, 0.5f);
    picture->SetColour(0.7f, 0.7f, 0.7f, (pulse * 0.5f + 0.5f) * 0.4f);
    picture->DrawInPartsPure(0.508635f, 0.508635f, 0.041985f, 0.041985f, 1);
    picture->RestoreTexCoordinates();
    picture->RestoreColourAndAlpha();
}

void Tutorials::RenderPostCards() {
    if (!on || !eng_main_device) return;
    // Assisted play draws its own boxes and returns before the 2D set-up, which must be matched by
    // RestoreAfter2D at the end.
    if (state == TUT_STATE_ASSISTED) {
        if (game->GetTutPlay()) game->GetTutPlay()->Render();
        return;
    }
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(0);
    if (box_shown) RenderBox(&box, 1);
    for (int n = 0; n < button_count; n++) RenderBox(&button_areas[n], 1);
    EngFont* font = game->GetFont();
    if (font && font->IsCreated()) {
        Vector2d old;
        font->GetScale(&old);
        EngFontPrepareForDrawing(1);
        SetFontScale(nullptr, 0);
        font->SetColour(1, 1, 1, 1);
        if (box_shown) {
            float widest, used;
            int lines;
            char all;
            font->DrawMultilineText(box.x + margin_x, box.y + margin_y, box.w - 2 * margin_x, box.h - 2 * margin_y,
                                    0, 0, text, 1, 0, &widest, &used, &lines, &all);
        }
        for (int n = 0; n < button_count; n++)
            font->DrawStringAlign(button_areas[n].x + button_w / 2, button_areas[n].y + button_h / 2, 1, 1,
                                  button_labels[n], 0);
        EngFontRestoreAfterDrawing();
        font->SetScale(&old);
        font->SetMultilineYgap(0);
    }
    eng_main_device->RestoreAfter2D();
}

// Sums up what is drawn in one number, so that PictureChanged can tell whether a new picture is
// needed. Anything new that is drawn has to be added here, or a change in it goes unnoticed.
unsigned long long Tutorials::PictureKey() {
    unsigned long long key = 0;
    if (on) {
        key = EngHash64(&state, sizeof(state));
        key = EngHash64(&box_shown, sizeof(box_shown), key);
        key = EngHash64(&button_count, sizeof(button_count), key);
        key = EngHash64(&box, sizeof(box), key);
        // Hashed only up to its end, so leftovers of a longer earlier text do not count.
        key = EngHash64(text, strlen(text), key);
        key = EngHash64(button_areas, sizeof(button_areas), key);
        key = EngHash64(button_labels, sizeof(button_labels), key);
        key = EngHash64(&frame_shown, sizeof(frame_shown), key);
        key = EngHash64(&frame, sizeof(frame), key);
        if (state == TUT_STATE_ASSISTED && game->GetTutPlay()) key ^= game->GetTutPlay()->PictureKey();
        // 0 is kept for a tutorial that is off.
        if (!key) key = 1;
    }
    return key;
}

// Asking also stores the key, so a second call with nothing altered in between reports no change,
// apart from the throbbing frame.
char Tutorials::PictureChanged() {
    const unsigned long long key = PictureKey();
    const char changed = key != seen_picture;
    seen_picture = key;
    // The stages' frame throbs all the while it shows.
    return changed || (on && frame_shown && state != TUT_STATE_ASSISTED);
}

// 1e300 stands for no change due; only assisted play has changes that come by time alone.
double Tutorials::NextChangeDue() {
    if (!on || state != TUT_STATE_ASSISTED || !game->GetTutPlay()) return 1e300;
    return game->GetTutPlay()->NextChangeDue();
}

char Tutorials::Start() {
    DebugErrorAlt(__PRETTY_FUNCTION__, "No tutorials set for game %d", gen->GetCurrentGame());
    return 0;
}

void Tutorials::ApplyStage() {}

char Tutorials::GoToNextStage() {
    // With three stages, two presses move on to the second and third, the next one shows the
    // closing box, and the one after that gets 0 here, on which ButtonsCB ends the tutorial.
    if (stage_number >= stage_count) return 0;
    stage_number++;
    if (stage_number < stage_count) {
        ApplyStage();
        return 1;
    }
    frame_shown = 0;
    SetupBackBox("That's it.\n\nPress 'R' to bring up the rules screen for more detailed rules or if you wish to see "
                 "this again.",
                 2, 0, TUT_BOX_CENTRE, -1);
    return 1;
}

void Tutorials::SetupFrameFromCards(int, int, int) { frame_shown = 0; }

// Takes two opposite corners and stores position and size: 10, 20, 50, 80 becomes a frame at 10,
// 20 that is 40 wide and 60 high.
void Tutorials::SetupFramePure(char shown, float x1, float y1, float x2, float y2) {
    frame_shown = shown;
    frame = Dimension{x1, y1, x2 - x1, y2 - y1};
}

// A game's row can name its own video or that of another game that teaches it too. An unknown code
// or an empty entry gives null. The result is not a copy, and video_code holds on to it.
const char* Tutorials::VideoGameCodeFor(const char* code) {
    const GenGame* row = gen->full_games.Find(code);
    return row && row->video[0] ? row->video : nullptr;
}

// Goes from the game's code to the video's code, then to its row and its file; a failure at any
// step means no video. The file details found are not kept.
char Tutorials::HasVideo(const char* code) {
    const char* video = VideoGameCodeFor(code);
    const int row = video ? gen->GetFullListGameNumFromGameCode(video) : -1;
    VideoFileInfo info;
    return row >= 0 && game->GetAnimPlayer() &&
           game->GetAnimPlayer()->FindTutorialVideo(gen->GetFullListGameFilenameFromNum(row), &info);
}

char Tutorials::StartTutorialVideo(const char* code) {
    video_code = VideoGameCodeFor(code);
    if (!video_code) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    return VideoStartAnimPlayback(1);
}

// The video is found by the file stem of its row in the games table, which
// does not change with the language.
char Tutorials::VideoStartAnimPlayback(char answer) {
    if (answer != 1 || !video_code) return 0;
    const int row = gen->GetFullListGameNumFromGameCode(video_code);
    const char* stem = row >= 0 ? gen->GetFullListGameFilenameFromNum(row) : nullptr;
    VideoFileInfo info;
    // Members not filled in below reach the player as 0.
    memset(&info, 0, sizeof(info));
    if (stem) snprintf(info.name, sizeof(info.name), "%s", stem);
    info.dir_type = APL_DIR_TUTORIALS;
    snprintf(info.game_code, sizeof(info.game_code), "%s", video_code);
    if (stem && game->GetAnimPlayer()->PlaybackVideoFromFile(&info, APL_FROM_TUTORIAL_OFFER,
                                                             VideoSetupPlayerCB_Static, this))
        return 1;
    if (game->GetMWin()) game->GetMWin()->PopupMessage("Sorry", "Could not show tutorials.");
    return 0;
}

namespace {

// Tests the index against the current list first, so it returns null when no valid game is chosen.
const char* CurrentCode(GenClass* gen) {
    const int n = gen->GetCurrentGame();
    return n >= 0 && n < gen->GetNumCurrentGames() ? gen->GamesGetGameNameCode(n) : nullptr;
}

}  // namespace

// Returns 0 for no video, 1 for the game's own and 2 for one borrowed from another game.
int Tutorials::VideoDoesCurrentGameHaveTutorial() {
    const char* code = CurrentCode(gen);
    const char* video = VideoGameCodeFor(code);
    if (!video || !HasVideo(code)) return 0;
    return strcmp(video, code) == 0 ? 1 : 2;
}

// Meant only for a borrowed video; a missing one or the game's own is reported and gives -2.
// VideoShowVideo treats any negative result as failure.
int Tutorials::VideoGetVideoGameNumForCurrentGame() {
    const char* code = CurrentCode(gen);
    const char* video = VideoGameCodeFor(code);
    if (!video || strcmp(video, code) == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return -2;
    }
    return gen->GamesGetGameNumFromNameCode(video, 0);
}

// Plays the game's own video at once, but asks first when it belongs to another game, so that the
// player is not surprised by a different one.
void Tutorials::VideoShowVideo() {
    MWin* mwin = game->GetMWin();
    if (game->GetState() != GAME_STATE_MENUS || !game->IsToolkitOn() || game->CurrentScreen() != SCREEN_MAIN) {
        DebugPlainText("Not in main menu");
        return;
    }
    const char* code = CurrentCode(gen);
    const char* video = VideoGameCodeFor(code);
    if (!video) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    // Stored before the question, because the popup's answer comes back later with nothing but the
    // object pointer.
    video_code = video;
    if (strcmp(video, code) == 0) {
        VideoStartAnimPlayback(1);
        return;
    }
    const int row = VideoGetVideoGameNumForCurrentGame();
    if (row < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    char video_name[128], message[512];
    // Copied first, so the message does not depend on whether the second name lookup reuses the
    // first one's buffer.
    snprintf(video_name, sizeof(video_name), "%s", gen->GetGameDisplayName(row, 0));
    snprintf(message, sizeof(message), "The following tutorial for %s will also show you how to play %s.", video_name,
             gen->GetGameDisplayName(gen->GetCurrentGame(), 0));
    mwin->PopupOkCancel(nullptr, message, VideoStartAnimPlayback_Static, this);
}

// The popup takes a plain function, so the object travels as the last argument and must still
// exist when the answer comes.
void Tutorials::VideoStartAnimPlayback_Static(MWin*, char answer, void* tutorials) {
    static_cast<Tutorials*>(tutorials)->VideoStartAnimPlayback(answer);
}

void Tutorials::VideoSetupPlayerCB_Static(void* tutorials) { static_cast<Tutorials*>(tutorials)->VideoSetupPlayerCB(); }

void Tutorials::VideoSetupPlayerCB() {
    if (game->GetMWin() && game->GetMWin()->IsOn()) game->GetMWin()->GotoScreen(SCREEN_PLAYER);
}
