// Reading recordings, their folders and names, and setting a playback up
// from a list entry (and undoing it).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Score.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

const char kAnimPlayerFileDocumentsFolder[] = "Vellamy";
const char kUserFolder[] = "Recordings";
// Indexed by the directory kind, so the order must stay that of APL_DIR_TUTORIALS and
// APL_DIR_SAMPLES.
const char* const kResourceFolders[] = {"recordings/tutorials", "recordings/samples"};

// A recording read whole: only regular files of bounded size are opened.
char ReadWhole(const char* path, std::vector<EngUInt8>* bytes) {
    struct stat st;
    // Directories, pipes and devices are refused before anything is opened.
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a recording file <%s>", path ? path : "");
        return 0;
    }
    if (st.st_size > ANIM_PLAYER_MAX_FILE_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File too big (%ld) <%s>", (long)st.st_size, path);
        return 0;
    }
    EngFile file;
    if (!file.OpenForReading(path, 0)) return 0;
    const EngUInt32 size = file.GetSize();
    bytes->resize(size);
    // An empty file counts as read here; ParseEvents then refuses it for lacking a header.
    if (size && !file.Read(bytes->data(), size, 1)) return 0;
    return 1;
}

// Splits the bytes after the header into events; 0 with a logged message
// when the file is damaged.
char ParseEvents(const std::vector<EngUInt8>& bytes, const char* path, std::vector<std::vector<EngUInt8>>* out) {
    // With a null out the events are only checked, which is how IsFileOk uses it. On failure out
    // may already hold the events before the damaged one, so the caller must discard it, as Load
    // does with its local list.
    AnimPlayerRecording head;
    if (bytes.size() < ANIM_PLAYER_HEADER_SIZE) {
        DebugErrorAlt("AnimPlayer::IsFileOk", "Could not read data.");
        return 0;
    }
    memcpy(head.bytes, bytes.data(), ANIM_PLAYER_HEADER_SIZE);
    if (head.Version() != ANIM_PLAYER_VERSION) {
        DebugErrorAlt("AnimPlayer::IsFileOk", "Invalid version %f (not %f) in file", head.Version(),
                      ANIM_PLAYER_VERSION);
        return 0;
    }
    const long n = head.NumEvents();
    size_t at = ANIM_PLAYER_HEADER_SIZE;
    for (long i = 0; i < n; i++) {
        // The offset never passes the end of the data, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < ANIM_PLAYER_EVENT_HEAD_SIZE) {
            DebugErrorAlt("AnimPlayer::IsFileOk", "Could not read event %ld <%s>", i, path);
            return 0;
        }
        const EngUInt8 type = bytes[at];
        // Must come before the size lookup below, which uses the type as an index.
        if (type > ANIM_PLAYER_MAX_FILE_TYPE) {
            DebugErrorAlt("AnimPlayer::IsFileOk", "Bad as type %d.", type);
            return 0;
        }
        const size_t size = ANIM_PLAYER_EVENT_HEAD_SIZE + apl_sizes[type];
        if (bytes.size() - at < size) {
            DebugErrorAlt("AnimPlayer::IsFileOk", "Could not read event %ld <%s>", i, path);
            return 0;
        }
        if (out) out->emplace_back(bytes.begin() + at, bytes.begin() + at + size);
        at += size;
    }
    // The events have to fill the file exactly, so trailing bytes make it invalid. A negative
    // count skips the loop and is caught here.
    if (n < 0 || at != bytes.size()) {
        DebugErrorAlt("AnimPlayer::IsFileOk", "Invalid size in file (%ld != %d) <%s>", (long)at, (int)bytes.size(),
                      path);
        return 0;
    }
    return 1;
}

}  // namespace

// The code buffer, if given, needs room for five characters. It is filled as soon as a whole
// header was read, so it can hold a code even when the result is 0.
char AnimPlayer::IsFileOk(const char* path, char* code) {
    if (code) code[0] = 0;
    std::vector<EngUInt8> bytes;
    if (!ReadWhole(path, &bytes)) return 0;
    if (code && bytes.size() >= ANIM_PLAYER_HEADER_SIZE) {
        memcpy(code, bytes.data() + ANIM_PLAYER_OFS_GAME_CODE, 4);
        code[4] = 0;
    }
    return ParseEvents(bytes, path, nullptr);
}

