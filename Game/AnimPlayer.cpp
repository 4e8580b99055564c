// Playing a loaded recording: starting, the per-frame step with delays and
// speeds, the events' effects on the rules engine, captions, restarts and
// jumps.
#include "Game/AnimPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Game/AnimPlayerPositions.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Score.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

// Pauses longer than this (hundredths) are shortened after the first events.
const int kLongDelay = 60;
// Longer pauses count as 300, so a shortened pause is at most 60 + 240 / 3 = 140 hundredths before
// the speed is applied.
const int kLongDelayCap = 300;
// Event indexes start at 0, so events 0 to 10 keep their recorded pauses in full.
const long kFirstShortenedEvent = 11;
const double kRestartDelay = 3.0;
// Seconds of real time that one jump may take, measured with the steady clock because the jump
// itself pushes the engine clock forward.
const double kJumpTimeLimit = 15.0;
const double kCaptionTime = 5.0;

}  // namespace

AnimPlayer::AnimPlayer(Game* game_p) : game(game_p), gen(game_p ? game_p->GetGen() : nullptr) {
    if (!game) DebugErrorAlt(__PRETTY_FUNCTION__, "No game_p.");
    EngDeviceSetViewportStructToSize(&viewport, 0, 0, 640, 480);
}

// Starts the loaded recording but deals nothing itself: the current solitaire and its deal must
// already match the recording, so PlaybackVideoFromFile calls NewGameFromSeed first. A finished
// playback may be started again, a running one is refused. The unnamed second argument has no
// effect.
char AnimPlayer::Play(EngUInt32 seed, char, char cancel_animation) {
    const AnimPlayerRecording* header = Header();
    if (!header) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Nothing recorded.");
        return 0;
    }
    if (play_state == APL_PLAYING) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already playing.");
        return 0;
    }
    const char* current = gen->GamesGetGameNameCode(gen->GetCurrentGame());
    if (!current || strcmp(current, header->GameCode()) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not correct m_game_p-> [%s not %s]", header->GameCode(),
                      current ? current : "");
        return 0;
    }
    const EngUInt32 dealt = gen->gen_current.vars.deal_num;
    if (seed != header->Seed() || seed != dealt) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not correct seed. [%lu, %lu, %lu]", (unsigned long)seed,
                      (unsigned long)header->Seed(), (unsigned long)dealt);
        return 0;
    }
    play_state = APL_PLAYING;
    paused = 0;
    last_event_time = eng_main_current_time;
    played_time = 0;
    restart_time = 0;
    // Holds the index of the last event played; DoTick takes the one after it, so -1 leads to
    // event 0.
    current_event = -1;
    caption[0] = 0;
    caption_end_time = 0;
    caption_alpha = 0;
    if (game->GetTutorials()) game->GetTutorials()->CreateGraphics();
    if (cancel_animation && game->GetAnim()) game->GetAnim()->RunToEnd();
    return 1;
}

void AnimPlayer::Exit() {
    finish_cb = nullptr;
    finish_context = nullptr;
    play_state = APL_IDLE;
    Free();
}

// Keeps the recording and its events loaded, so Play can start them again. A finished playback
// also counts as something to stop.
char AnimPlayer::Stop() {
    if (play_state == APL_IDLE) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Not playing");
        return 0;
    }
    play_state = APL_IDLE;
    return 1;
}

char AnimPlayer::PlaybackPlayOrPause() {
    if (play_state == APL_IDLE) return 0;
    paused = paused ? 0 : 1;
    return 1;
}

// A negative speed falls back to 2, while 0 becomes 1 and anything above max_speed becomes
// max_speed. The caller gets the speed really set: from speed 1, a step of -1 asks for 0 and stays
// at 1.
int AnimPlayer::SetPlaybackSpeed(int s) {
    if (s < 0) s = 2;
    speed = s < 1 ? 1 : s > max_speed ? max_speed : s;
    if (set_up) ApplyAnimationSpeed();
    return speed;
}

// The card animations run at the player's default speed, faster at the
// highest playback speed.
void AnimPlayer::ApplyAnimationSpeed() {
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) return;
    user->SetDefaultAnimationSpeed();
    animation_speed = user->info.animation_speed * (speed == 4 ? 1.5f : 1.0f);
    // Cards is given the address of the member, not the player's own setting; RestoreSavedOptions
    // registers the player's variable again when the playback ends.
    if (game->GetCards()) game->GetCards()->AnimRegisterOverallSpeedVariable(&animation_speed);
}

