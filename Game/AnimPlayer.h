// The replay player: reads a recorded game, deals the same solitaire from
// the recorded seed and feeds the recorded pointer moves and presses into the
// rules engine with their delays, with captions, an optional pointer picture,
// speeds, pause, loop, restart and jumps. One per Game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngContainers.h"
#include "Engine/Render/EngDevice.h"
#include "Game/AnimPlayerTypes.h"
#include "Game/UserClass.h"

class Game;
class GenClass;
class MWinButton;

// Where recordings lie: the program's tutorials and samples, or the player's
// own in the documents folder.
enum AnimPlayerDirType { APL_DIR_TUTORIALS = 0, APL_DIR_SAMPLES = 1, APL_DIR_USER = 2 };

// Who started a playback.
enum AnimPlayerFromWhere {
    APL_FROM_NONE = 0,
    APL_FROM_VIDEOS = 1,
    APL_FROM_TUTORIAL_OFFER = 2,
    APL_FROM_GAME_INFO = 3,
    APL_FROM_OTHER = 4,
};

enum { APL_IDLE = 0, APL_PLAYING = 1, APL_FINISHED = 2 };

// One entry of a list of recordings: the file stem, its folder kind and the
// solitaire's code.
struct VideoFileInfo {
    char name[64];
    EngInt32 dir_type;
    char game_code[5];
};

typedef void (*AnimPlayerCallback)(void* context);

class AnimPlayer {
public:
    explicit AnimPlayer(Game* game);

    static char IsFileOk(const char* path, char* code);
    char Load(const char* path);
    char Play(EngUInt32 seed, char free_first, char cancel_animation);
    char PlaybackVideoFromFile(const VideoFileInfo* info, int from_where, AnimPlayerCallback setup_cb, void* context);
    // The tutorial video of the current solitaire's row, if one exists
    // (found by the row's file stem): its folder entry.
    char FindTutorialVideo(const char* file_stem, VideoFileInfo* info);
    void EndVideoPlayback();
    void Exit();
    void Free();
    char Stop();

    const char* GetRecordingsDirectory(int kind, char user);
    const char* GetFilenameWithPath(const char* name, int kind, char user, char add_extension);
    const char* GetFilename(EngUInt32 seed);

    int IsPlaying() const { return play_state; }
    // A playback from a file is set up: the player's options are the
    // recording's until EndVideoPlayback puts them back.
    char IsSetUp() const { return set_up; }
    // A recording plays (or waits finished) or a playback is set up: the
    // table is the recording's, not the player's.
    char IsActive() const { return play_state != APL_IDLE || set_up; }
    char IsPlaybackPaused() const { return paused; }
    char DoesPlaybackLoop() const { return loop; }
    int GetPlaybackSpeed() const { return speed; }
    int GetMaxPlaybackSpeedSetting() const { return max_speed; }
    char IsTraversing() const { return traversing; }
    long GetCurAnimNum() const { return current_event; }
    char PlaybackPlayOrPause();
    void LoopPlayback(char flag) { loop = flag ? 1 : 0; }
    int SetPlaybackSpeed(int speed);
    int ChangePlaybackSpeed(int step) { return SetPlaybackSpeed(speed + step); }
    void RestartPlayback();
    void RestartPlaybackAtAnimNumber(long n);
    char PlaybackRewindOrForward(int step);
    int PlayingBackFromWhere(char complain);
    const char* GetGameCodeOfCurrentRecording();
    EngUInt32 GetSeedOfCurrentRecording();
    long GetNumStates();
    const EngUInt8* GetRecState(long n, char complain);
    const EngUInt8* GetRecStateData(long n);
    const char* GetTimeStr();
    void SetOnPlaybackFinishedCB(AnimPlayerCallback cb, void* context) { finish_cb = cb, finish_context = context; }
    const char* GetCaption() const { return caption; }
    float GetCaptionAlpha() const { return caption_alpha; }
    double GetPlayedTime() const { return played_time; }

    void SetViewArea(MWinButton* title, MWinButton* view, float inset_x, float inset_y);
    void UpdateViewport();
    void SetViewport();
    void RestoreViewport();
    void UpdateTitleButtonText();
    void Render();
    void RenderPostCards();

    char Tick(char honour_delays);
    char DoTick(char honour_delays);
    // The player's own input while a recording plays: swallowed.
    void MoveMouse(float, float, char) {}
    char MouseButtonPressed(int, char, char) { return 1; }

    // The caption box for the toolkit's screen layouts 0..4.
    static void CaptionBox(int layout, float* x, float* y, float* w, float* h);
    // Hundredths of a second that event i with delay d waits at the speed.
    static int WaitFor(long i, int delay, int speed);
    static float CaptionTime(int speed);

private:
    void PlayEvent(long i, const EngUInt8* event);
    void PlayMouseMove(const AnimPlayerMousePos& pos);
    void PlayMousePress(const EngUInt8* data);
    void PlayCaption(const char* token);
    void Finish();
    void TickCaption();
    void ApplyAnimationSpeed();
    void RestoreSavedOptions();
    // The loaded header, or null.
    AnimPlayerRecording* Header() {
        return recording.HasData() ? recording.GetData(ENG_MEMORY_NO_EXIT_ON_ERROR) : nullptr;
    }

    Game* game;
    GenClass* gen;
    // The loaded header; none while nothing is loaded.
    EngMemory<AnimPlayerRecording> recording{"AnimPlayerRecording", 0, ENG_MEMORY_NO_CLEAR, ENG_MEMORY_NO_SHOW_DEBUG,
                                             ENG_MEMORY_NO_EXIT_ON_ERROR};
    std::vector<std::vector<EngUInt8>> events;
    EngUInt8 play_state = APL_IDLE;
    EngUInt8 paused = 0;
    EngUInt8 loop = 0;
    double restart_time = 0;
    int speed = 2;
    int max_speed = 4;
    double last_event_time = 0;
    double played_time = 0;
    long current_event = -1;
    char caption[128] = "";
    double caption_end_time = 0;
    float caption_alpha = 0;
    EngUInt8 set_up = 0;
    int from_where = APL_FROM_NONE;
    EngUInt8 traversing = 0;
    // The player's options record of the recording's solitaire as it was
    // before the playback (autoplay level, clock and score of the player's
    // unfinished game), and where it lies.
    UserGameOptionsGame saved_record = {};
    UserGameOptionsGame* saved_record_at = nullptr;
    float animation_speed = 1.0f;
    std::string recording_path;
    int folder_kind = -1;
    EngDeviceViewport viewport;
    // The replay's view keeps the 640 x 480 space's proportions while set.
    std::unique_ptr<EngDeviceVirtualViewportAspect> viewport_aspect;
    AnimPlayerCallback finish_cb = nullptr;
    void* finish_context = nullptr;
    MWinButton* title_button = nullptr;
    MWinButton* view_button = nullptr;
    float inset_x = 0, inset_y = 0;
    char path[640] = "";
    EngUInt8 saved_options[3] = {0, 0, 0};
    EngUInt8 options_saved = 0;
    char time_text[32] = "";
};
