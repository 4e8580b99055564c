// DirList: a directory lister with a filter callback.
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"

namespace {

// Walks one directory at a time and hands out the entry names that a caller's filter accepts.
// State drives it: 0 is closed, 1 has a directory and filter stored, 2 has a pass under way.
// OpenDir leads to 1, PrepareToGetFilenamesInDir to 2, and CleanupAfterGettingFilenamesInDir back
// to 1 for another pass or a count. Names are returned in buffers the object owns, so a later call
// overwrites them and CloseDir frees them. This shared empty text marks both the end of a pass and
// an error.
char dir_list_empty_text[1] = {0};

bool IsSkipped(const char* name, char include_parent) {
    if (strcmp(name, ".") == 0) return true;
    return strcmp(name, "..") == 0 && !include_parent;
}

}  // namespace

DirList::DirList() = default;

DirList::~DirList() { CloseDir(); }

void DirList::FreeBuffers() {
    EngFree(dir_path, 0, nullptr);
    EngFree(entry_name, 0, nullptr);
    EngFree(name_with_path, 0, nullptr);
    dir_path = entry_name = name_with_path = nullptr;
    buffer_length = 0;
}

char DirList::AllocBuffers(int length) {
    FreeBuffers();
    // For "/tmp" (length 4) each buffer gets 517 bytes and buffer_length becomes 516, the
    // characters that fit before the terminator.
    size_t size = static_cast<size_t>(length) + 513;
    dir_path = static_cast<ENG_CHAR*>(EngMalloc(size, "AllocBuffers", 1));
    entry_name = static_cast<ENG_CHAR*>(EngMalloc(size, "AllocBuffers", 1));
    name_with_path = static_cast<ENG_CHAR*>(EngMalloc(size, "AllocBuffers", 1));
    if (!dir_path || !entry_name || !name_with_path) {
        FreeBuffers();
        return 0;
    }
    buffer_length = length + 512;
    return 1;
}

char DirList::OpenDir(const ENG_CHAR* dir, DirListFilterCB new_filter, void* data) {
    // A pass still under way must end here, because dir_stream is set to null further down without
    // being closed.
    if (state == 2) CleanupAfterGettingFilenamesInDir();
    // Cleared before the checks, so a failed call leaves the lister closed rather than on its
    // former directory.
    state = 0;
    if (!dir || !*dir) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Path Passed In");
        return 0;
    }
    int length = static_cast<int>(strlen(dir));
    if (!AllocBuffers(length)) return 0;
    if (!EngFileDirectoryExists(dir)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory does not exist [%s]", dir);
        return 0;
    }
    memcpy(dir_path, dir, static_cast<size_t>(length) + 1);
    filter = new_filter;
    filter_data = data;
    entry_index = 0;
    dir_stream = nullptr;
    current_entry = nullptr;
    state = 1;
    return 1;
}

char DirList::PrepareToGetFilenamesInDir() {
    if (state == 0 || !dir_path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory not opened - call DirList::OpenDir() first.");
        return 0;
    }
    if (state == 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error - get filenames in progress");
        return 0;
    }
    entry_index = 0;
    dir_stream = opendir(dir_path);
    if (!dir_stream) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open directory");
        return 0;
    }
    rewinddir(dir_stream);
    state = 2;
    return 1;
}

// The filter is shown the copy in entry_name, which is also the text a pass returns. A null filter
// accepts every name.
char DirList::Accepts(const char* name, int index) {
    EngSafeStrcpy(entry_name, name, static_cast<size_t>(buffer_length) + 1);
    if (!filter) return 1;
    return filter(index, entry_name, dir_path, filter_data) ? 1 : 0;
}

ENG_CHAR* DirList::GetNextFilenameInDir() {
    if (state != 2 || !dir_path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call DirList::PrepareToGetFilenamesInDir() first.");
        return dir_list_empty_text;
    }
    // A pass whose stream reached the end stays at the end.
    if (!dir_stream) return dir_list_empty_text;
    while ((current_entry = readdir(dir_stream)) != nullptr) {
        if (IsSkipped(current_entry->d_name, include_parent)) continue;
        if (!Accepts(current_entry->d_name, entry_index)) continue;
        // Only accepted names advance the index: if the filter turns down the first two, the third
        // is still offered as 0.
        entry_index++;
        return entry_name;
    }
    // The state stays 2 at the end, so further calls quietly return the empty text, but cleanup is
    // still due before a new pass or a count.
    closedir(dir_stream);
    dir_stream = nullptr;
    return dir_list_empty_text;
}

ENG_CHAR* DirList::GetFilenameWithPath(const ENG_CHAR* name) {
    if (state == 0 || !dir_path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
        return dir_list_empty_text;
    }
    if (!name || !*name) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return dir_list_empty_text;
    }
    // Keeps the root from doubling its slash: "/" and "etc" give "/etc", "/usr" and "bin" give
    // "/usr/bin".
    const char* separator = strcmp(dir_path, "/") == 0 ? "" : "/";
    snprintf(name_with_path, static_cast<size_t>(buffer_length), "%s%s%s", dir_path, separator, name);
    return name_with_path;
}

char DirList::CleanupAfterGettingFilenamesInDir() {
    if (state != 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not getting files in dir");
        return 0;
    }
    if (dir_stream) closedir(dir_stream);
    dir_stream = nullptr;
    state = 1;
    return 1;
}

// Uses a stream of its own, yet is refused during a pass because Accepts would overwrite the name
// last returned. The filter gets the running count as its index, just as in a pass.
int DirList::CountMatchedFilesInDir() {
    if (state == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory not opened - call DirList::OpenDir() first.");
        return 0;
    }
    if (state == 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error - get filenames in progress");
        return 0;
    }
    DIR* stream = opendir(dir_path);
    if (!stream) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open directory");
        return 0;
    }
    int count = 0;
    while (struct dirent* entry = readdir(stream)) {
        if (!IsSkipped(entry->d_name, include_parent) && Accepts(entry->d_name, count)) count++;
    }
    closedir(stream);
    return count;
}

void DirList::CloseDir() {
    if (dir_stream) closedir(dir_stream);
    dir_stream = nullptr;
    current_entry = nullptr;
    FreeBuffers();
    filter = nullptr;
    filter_data = nullptr;
    entry_index = 0;
    state = 0;
}