int AnimPlayer::PlayingBackFromWhere(char complain) {
    if (play_state == APL_IDLE) {
        if (complain) DebugNoteAlt(2, __PRETTY_FUNCTION__, "Not playing");
        return 0;
    }
    if (!set_up) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Not setup for playback");
        return 0;
    }
    if (from_where == APL_FROM_NONE) DebugNoteAlt(2, __PRETTY_FUNCTION__, "From where not set");
    return from_where;
}

const char* AnimPlayer::GetGameCodeOfCurrentRecording() {
    const AnimPlayerRecording* header = Header();
    if (!header) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "No recording");
        return nullptr;
    }
    return header->GameCode();
}

// Returns 0 when nothing is loaded, which a caller cannot tell from a recorded seed of 0.
EngUInt32 AnimPlayer::GetSeedOfCurrentRecording() {
    const AnimPlayerRecording* header = Header();
    if (!header) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "No recording");
        return 0;
    }
    return header->Seed();
}

long AnimPlayer::GetNumStates() {
    if (!recording.HasData()) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "No states");
        return 0;
    }
    return (long)events.size();
}

// The complain flag silences only the message for an index out of range; a missing recording is
// logged either way.
const EngUInt8* AnimPlayer::GetRecState(long n, char complain) {
    if (!recording.HasData()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No recording");
        return nullptr;
    }
    if (n < 0 || n >= (long)events.size()) {
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "Bad state num %ld", n);
        return nullptr;
    }
    return events[n].data();
}

const EngUInt8* AnimPlayer::GetRecStateData(long n) {
    const EngUInt8* event = GetRecState(n, 1);
    if (!event) return nullptr;
    const int type = event[0];
    // The type can index the size table unchecked because ParseEvents refuses larger types before
    // Load keeps any event.
    if (apl_sizes[type] == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data for type %d", type);
        return nullptr;
    }
    if (events[n].size() != (size_t)(ANIM_PLAYER_EVENT_HEAD_SIZE + apl_sizes[type])) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal error in data");
        return nullptr;
    }
    return event + ANIM_PLAYER_EVENT_HEAD_SIZE;
}

// The time shown is the sum of the recorded delays, handed on in tenths of a second: 12.34 seconds
// become 123. The text is copied into a member, so the result holds until the next call.
const char* AnimPlayer::GetTimeStr() {
    if (play_state == APL_IDLE || !game->GetGameTime()) return "";
    const char* s = game->GetGameTime()->GetTimeString((EngUInt32)(played_time * 10.0), 0);
    snprintf(time_text, sizeof(time_text), "%s", s ? s : "");
    return time_text;
}

float AnimPlayer::CaptionTime(int s) { return (float)kCaptionTime * (s == 3 ? 0.85f : s >= 4 ? 0.75f : 1.0f); }

int AnimPlayer::WaitFor(long i, int delay, int s) {
    int d = delay;
    // From event 11 on, only a third of the part above 60 is kept: a delay of 150 becomes 60 + 90
    // / 3 = 90, which then waits 90, 60 or 30 hundredths at speeds 1, 2 and 3, and nothing at
    // speed 4.
    if (i >= kFirstShortenedEvent && d > kLongDelay) d = kLongDelay + ((d < kLongDelayCap ? d : kLongDelayCap) - kLongDelay) / 3;
    switch (s) {
    case 1: return d;
    case 2: return 2 * d / 3;
    case 3: return d / 3;
    default: return 0;
    }
}

// Fades the caption in, holds it, then fades it out. Tick calls this before it looks at the play
// state, so a caption goes on changing while the playback is paused or finished.
void AnimPlayer::TickCaption() {
    if (!caption[0]) return;
    const double now = eng_main_current_time;
    // The variable is used as the length of a frame in seconds, as in RestartPlaybackAtAnimNumber,
    // so a full fade takes half a second.
    const float step = 2.0f * eng_main_frames_per_second;
    // An end time of 0 marks a new caption; its clock starts at the first tick that sees it, with
    // the speed set at that moment.
    if (caption_end_time == 0) caption_end_time = now + CaptionTime(speed);
    if (now < caption_end_time) {
        caption_alpha = caption_alpha + step > 1.0f ? 1.0f : caption_alpha + step;
        return;
    }
    caption_alpha -= step;
    if (caption_alpha > 0) return;
    caption_alpha = 0;
    caption[0] = 0;
    // While the recording still plays, the graphics are kept for later captions.
    if (play_state != APL_PLAYING && game->GetTutorials()) game->GetTutorials()->DestroyGraphicsUnlessUsed();
}

