// Popups: one modal message box at a time over whatever screen is shown, an
// ordinary collection "MWIN_POPUP" created last so that it receives every
// press. Pressing a button closes the popup first and then calls the caller's
// result callback.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"

// Builds, shows and closes the toolkit's message boxes. PopupOpen runs three steps in order:
// PopupCreateCollection puts the other screens to sleep, PopupSetupDefaultButtons measures the
// texts and builds the window, and PopupCompleteSetup marks the popup as on; a failed build is
// taken back by PopupUndoOpening. A press travels from AnswerCallback to PopupAnswer, which closes
// the popup through PopupCloseCollection and then reports the result. The m_popup_next_ members
// hold settings for one popup and are cleared once used, so they must be set before it is opened.
const ColourRGBA good_col = {0.498f, 1.0f, 0.498f, 0.9f};
const ColourRGBA bad_col = {1.0f, 0.282f, 0.235f, 0.9f};

namespace {

const char kPopupPopupCollection[] = "MWIN_POPUP";
const char kPopupWindow[] = "MWIN_POPUP_WIN";
const char kTempWindow[] = "MWIN_POPUP_WIN_TEMP";
const char* const kButtonIDs[4] = {"OK", "CANCEL", "NO", "EXTRA"};
// Marks m_popup_saved_activate as holding no setting, which lets opening and closing notice when
// they are not paired.
const unsigned char kNothingSaved = 255;
const float kDarkenAlpha = 0.5f;
const double kNoticeFadeSeconds = 0.1;

const MWinPopupSizes kDefaultSizes = {50, 400, 60, 60, 30};

// Indices into the popup's button array and the next-popup texts.
enum { OK_BUTTON = 0, CANCEL_BUTTON = 1, NO_BUTTON = 2, EXTRA_BUTTON = 3 };

// The user pointer is the toolkit itself, handed over by PopupPlaceButtons, and result is the
// button's entry in kResults.
void AnswerCallback(MWin*, MWinButtonCallbackInfo*, int result, int, void* user) {
    static_cast<MWin*>(user)->PopupAnswer((char)result);
}

// The result each button answers.
const char kResults[4] = {MWIN_POPUP_OK, MWIN_POPUP_CANCEL, MWIN_POPUP_NO, MWIN_POPUP_EXTRA};

// A negative value leaves the setting alone; zero is a real value and is stored.
void StoreIfSet(float v, float* dst) {
    if (v >= 0) *dst = v;
}

// An empty id keeps the id already set, so callers can change some of the ids and leave the
// others.
void CopyID(const char* src, char* dst) {
    if (!MWinIsIDEmpty(src)) EngSafeStrcpy(dst, src, MWIN_ID_SIZE);
}

// The text of a language token, or null when languages or the token are
// missing.
const char* TokenIfExists(const char* token) {
    if (!EngLanguagesIsSetup() || EngLanguagesGetTokenNumForToken(token) < 0) return nullptr;
    return token;
}

// The buttons' texts, first and second kind (OK or Yes, Cancel or No), and
// the language tokens that give them.
const char* const kDefaultTexts[4][2] = {{"OK", "Yes"}, {"Cancel", "No"}, {"No", "No"}, {"Extra", "Extra"}};
// The extra button has no token, so without a text from the caller it falls back to its default.
const char* const kTokens[4][2] = {
    {"Popup_OK", "Popup_Yes"}, {"Popup_Cancel", "Popup_No"}, {"Popup_No", "Popup_No"}, {nullptr, nullptr}};

}  // namespace

void MWin::PopupInit() {
    m_popup_on = 0;
    m_popup_saved_activate = kNothingSaved;
    m_popup_menu_bar = kNothingSaved;
    std::strcpy(m_popup_back_skin, MWIN_TEXBUT_DEFAULT);
    std::strcpy(m_popup_title_skin, MWIN_TEXBUT_DEFAULT);
    std::strcpy(m_popup_title_font, MWIN_FONT_DEFAULT);
    std::strcpy(m_popup_control_skin, MWIN_TEXBUT_DEFAULT);
    std::strcpy(m_popup_control_font, MWIN_FONT_DEFAULT);
    m_popup_control_colour = {0, 0, 0, 1};
    m_popup_control_scale = {1, 1};
    m_popup_title_colour = {0, 0, 0, 1};
    m_popup_title_scale = {1, 1};
    // Both orientations start from the same sizes; they are kept apart because PopupSizes picks
    // the entry by the orientation at the time of the call.
    m_popup_sizes[0] = m_popup_sizes[1] = kDefaultSizes;
    m_popup_next_w = m_popup_next_h = 0;
    m_popup_next_colours = 0;
    m_popup_next_no_darken = 0;
    m_popup_title_align = MWIN_ALIGN_LEFT;
    std::memset(m_popup_next_texts, 0, sizeof(m_popup_next_texts));
    m_popup_cb = nullptr;
    m_popup_user = nullptr;
    m_popup_collection = nullptr;
    m_popup_window = nullptr;
    for (MWinButton*& b : m_popup_buttons) b = nullptr;
    m_popup_text_edit = nullptr;
    m_popup_script = nullptr;
    m_popup_panel = nullptr;
    m_popup_pick = nullptr;
}