// The file is read and checked in local buffers first, but a failure also drops the recording
// loaded before, so afterwards there is either the new recording or none.
char AnimPlayer::Load(const char* file) {
    std::vector<EngUInt8> bytes;
    std::vector<std::vector<EngUInt8>> read;
    if (!ReadWhole(file, &bytes) || !ParseEvents(bytes, file, &read)) {
        Free();
        return 0;
    }
    Free();
    if (!recording.Alloc(1, ENG_MEMORY_NO_CLEAR, ENG_MEMORY_NO_EXIT_ON_ERROR)) return 0;
    AnimPlayerRecording* header = Header();
    memcpy(header->bytes, bytes.data(), ANIM_PLAYER_HEADER_SIZE);
    // The code is read as a terminated string whatever the file holds.
    header->bytes[ANIM_PLAYER_OFS_GAME_CODE + 4] = 0;
    // Every event kept here has the head and data size of its type, which GetRecStateData and
    // PlayEvent rely on.
    events.swap(read);
    return 1;
}

void AnimPlayer::Free() {
    events.clear();
    recording.Release();
}

const char* AnimPlayer::GetRecordingsDirectory(int kind, char user) {
    // Any other kind, such as -1, falls through to the player's folder, so the array is never
    // indexed out of range.
    if (!user && (kind == APL_DIR_TUTORIALS || kind == APL_DIR_SAMPLES)) return kResourceFolders[kind];
    return PrefFolderGetMyDocsSubSubFolder(kAnimPlayerFileDocumentsFolder, kUserFolder, 1);
}

// The result points into the member path and is overwritten by the next call of this method or of
// GetFilename; a caller that needs it longer must copy it.
const char* AnimPlayer::GetFilenameWithPath(const char* name, int kind, char user, char add_extension) {
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return nullptr;
    }
    const char* folder = GetRecordingsDirectory(kind, user);
    if (!folder) return nullptr;
    // Four characters are set aside for the extension. With a path of 640, folder, slash and name
    // may take 635, which with the extension and the terminator makes exactly 640.
    const size_t limit = add_extension ? sizeof(path) - 4 : sizeof(path);
    if (strlen(folder) + strlen(name) + 1 >= limit) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename+path too long");
        return nullptr;
    }
    snprintf(path, sizeof(path), "%s/%s%s", folder, name, add_extension ? ".rec" : "");
    return path;
}

// Joins the solitaire's file stem and the seed, so seed 1234 gives a name ending in _1234.rec. A
// path that would be cut short is refused with null.
const char* AnimPlayer::GetFilename(EngUInt32 seed) {
    const char* folder = GetRecordingsDirectory(APL_DIR_USER, 1);
    const char* stem = gen->GamesGetCurrentGameFilenameSameForAll();
    if (!folder || !stem) return nullptr;
    const int n = snprintf(path, sizeof(path), "%s/%s_%u.rec", folder, stem, seed);
    if (n < 0 || n >= (int)sizeof(path)) return nullptr;
    return path;
}

// A missing video is an ordinary result and returns 0; info is written only after the file has
// passed the full check.
char AnimPlayer::FindTutorialVideo(const char* file_stem, VideoFileInfo* info) {
    if (!file_stem || !file_stem[0] || strlen(file_stem) >= sizeof(info->name)) return 0;
    const char* file = GetFilenameWithPath(file_stem, APL_DIR_TUTORIALS, 0, 1);
    char code[8];
    if (!file || access(file, R_OK) != 0 || !IsFileOk(file, code)) return 0;
    snprintf(info->name, sizeof(info->name), "%s", file_stem);
    info->dir_type = APL_DIR_TUTORIALS;
    memcpy(info->game_code, code, 4);
    info->game_code[4] = 0;
    return 1;
}