// Returns 0 when nothing is loaded, the playback is paused or there is nothing to do, 1 while it
// goes on, and 2 on the tick that reaches the end.
char AnimPlayer::Tick(char honour_delays) {
    if (!recording.HasData()) return 0;
    TickCaption();
    if (play_state == APL_PLAYING) {
        if (paused) return 0;
        char result = 1;
        // At speed 4 two events may be played in one tick; the second is skipped when the first
        // call ends the playback.
        for (int step = 0; step < (speed >= 4 ? 2 : 1) && result == 1; step++) result = DoTick(honour_delays);
        return result;
    }
    // The callback stays registered, so it runs on every tick outside of playing until Exit,
    // EndVideoPlayback or a new SetOnPlaybackFinishedCB changes it. It also takes precedence over
    // looping.
    if (finish_cb) {
        finish_cb(finish_context);
        return 1;
    }
    if (loop && play_state == APL_FINISHED) {
        if (eng_main_current_time > restart_time) {
            RestartPlayback();
            return 1;
        }
        return 1;
    }
    return 0;
}

void AnimPlayer::Finish() {
    restart_time = eng_main_current_time + kRestartDelay;
    play_state = APL_FINISHED;
}

// Plays at most one event, the one after current_event, once its delay has passed and the card
// animations allow it. The playback ends when the events run out or the game is over, but not
// before running animations are done.
char AnimPlayer::DoTick(char honour_delays) {
    const long i = current_event + 1;
    if (i >= (long)events.size() || gen->gen_current.game_over) {
        if (gen->AnimIsOn()) return 1;
        if (gen->gen_current.game_over) DebugNoteAlt(2, __PRETTY_FUNCTION__, "AnimPlayer::DoTick: Game is over");
        // If a caption is still visible the graphics are left alone here, and TickCaption releases
        // them after the fade.
        if (!caption[0] && game->GetTutorials()) game->GetTutorials()->DestroyGraphicsUnlessUsed();
        Finish();
        return 2;
    }
    const EngUInt8* event = GetRecState(i, 1);
    if (!event) {
        Finish();
        return 0;
    }
    const int type = event[0];
    // Markers, pointer moves and captions may run while cards are moving; presses, selections and
    // a new deal wait until the animation has ended.
    if (gen->AnimIsOn() && type != APL_MARKER && type != APL_MOUSE_MOVE && type != APL_TEXT) return 1;
    const int delay = AplGet16(event + 2);
    if (honour_delays) {
        const long elapsed = (long)((eng_main_current_time - last_event_time) * 100.0);
        if (elapsed < WaitFor(i, delay, speed)) return 1;
    }
    PlayEvent(i, event);
    // Must follow PlayEvent: the mouse handlers take current_event + 1 as the index of the event
    // being played.
    current_event = i;
    // Adds the recorded delay, not the shortened wait, so the shown time follows the recording at
    // any playback speed.
    played_time += delay / 100.0;
    last_event_time = eng_main_current_time;
    return 1;
}

void AnimPlayer::PlayEvent(long i, const EngUInt8* event) {
    const EngUInt8* data = event + ANIM_PLAYER_EVENT_HEAD_SIZE;
    switch (event[0]) {
    case APL_START:
        gen->NewGameFromSeed(Header()->Seed(), 1);
        if (game->GetGameTime()) game->GetGameTime()->ResetForNewGame();
        if (game->GetScore()) game->GetScore()->ResetForNewGame();
        UpdateTitleButtonText();
        break;
    case APL_MARKER: break;
    case APL_MOUSE_MOVE: PlayMouseMove(AnimPlayerMousePos::FromBytes(data)); break;
    case APL_MOUSE_PRESS: PlayMousePress(data); break;
    case APL_SELECTION: break;
    case APL_TEXT: {
        // The text field has a fixed size and may fill it without a terminator, hence the extra
        // byte.
        char token[ANIM_PLAYER_TEXT_SIZE + 1];
        memcpy(token, data, ANIM_PLAYER_TEXT_SIZE);
        token[ANIM_PLAYER_TEXT_SIZE] = 0;
        PlayCaption(token);
        break;
    }
    default: DebugNoteAlt(2, __PRETTY_FUNCTION__, "Unknown type %d", event[0]); break;
    }
    (void)i;
}

void AnimPlayer::PlayMouseMove(const AnimPlayerMousePos& pos) {
    float x, y;
    AnimPlayerPositions positions(gen);
    // When the position cannot be resolved the pointer stays where it was.
    if (!positions.Resolve(pos, 1, current_event + 1, (long)events.size(), Header()->GameCode(), &x, &y)) return;
    gen->cursor_table_x = x;
    gen->cursor_table_y = y;
    gen->DoMoveMouse(0);
}