MWinPopupSizes* MWin::PopupSizes() {
    return &m_popup_sizes[EngMainIsOrientationPortraitOrPortraitUpsideDown() ? 0 : 1];
}

// ---- opening ----

char MWin::PopupCreateCollection() {
    if (!m_on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "MWin is not on");
        return 0;
    }
    if (m_popup_on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Popup already on");
        return 0;
    }
    if (!m_desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No desktop");
        return 0;
    }
    for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext()) {
        // The active state is noted before Deactivate can change it. PopupCloseCollection and
        // PopupUndoOpening wake up just the collections and windows marked here.
        c->SetWasActiveBeforePopup(c->IsActive());
        for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext()) w->SetWasActiveBeforePopup(w->IsActive());
        c->Deactivate();
    }
    if (!m_popup_next_no_darken) m_desktop->SetDarken(1, kDarkenAlpha);
    // Cleared whether or not it was set, so the request holds for this popup only.
    m_popup_next_no_darken = 0;
    // Added after the loop above, so the popup's own collection is neither marked nor deactivated.
    m_popup_collection = m_desktop->AddCollection(kPopupPopupCollection);
    if (!m_popup_collection) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create new collection");
        // By now the other collections are asleep and the screen may be dark, so returning alone
        // would leave nothing active.
        PopupUndoOpening();
        return 0;
    }
    m_popup_collection->Activate();
    return 1;
}

void MWin::PopupSetupButton(MWinButton* b) {
    if (!b) return;
    b->SetFont(m_popup_control_font);
    b->SetTextColour(&m_popup_control_colour);
    b->SetTextScale(m_popup_control_scale.x, m_popup_control_scale.y);
}

// Measures a text as a popup control would show it, with a temporary window
// and control that are removed again.
char MWin::PopupMeasure(const char* text, float box_w, const ColourRGBA*, const Vector2d* scale, char multiline,
                        float* w, float* h) {
    *w = *h = 0;
    MWinWindowCreateInfo info;
    std::memset(&info, 0, sizeof(info));
    info.w = 640;
    info.h = 480;
    std::strcpy(info.back_skin_id, MWIN_TEXBUT_NONE);
    std::strcpy(info.title_skin_id, MWIN_TEXBUT_NONE);
    std::strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
    // The window is added to the popup's collection, so measuring works only between
    // PopupCreateCollection and the closing of the popup.
    MWinWindow* temp = m_popup_collection->AddWindow(kTempWindow, &info);
    if (!temp) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create temp popup window");
        return 0;
    }
    // box_w is the room in which a multiline text is wrapped.
    MWinButton* b = temp->AddButton("TEMP", MWIN_BUTTON_PUSH, m_popup_control_skin, "Temp", 0, 0, box_w, 480);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create temp button");
        m_popup_collection->RemoveWindow(temp);
        return 0;
    }
    PopupSetupButton(b);
    // Replaces the control scale just set by PopupSetupButton, since titles are measured here too,
    // at their own scale.
    b->SetTextScale(scale->x, scale->y);
    // A multiline text gives the width and height of the wrapped block. A single line gives its
    // width only, and the height stays 0.
    if (multiline) {
        b->SetMultilineText(text);
        b->CalcMultilineTextBoxSize(w, h);
    } else {
        b->SetText(text);
        b->UpdateTextFontColourAndScale();
        EngFont* font = b->GetTextFont();
        *w = font ? font->GetStringWidth(text) : 0.0f;
    }
    m_popup_collection->RemoveWindow(temp);
    return 1;
}