// Loads the file, switches to its solitaire and options, deals its seed and starts playing. What
// it changes for the player is kept for EndVideoPlayback, which has to be called to put it back.
char AnimPlayer::PlaybackVideoFromFile(const VideoFileInfo* info, int from, AnimPlayerCallback setup_cb,
                                       void* context) {
    // A playback still set up gives the player's options back first: they
    // are the ones kept for this playback's end.
    if (set_up) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Already setup");
        // This also clears the finish callback, so one meant for the new playback must be set
        // after this method.
        EndVideoPlayback();
    }
    UserClass* user = game->GetUser();
    if (!info || !user || !user->IsLoaded()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected call");
        return 0;
    }
    const char* file = GetFilenameWithPath(info->name, info->dir_type, 0, 1);
    if (!file || !Load(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Load failed.");
        return 0;
    }
    // A copy, so the values used below do not depend on the loaded recording staying in memory.
    const AnimPlayerRecording header = *Header();
    // A mismatch is only logged; the code in the file decides which solitaire is played.
    if (strcmp(info->game_code, header.GameCode()) != 0)
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Game codes not ok ( %s != %s )", header.GameCode(), info->game_code);
    // Copied because the path buffer is reused by later calls.
    recording_path = file;
    folder_kind = info->dir_type;
    // The full set lets a recording be found even if its solitaire is not in the player's current
    // set. Each way out after this must restore the normal set, here or through EndVideoPlayback.
    gen->GamesSaveCurrentGamesAndMakeCurrentGamesFullSet();
    const int n = gen->GamesGetGameNumFromNameCode(header.GameCode(), 1);
    if (n < 0) {
        gen->GamesRestoreNormalGamesSet();
        Free();
        return 0;
    }
    // The solitaire must be current before its options record is looked up, or another solitaire's
    // record would be saved and changed.
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    // The whole record is kept: the replay's deal and clock write its score
    // and time where the player's unfinished game of this solitaire keeps
    // them.
    UserGameOptionsGame* options = user->GetGameOptionsForCurrentGame();
    saved_record_at = options;
    if (options) saved_record = *options;
    // A negative level in the recording leaves the player's autoplay setting as it is.
    if (options && header.Autoplay() >= 0) options->autoplay = (EngUInt8)header.Autoplay();
    saved_options[0] = user->info.card_alignment;
    saved_options[1] = user->info.card_spacing;
    options_saved = 1;
    // The mask keeps the values from the file within 0 to 3.
    user->info.card_alignment = header.bytes[ANIM_PLAYER_OFS_ALIGNMENT] & 3;
    user->info.card_spacing = header.bytes[ANIM_PLAYER_OFS_SPACING] & 3;
    // The deal comes before Play, which compares the seed with the deal on the table.
    gen->NewGameFromSeed(header.Seed(), 1);
    game->SetState(GAME_STATE_PLAYING);
    if (game->GetGameTime()) game->GetGameTime()->ResetForNewGame();
    if (game->GetScore()) game->GetScore()->ResetForNewGame();
    if (setup_cb) setup_cb(context);
    if (!Play(header.Seed(), 0, 1)) {
        // EndVideoPlayback does nothing unless a playback is set up, so the flag is raised here to
        // have the options and the game set restored.
        set_up = 1;
        from_where = from;
        EndVideoPlayback();
        return 0;
    }
    set_up = 1;
    from_where = from;
    // Only now that set_up is raised does this call also register the card animation speed.
    SetPlaybackSpeed(speed);
    return 1;
}

void AnimPlayer::RestoreSavedOptions() {
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) return;
    if (options_saved) {
        user->info.card_alignment = saved_options[0];
        user->info.card_spacing = saved_options[1];
        options_saved = 0;
    }
    // The pointer is cleared after the record is written back, so a second call cannot overwrite
    // what the player has done since.
    if (saved_record_at) *saved_record_at = saved_record;
    saved_record_at = nullptr;
    user->SetDefaultAnimationSpeed();
    if (game->GetCards()) game->GetCards()->AnimRegisterOverallSpeedVariable(&user->info.animation_speed);
}

// Undoes PlaybackVideoFromFile: the player's options, game set and animation speed return and the
// game goes to the menus. The recording itself stays in memory until Free or the next Load.
void AnimPlayer::EndVideoPlayback() {
    if (!set_up) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Not setup for playback");
        return;
    }
    if (from_where < APL_FROM_VIDEOS || from_where > APL_FROM_OTHER)
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Unknown from where %d", from_where);
    if (play_state != APL_IDLE) Stop();
    game->SetState(GAME_STATE_MENUS);
    game->SetClearColour(0);
    title_button = view_button = nullptr;
    inset_x = inset_y = 0;
    RestoreSavedOptions();
    recording_path.clear();
    folder_kind = -1;
    gen->GamesRestoreNormalGamesSet();
    // Without this, Tick would go on calling the callback, as the recording is still loaded.
    finish_cb = nullptr;
    finish_context = nullptr;
    set_up = 0;
    from_where = APL_FROM_NONE;
}