void AnimPlayer::PlayMousePress(const EngUInt8* data) {
    const AnimPlayerMousePress press = AnimPlayerMousePress::FromBytes(data);
    // The flag to keep the cursor counts only for a release; a press always tries to move the
    // pointer to its recorded position first.
    if (press.pressed || !press.keep_cursor) {
        float x, y;
        AnimPlayerPositions positions(gen);
        if (positions.Resolve(press.pos, 0, current_event + 1, (long)events.size(), Header()->GameCode(), &x, &y)) {
            gen->cursor_table_x = x;
            gen->cursor_table_y = y;
            gen->DoMoveMouse(0);
        }
    }
    Cards* cards = gen->GetCards();
    // The recorded place and card are set after the pointer move, so they are the ones in force
    // when MouseButtonPressed runs.
    gen->selected_place = press.place;
    gen->selected_card_index = press.card_index;
    // The grab point is stored in percent of the card size, so it fits any card set: 50 on a card
    // 80 wide gives 40.
    gen->grab_x = press.grab_x * (cards ? cards->card_w : 0.0f) / 100.0f;
    gen->grab_y = press.grab_y * (cards ? cards->card_h : 0.0f) / 100.0f;
    gen->MouseButtonPressed((char)press.button, (char)press.pressed, (char)press.third, (char)press.fourth, 0,
                            const_cast<EngUInt8*>(data));
}

// An empty token removes the caption at once, even during a jump. A token without a text leaves
// the caption already shown.
void AnimPlayer::PlayCaption(const char* token) {
    if (!token[0]) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "No text");
        caption[0] = 0;
        return;
    }
    // Jumps run through events far too fast to read, so their captions are not shown.
    if (traversing) return;
    const char* text = EngLangTokenExists(token) ? EngLanguagesGetString(token) : nullptr;
    if (!text || !text[0]) return;
    snprintf(caption, sizeof(caption), "%s", text);
    caption_end_time = 0;
    caption_alpha = 0;
    DebugInfo("Rec> [%s]", caption);
}

void AnimPlayer::RestartPlayback() {
    // Has to be cleared before the first tick, or DoTick would take the game as over and finish
    // again without playing an event.
    gen->gen_current.game_over = 0;
    if (play_state != APL_IDLE) Stop();
    const AnimPlayerRecording* header = Header();
    Play(header ? header->Seed() : 0, 0, 1);
    Tick(1);
    // Sets the same speed again so that the card animation speed is registered anew when a
    // playback is set up.
    SetPlaybackSpeed(speed);
}

// Reaches event n by replaying from the start, since the table's state comes only from playing the
// events in order. At top speed WaitFor returns 0 and a tick may play two events, so the jump can
// end one event past n. With n = -1 it is just a restart.
void AnimPlayer::RestartPlaybackAtAnimNumber(long n) {
    const int kept = speed;
    speed = max_speed;
    RestartPlayback();
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (current_event < n && play_state == APL_PLAYING && seconds() < kJumpTimeLimit) {
        // The engine clock is moved on by hand, one frame a round or 1/70 second if the frame
        // length is not set, because no real frames pass inside this loop.
        eng_main_current_time += eng_main_frames_per_second > 0 ? eng_main_frames_per_second : 1.0 / 70.0;
        gen->Tick();
        // Card moves are finished at once; DoTick would otherwise hold back the next press until
        // they had run.
        if (game->GetAnim()) game->GetAnim()->RunToEnd();
    }
    SetPlaybackSpeed(kept);
    if (current_event < n) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get to anim num %ld", n);
}

// Steps 1 to 3 jump 100, 1000 or 10000 events, negative ones backwards, and 4 goes to the end.
// Other values change nothing but still return 1.
char AnimPlayer::PlaybackRewindOrForward(int step) {
    if (play_state == APL_IDLE || traversing) return 0;
    static const long kSteps[] = {100, 1000, 10000};
    const long last = (long)events.size() - 1;
    traversing = 1;
    if (step >= -3 && step <= -1) {
        const long back = kSteps[-step - 1];
        // With event 250 played, step -1 goes to 150; with event 50 played there are not 100 to go
        // back, so the playback starts over.
        RestartPlaybackAtAnimNumber(current_event >= back ? current_event - back : -1);
    } else if (step >= 1 && step <= 3) {
        const long ahead = kSteps[step - 1];
        // With 1000 events and 950 as the current one, only 49 remain, so step 1 goes to the last
        // event, 999.
        RestartPlaybackAtAnimNumber(last - current_event >= ahead ? current_event + ahead : last);
    } else if (step == 4) {
        RestartPlaybackAtAnimNumber(last);
    }
    traversing = 0;
    return 1;
}