// The text button i shows (of kind k: 0 its first text, 1 its second) and
// the language token it follows (null for none).
const char* MWin::PopupButtonText(int i, int k, const char** token) {
    *token = nullptr;
    // The caller's text for this popup comes first, then the language token, then the built-in
    // English text. The token is given back only when the text came from it.
    if (m_popup_next_texts[i][0]) return m_popup_next_texts[i];
    if (kTokens[i][k] && TokenIfExists(kTokens[i][k])) {
        *token = kTokens[i][k];
        return EngLanguagesGetString(*token);
    }
    return kDefaultTexts[i][k];
}

// The buttons' width: the set width, or the width the longest label needs
// to be drawn at the popup's text size (all of the row's labels at one size,
// none made smaller to fit).
float MWin::PopupButtonWidth(const char kinds[4], const bool has[4]) {
    float bw = PopupSizes()->button_w;
    MWinLayoutSettings* ls = GetLayoutSettings(m_popup_collection->GetScreenLayout());
    if (!ls) return bw;
    // A button's text keeps a margin on each side: a part of its width and a fixed part.
    const float part = ls->F(MWIN_LS_TEXT_MARGIN_FRACTION), fixed = ls->F(MWIN_LS_TEXT_MARGIN);
    // At a half or more the two margins would take the whole width, and the divisor below would be
    // zero or negative.
    if (part >= 0.5f) return bw;
    for (int i = 0; i < 4; i++) {
        const char* token = nullptr;
        const char* text = has[i] ? PopupButtonText(i, kinds[i] == 2 ? 1 : 0, &token) : nullptr;
        float tw = 0, th = 0;
        // The room for the text is the button's width less its margins, solved here for the width.
        // A label 60 wide with a fixed margin of 5 and a part of 0.1 needs (60 + 10 + 1) / 0.8 =
        // 88.75, so 89.
        if (!text || !text[0] || !PopupMeasure(text, 640, nullptr, &m_popup_control_scale, 0, &tw, &th)) continue;
        // A unit to spare: the toolkit fits a text that fills its room exactly.
        bw = std::max(bw, std::ceil((tw + 2 * fixed + 1) / (1 - 2 * part)));
    }
    return bw;
}

// Kind 0 leaves a button out, 1 gives its first text and 2 its second. From left to right the row
// reads OK, No, Cancel, Extra, which is not the order of the arrays.
void MWin::PopupPlaceButtons(MWinWindow* win, char ok_kind, char cancel_kind, char no, char extra, float w,
                             float h, float bw) {
    const MWinPopupSizes* s = PopupSizes();
    const float bh = s->button_h, y = h - 10 - bh, mid = w / 2;
    const bool has[4] = {ok_kind > 0, cancel_kind > 0, no != 0, extra != 0};
    const int n = has[0] + has[1] + has[2] + has[3];
    const float centred = -1.0f;
    // A combination that none of the cases below handles, such as a single button, keeps -1 as its
    // x.
    float x[4] = {centred, centred, centred, centred};
    // Two buttons on each side of the middle, with gaps of 6. For w = 400 and bw = 60 they start
    // at 71, 137, 203 and 269.
    if (has[0] && has[1] && has[2] && has[3]) {
        x[OK_BUTTON] = mid - 9 - 2 * bw;
        x[NO_BUTTON] = mid - 3 - bw;
        x[CANCEL_BUTTON] = mid + 3;
        x[EXTRA_BUTTON] = mid + 9 + bw;
    } else if (has[0] && has[1] && has[2]) {
        // No sits in the middle and the others around the quarter points, unless that would bring
        // them closer than 6 to it. For w = 400 and bw = 60 this gives 70, 170 and 270; at w = 204
        // the quarter point would put OK at 21, so the gap wins and it goes to 6.
        x[NO_BUTTON] = mid - bw / 2;
        x[OK_BUTTON] = std::min(x[NO_BUTTON] - bw - 6, w / 4 - bw / 2);
        x[CANCEL_BUTTON] = std::max(x[NO_BUTTON] + bw + 6, 3 * w / 4 - bw / 2);
    } else if (has[0] && has[1]) {
        x[OK_BUTTON] = mid - 3 - bw;
        x[CANCEL_BUTTON] = mid + 3;
    }
    const char kinds[4] = {ok_kind, cancel_kind, 1, 1};
    for (int i = 0; i < 4; i++) {
        if (!has[i]) continue;
        const int k = kinds[i] == 2 ? 1 : 0;
        MWinButton* b = win->AddButton(kButtonIDs[i], MWIN_BUTTON_PUSH, m_popup_control_skin, kDefaultTexts[i][k],
                                       x[i], y, bw, bh);
        if (!b) continue;
        PopupSetupButton(b);
        b->SetCallback(AnswerCallback, kResults[i], 0, this, 0);
        const char* token = nullptr;
        const char* text = PopupButtonText(i, k, &token);
        // The button was created with its default text, so only a token or another text has to be
        // set. Comparing pointers is enough, as PopupButtonText returns the very entry of
        // kDefaultTexts when it falls back.
        if (token)
            b->SetTextLanguageToken(token);
        else if (text != kDefaultTexts[i][k])
            b->SetText(text);
        m_popup_buttons[i] = b;
    }
    // A question of two buttons (OK/Cancel, Yes/No) takes Return as its
    // first and Escape as its second.
    if (n <= 2 && has[0]) win->SetDefaultButton(m_popup_buttons[OK_BUTTON]);
    // Of three buttons Escape takes the second one only if it reads Cancel and not No. Three
    // buttons have no Return button, and four have neither key.
    if ((n <= 2 || (n == 3 && cancel_kind == 1)) && has[1]) win->SetEscapeButton(m_popup_buttons[CANCEL_BUTTON]);
    // A message with OK alone is closed by Escape as by Return.
    if (n == 1 && has[0]) win->SetEscapeButton(m_popup_buttons[OK_BUTTON]);
    // Cleared only now, because PopupButtonWidth and the loop above both read these texts.
    std::memset(m_popup_next_texts, 0, sizeof(m_popup_next_texts));
}

// Works in two halves: all texts are measured and the final size is settled first, then the
// window, message and buttons are made. extra_w and extra_h reserve room for content besides the
// message and buttons.
char MWin::PopupSetupDefaultButtons(const char* title, const char* message, char ok_kind, char cancel_kind, char no,
                                    char extra, float extra_w, float extra_h) {
    const MWinPopupSizes* s = PopupSizes();
    const char kinds[4] = {ok_kind, cancel_kind, 1, 1};
    const bool has[4] = {ok_kind > 0, cancel_kind > 0, no != 0, extra != 0};
    const float bw = PopupButtonWidth(kinds, has), bh = s->button_h;
    float box = std::min(640.0f, extra_w + s->min_box_w);
    // The upper limit is never below the starting width, even if the set sizes contradict each
    // other.
    float max_box = std::max(box, s->max_box_w);
    if (m_popup_next_w > 0) max_box = std::min(max_box, m_popup_next_w);

    // A title of 256 characters or more is left out together with its title bar, and the popup
    // opens without it.
    const bool titled = title && title[0] && std::strlen(title) < 256;
    if (titled) {
        float tw = 0, th = 0;
        if (!PopupMeasure(title, max_box - 60, nullptr, &m_popup_title_scale, 0, &tw, &th)) return 0;
        // A long title widens the box, but only up to the limit.
        box = std::max(box, std::min(max_box, extra_w + 40 + tw));
    }
    float msg_w = 0, msg_h = 0;
    const bool has_message = message && message[0];
    if (has_message) {
        if (!PopupMeasure(message, max_box - 60 - extra_w, nullptr, &m_popup_control_scale, 1, &msg_w, &msg_h))
            return 0;
        // A little more height than measured.
        msg_h += 3;
        if (msg_w > max_box) {
            DebugInfo("msg_w %.0f > max_box_w %.0f", msg_w, max_box);
            msg_w = max_box;
        }
        box = std::max(box, msg_w);
    }
    // Adds 20 on each side. With max_box = 400 and a title that has filled it, w becomes 440 and
    // is cut to 400: a message of 200 keeps its width, while one of 380 is narrowed to 360.
    float w = box + 40;
    if (w > max_box) {
        DebugInfo("box_w %.0f > max_box_w %0.f", w, max_box);
        // The message keeps its width unless it is what overflows the box.
        msg_w = std::min(msg_w, max_box - 40);
        w = max_box;
    }
    const int n = (ok_kind > 0) + (cancel_kind > 0) + (no != 0) + (extra != 0);
    // The button row may push the window past the limit, since the buttons must fit. Three buttons
    // of 60 need 180 + 12 for the gaps + 12 for the edges = 204.
    if (n > 0) w = std::max(w, n * bw + (n - 1) * 6 + 12);
    float h = has_message ? msg_h + 10 + extra_h : extra_h;
    float msg_top = 6;
    if (ok_kind > 0 || cancel_kind > 0 || no) {
        msg_top = 10;
        // Leaves 10 above and 10 below the row. A message 40 high with buttons of 30 gives h = 40
        // + 10 + 50 = 100: the message spans 10 to 50 and the buttons 60 to 90.
        h += bh + 20;
    }
    // A size set for this popup has the last word, over the measured size and over the width the
    // buttons ask for.
    if (m_popup_next_w > 0) w = m_popup_next_w;
    if (m_popup_next_h > 0) {
        h = m_popup_next_h;
        msg_h = std::min(msg_h, m_popup_next_h - 10);
    }
    // Used up here, so the next popup is measured again. The failed returns above leave this to
    // PopupUndoOpening.
    m_popup_next_w = m_popup_next_h = 0;

    MWinWindowCreateInfo info;
    // Fields not filled in below stay zero.
    std::memset(&info, 0, sizeof(info));
    info.type = MWIN_WINDOW_MODAL;
    info.x = info.y = MWIN_CENTRE;
    info.w = w;
    info.h = h;
    info.title_bar = titled;
    if (titled) EngSafeStrcpy(info.title, title, sizeof(info.title));
    std::strcpy(info.back_skin_id, m_popup_back_skin);
    std::strcpy(info.title_skin_id, m_popup_title_skin);
    std::strcpy(info.title_font_id, m_popup_title_font);
    m_popup_window = m_popup_collection->AddWindow(kPopupWindow, &info);
    if (!m_popup_window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create popup window");
        return 0;
    }
    if (titled) {
        m_popup_window->SetTitleTextColour(&m_popup_title_colour);
        m_popup_window->SetTitleTextScale(m_popup_title_scale.x, m_popup_title_scale.y);
        m_popup_window->SetTitleTextAlign(m_popup_title_align);
    }
    MWinButton* msg = nullptr;
    if (has_message) {
        msg = m_popup_window->AddButton("MSG", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, nullptr, -1, msg_top, msg_w + 20,
                                        msg_h);
        if (msg) {
            msg->SetMultilineText(message);
            PopupSetupButton(msg);
        }
    }
    // Positive picks good_col and negative bad_col. This must follow the normal colours, which
    // PopupSetupButton and the title setup would otherwise put back over it.
    if (m_popup_next_colours != 0) {
        const ColourRGBA& c = m_popup_next_colours > 0 ? good_col : bad_col;
        if (titled) m_popup_window->SetTitleTextColour(&c);
        if (msg) msg->SetTextColour(&c);
        m_popup_next_colours = 0;
    }
    // Goes last because the rows are placed from the final width and height.
    PopupPlaceButtons(m_popup_window, ok_kind, cancel_kind, no, extra, w, h, bw);
    return 1;
}

char MWin::PopupCompleteSetup(MWinPopupCallback cb, void* user) {
    if (m_popup_saved_activate != kNothingSaved)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error (mwp_save_mouse_over_collections)");
    // Kept until PopupCloseCollection restores it; the setting is off for as long as the popup is
    // up.
    m_popup_saved_activate = (unsigned char)m_settings.activate_collection_under_mouse;
    m_settings.activate_collection_under_mouse = 0;
    m_popup_cb = cb;
    m_popup_user = user;
    // Set only after the build has succeeded, so a popup that failed halfway never counts as on.
    m_popup_on = 1;
    // Sends the pointer position through the desktop again, as the controls under it have changed
    // without the mouse moving.
    ButtonsChanged();
    return 1;
}

// A popup whose build failed takes its opening back: the collection goes,
// the darkening ends and the screens that were active are active again.
void MWin::PopupUndoOpening() {
    if (m_desktop && m_popup_collection) {
        // The collection is looked up again and removed only if it is still the one this opening
        // made.
        MWinCollection* c = m_desktop->GetCollectionFromID(kPopupPopupCollection, 0);
        if (c == m_popup_collection) m_desktop->RemoveCollection(kPopupPopupCollection);
    }
    m_popup_collection = nullptr;
    m_popup_window = nullptr;
    for (MWinButton*& b : m_popup_buttons) b = nullptr;
    m_popup_text_edit = nullptr;
    m_popup_script = nullptr;
    m_popup_panel = nullptr;
    m_popup_pick = nullptr;
    if (m_desktop) {
        m_desktop->SetDarken(0, kDarkenAlpha);
        for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext()) {
            if (!c->GetWasActiveBeforePopup()) continue;
            c->Activate();
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                if (w->GetWasActiveBeforePopup()) w->Activate();
        }
    }
    // Whatever was asked for the failed popup must not turn up on the next one.
    std::memset(m_popup_next_texts, 0, sizeof(m_popup_next_texts));
    m_popup_next_w = m_popup_next_h = 0;
    m_popup_next_colours = 0;
}

char MWin::PopupOpen(const char* title, const char* message, char ok_kind, char cancel_kind, char no, char extra,
                     MWinPopupCallback cb, void* user) {
    CallGuard guard(this);
    // When the toolkit is off, has no desktop or already shows a popup, this refuses before
    // changing any screen, so a popup that is up stays up and needs no undoing.
    if (!PopupCreateCollection()) return 0;
    if (!PopupSetupDefaultButtons(title, message, ok_kind, cancel_kind, no, extra, 0, 0)) {
        PopupUndoOpening();
        return 0;
    }
    return PopupCompleteSetup(cb, user);
}

char MWin::PopupMessage(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    return PopupOpen(title, message, 1, 0, 0, 0, cb, user);
}

char MWin::PopupOkCancel(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    return PopupOpen(title, message, 1, 1, 0, 0, cb, user);
}

void MWin::LinksAskOkCancel(const ENG_CHAR* text, EngLinksAnswer answered) {
    // Kept in a member because the callback below is a plain function and can capture nothing.
    m_links_answer = answered;
    PopupOkCancel(nullptr, text, [](MWin* mwin, char answer, void*) {
        const EngLinksAnswer links_answer = mwin->m_links_answer;
        // Emptied before the call, so that the answer function can ask another question without
        // its entry being wiped afterwards.
        mwin->m_links_answer = nullptr;
        if (links_answer) links_answer(mwin, answer);
    }, nullptr);
}

char MWin::PopupYesNo(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    return PopupOpen(title, message, 2, 2, 0, 0, cb, user);
}

char MWin::PopupYesNoCancel(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    // The first button reads Yes and the second Cancel, with No between them on screen.
    return PopupOpen(title, message, 2, 1, 1, 0, cb, user);
}

char MWin::PopupYesNoCancelExtra(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    return PopupOpen(title, message, 2, 1, 1, 1, cb, user);
}

char MWin::PopupErrorMessage(const char* title, const char* message, MWinPopupCallback cb, void* user) {
    if (MWinIsIDEmpty(title)) title = EngLanguagesGetStringIfExists("Common_Error", "Error");
    // Must come before PopupOpen, which uses the colours up while building.
    PopupSetErrorColoursForNextPopup();
    return PopupOpen(title, message, 1, 0, 0, 0, cb, user);
}

// Has no buttons and no callback, so it stays until the code that opened it calls PopupTurnOff or
// something else closes it.
char MWin::PopupNotice(const char* title, const char* message) {
    return PopupOpen(title, message, 0, 0, 0, 0, nullptr, nullptr);
}

// Renders directly, so a notice becomes visible although the caller has not returned to the main
// loop.
void MWin::PopupNoticeFrames(int frames) {
    for (int i = 0; i < frames; i++) EngMiscRenderAndSwapBuffers(1, 0);
}

char MWin::PopupNoticeShowItAndRemoveIt(const char* title, const char* message) {
    if (!PopupNotice(title, message)) return 0;
    PopupNoticeFrames(2);
    // No frame is rendered after this here, so the notice drawn by the two frames stays in view
    // until the next render.
    PopupTurnOff();
    return 1;
}

char MWin::PopupNoticeWhileRequestWaits(const char* title, const char* message) {
    if (!PopupNoticeShowItAndRemoveIt(title, message)) return 0;
    if (eng_main_window) eng_main_window->DropInputMadeDuringWait();
    return 1;
}

char MWin::PopupNoticeForTime(const char* title, const char* message, double seconds, char fade) {
    // A popup that is already up is closed to make room, and its callback is not called.
    PopupTurnOff();
    // The two fades take 0.1 seconds each, so a shorter notice has no time for them and is simply
    // shown.
    const bool fading = fade && seconds > 0.2;
    // The darkening is not part of the fade and would appear and vanish at once.
    if (fading) PopupDontLetNextPopupDarkenScreen();
    if (!PopupNotice(title, message)) return 0;
    if (!fading) {
        PopupNoticeFrames(2);
        EngMiscSleepWithHang(seconds);
    } else {
        auto fade_over = [this](bool in) {
            const double start = EngMainUpdateCurrentTime();
            for (;;) {
                const double remaining = kNoticeFadeSeconds - (EngMainUpdateCurrentTime() - start);
                float a = (float)(1.0 - remaining / kNoticeFadeSeconds);
                // A slow frame can run past the end of the fade, which would put the value above
                // 1.
                a = std::max(0.0f, std::min(1.0f, a));
                PopupSetTransparency(in ? a : 1.0f - a);
                PopupNoticeFrames(1);
                // Tested after drawing, so the last frame always shows the full end value.
                if (remaining <= 0) break;
            }
        };
        fade_over(true);
        // The fades count towards the time: for 1 second it is 0.1 in, 0.8 still and 0.1 out.
        EngMiscSleepWithHang(seconds - 0.2);
        fade_over(false);
    }
    PopupTurnOff();
    if (eng_main_program) eng_main_program->EventDrivenLoopDoTimerActionOnNextTick();
    return 1;
}

// ---- closing ----

char MWin::PopupCloseCollection() {
    if (!m_desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No desktop");
        return 0;
    }
    CallGuard guard(this);
    // The lookup lets closing go on when the collection has already been removed.
    if (m_desktop->GetCollectionFromID(kPopupPopupCollection, 0)) m_desktop->RemoveCollection(kPopupPopupCollection);
    m_popup_collection = nullptr;
    m_popup_window = nullptr;
    for (MWinButton*& b : m_popup_buttons) b = nullptr;
    m_popup_text_edit = nullptr;
    m_popup_script = nullptr;
    m_popup_panel = nullptr;
    m_popup_pick = nullptr;
    m_desktop->SetDarken(0, kDarkenAlpha);
    if (m_popup_saved_activate == kNothingSaved)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error (mwp_save_mouse_over_collections)");
    else
        m_settings.activate_collection_under_mouse = (char)m_popup_saved_activate;
    m_popup_saved_activate = kNothingSaved;
    // Cleared before the screens wake up and before PopupAnswer calls back, so new code may open a
    // popup again.
    m_popup_on = 0;
    for (MWinCollection* c = m_desktop->GetFirstCollection(); c; c = c->GetNext()) {
        if (c->GetWasActiveBeforePopup()) {
            c->Activate();
            for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext())
                if (w->GetWasActiveBeforePopup()) w->Activate();
        }
        // The marks are cleared on all collections and windows, active or not, so that none is
        // left over from this popup.
        c->SetWasActiveBeforePopup(0);
        for (MWinWindow* w = c->GetFirstWindow(); w; w = w->GetNext()) w->SetWasActiveBeforePopup(0);
    }
    m_popup_user = nullptr;
    RenderNeeded();
    return 1;
}

// Returns 0 when no popup was up, so calling it without checking first does no harm.
char MWin::PopupTurnOff() {
    if (!m_popup_on) return 0;
    PopupCloseCollection();
    return 1;
}

void MWin::PopupAnswer(char result) {
    // Both are copied first, as closing clears m_popup_user and a popup opened from the callback
    // would overwrite the two members. Calling after the close is what lets the callback open the
    // next popup.
    MWinPopupCallback cb = m_popup_cb;
    void* user = m_popup_user;
    m_popup_cb = nullptr;
    if (PopupCloseCollection() && cb) cb(this, result, user);
}

// Null also when the popup is up but was opened without that button.
MWinButton* MWin::PopupGetButton(int result) {
    if (!m_popup_on) return nullptr;
    for (int i = 0; i < 4; i++)
        if (kResults[i] == result) return m_popup_buttons[i];
    return nullptr;
}

MWinWindow* MWin::PopupGetWindow() {
    if (!m_popup_on || !m_desktop) return nullptr;
    // Looked up by id each time, so the result follows what the desktop really holds.
    MWinCollection* c = m_desktop->GetCollectionFromID(kPopupPopupCollection, 0);
    return c ? c->GetFirstWindow() : nullptr;
}

void MWin::PopupSetTransparency(float alpha) {
    MWinWindow* w = PopupGetWindow();
    if (!w) return;
    w->SetTransparency(alpha);
    // The window's transparency is not relied on for its controls, so each gets the same value.
    for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext()) b->SetTransparency(alpha);
}

void MWin::PopupSetWindowYPos(float y) {
    MWinWindow* w = PopupGetWindow();
    // The x position is passed back unchanged.
    if (w) w->SetPos(w->GetArea()->x, y);
}

// ---- settings ----

void MWin::PopupSetupTexturesAndFonts(const char* back_skin, const char* title_skin, const char* title_font,
                                      const char* control_skin, const char* control_font, const float v[12],
                                      int align) {
    // The ids are set first, then v may change the control colour and scale (0 to 5) and the title
    // colour and scale (6 to 11). A null v or an align of -1 leaves those settings as they are.
    PopupSetupTexturesAndFonts(back_skin, title_skin, title_font, control_skin, control_font);
    if (v) {
        // Colours come red, blue, green, alpha.
        StoreIfSet(v[0], &m_popup_control_colour.r);
        StoreIfSet(v[1], &m_popup_control_colour.b);
        StoreIfSet(v[2], &m_popup_control_colour.g);
        StoreIfSet(v[3], &m_popup_control_colour.a);
        StoreIfSet(v[4], &m_popup_control_scale.x);
        StoreIfSet(v[5], &m_popup_control_scale.y);
        StoreIfSet(v[6], &m_popup_title_colour.r);
        StoreIfSet(v[7], &m_popup_title_colour.b);
        StoreIfSet(v[8], &m_popup_title_colour.g);
        StoreIfSet(v[9], &m_popup_title_colour.a);
        StoreIfSet(v[10], &m_popup_title_scale.x);
        StoreIfSet(v[11], &m_popup_title_scale.y);
    }
    if (align != -1) m_popup_title_align = (MWinTextAlign)align;
}

void MWin::PopupSetupTexturesAndFonts(const char* back_skin, const char* title_skin, const char* title_font,
                                      const char* control_skin, const char* control_font) {
    CopyID(back_skin, m_popup_back_skin);
    CopyID(title_skin, m_popup_title_skin);
    CopyID(title_font, m_popup_title_font);
    CopyID(control_skin, m_popup_control_skin);
    CopyID(control_font, m_popup_control_font);
}

void MWin::PopupSetupTexturesAndFonts(const char* back_skin, const char* skin, const char* font) {
    // The title and the controls share one skin and one font.
    PopupSetupTexturesAndFonts(back_skin, skin, font, skin, font);
}

// Sets both orientations alike. A value above 0 is taken, -2 restores the default, and anything
// else, such as -1 or 0, keeps the current size.
void MWin::PopupSetupButtonSizes(float min_w, float max_w, float button_w, float button_h) {
    for (MWinPopupSizes& s : m_popup_sizes) {
        const float values[4] = {min_w, max_w, button_w, button_h};
        float* fields[4] = {&s.min_box_w, &s.max_box_w, &s.button_w, &s.button_h};
        // The button width goes back to the entry's own std_button_w, which can differ between the
        // orientations; the other three go back to kDefaultSizes.
        const float defaults[4] = {kDefaultSizes.min_box_w, kDefaultSizes.max_box_w, s.std_button_w,
                                   kDefaultSizes.button_h};
        for (int i = 0; i < 4; i++) {
            if (values[i] > 0)
                *fields[i] = values[i];
            else if (values[i] == -2)
                *fields[i] = defaults[i];
        }
    }
}

void MWin::PopupSetupButtonWidths(float button_w) { PopupSetupButtonSizes(-1, -1, button_w, -1); }

// A width or height of 0 leaves that side to be measured, so one can be fixed without the other.
void MWin::PopupSetSizeOfBoxForNextPopup(float w, float h) {
    m_popup_next_w = w;
    m_popup_next_h = h;
}

void MWin::PopupChangeButtonTextsForNextPopup(const char* ok, const char* no, const char* cancel,
                                              const char* extra) {
    // The parameters come as ok, no, cancel, but the array follows the button indices, where
    // Cancel stands before No.
    const char* texts[4] = {ok, cancel, no, extra};
    // A null text empties its entry, which brings back the token or default text; longer texts are
    // limited to the 64 bytes of an entry.
    for (int i = 0; i < 4; i++) EngSafeStrcpy(m_popup_next_texts[i], texts[i] ? texts[i] : "", 64);
}

void MWin::PopupChangeButtonTextsForNextPopup(const char* ok, const char* cancel) {
    PopupChangeButtonTextsForNextPopup(ok, nullptr, cancel, nullptr);
}

void MWin::PopupChangeButtonTextsForNextPopup(const char* ok, const char* no, const char* cancel) {
    PopupChangeButtonTextsForNextPopup(ok, no, cancel, nullptr);
}
