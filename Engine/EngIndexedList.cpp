// EngIndexedList and the helpers of EngMemory<T>.
#include <cstdlib>
#include <cstring>

#include "Engine/EngContainers.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"

// Keeps a growable table of pointers to separately allocated entries, each recording a data block,
// its size and whether the list owns it. The public add functions are thin fronts for DoAdd, which
// returns the new index or -1, and the data accessors check an index through GetEntry before
// touching anything. Indexes stay valid until Sort reorders the table or ReleaseAll empties it.
// The remaining functions serve sort callbacks and the logging, fatal exit and name copying of
// EngMemory.
EngIndexedList::EngIndexedList(int step) : grow_step(step < 1 ? 64 : step) {}

EngIndexedList::~EngIndexedList() { ReleaseAll(); }

// The arguments select one of three kinds of entry: data is copied into an owned block, allocate
// gives an owned block with unset contents, and pointer stores the caller's address without taking
// ownership. With none of them, as when AddEntry gets null data, an empty entry of size 0 still
// takes an index, and GetEntry later refuses it. A failure leaves count unchanged.
int EngIndexedList::DoAdd(const void* data, void** pointer, int size, char allocate) {
    if (data && pointer) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters not ok");
        return -1;
    }
    if (size < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Data size not ok");
        return -1;
    }
    if (!entries) {
        entries = static_cast<EngIndexedListEntry**>(calloc(static_cast<size_t>(grow_step), sizeof(*entries)));
        if (!entries) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory(1)");
            count = slots = 0;
            return -1;
        }
        count = 0;
        slots = grow_step;
    }
    // The table grows by a fixed step, not by doubling: with a step of 64, the 65th add finds
    // count and slots both 64 and moves to 128 slots. Only the pointer table moves, so data
    // addresses handed out earlier stay valid.
    if (count == slots) {
        size_t new_slots = static_cast<size_t>(slots) + static_cast<size_t>(grow_step);
        // Zeroed memory matters here, because the check below takes a non-null slot at count for
        // an internal error.
        auto** grown = static_cast<EngIndexedListEntry**>(calloc(new_slots, sizeof(*entries)));
        if (!grown) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory(2)");
            return -1;
        }
        memcpy(grown, entries, static_cast<size_t>(slots) * sizeof(*entries));
        free(entries);
        entries = grown;
        slots = static_cast<int>(new_slots);
    }
    if (entries[count]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return -1;
    }
    auto* entry = static_cast<EngIndexedListEntry*>(malloc(sizeof(EngIndexedListEntry)));
    if (!entry) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for element");
        return -1;
    }
    if (data || allocate) {
        entry->data = malloc(static_cast<size_t>(size));
        if (!entry->data) {
            free(entry);
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for element data");
            return -1;
        }
        if (data) memcpy(entry->data, data, static_cast<size_t>(size));
        entry->owned = 1;
        entry->size = size;
    } else {
        // The caller's pointer is read once, now; changing that variable later doesn't affect the
        // entry. The memory must outlive its use through the list.
        entry->data = pointer ? *pointer : nullptr;
        entry->size = pointer ? size : 0;
        entry->owned = 0;
    }
    entries[count] = entry;
    return count++;
}

int EngIndexedList::AddEntry(const void* data, int size) { return DoAdd(data, nullptr, size, 0); }

int EngIndexedList::AddEmptyEntry(int size) { return DoAdd(nullptr, nullptr, size, 1); }

int EngIndexedList::AddEntryP(void** pointer, int size) { return DoAdd(nullptr, pointer, size, 0); }

// The caller's name is passed in so that the log shows which accessor was given the bad index. An
// entry without data counts as a failure too, so a non-null result has usable data.
EngIndexedListEntry* EngIndexedList::GetEntry(int index, const char* caller) {
    if (!entries || index < 0 || index >= count) {
        DebugErrorAlt(caller, "Entry does not exits (%ld, %ld)", static_cast<long>(index), static_cast<long>(count));
        return nullptr;
    }
    EngIndexedListEntry* entry = entries[index];
    if (!entry) {
        DebugErrorAlt(caller, "No element at index %ld", static_cast<long>(index));
        return nullptr;
    }
    if (!entry->data) {
        DebugErrorAlt(caller, "No data at index %ld", static_cast<long>(index));
        return nullptr;
    }
    return entry;
}

void* EngIndexedList::GetEntryData(int index, int* size) {
    EngIndexedListEntry* entry = GetEntry(index, __PRETTY_FUNCTION__);
    if (size) *size = entry ? entry->size : 0;
    return entry ? entry->data : nullptr;
}

// The entry's stored size decides how many bytes are copied, so the destination must have room for
// that many.
char EngIndexedList::CopyEntryData(int index, int, void* destination) {
    if (!destination) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Parameters");
        return 0;
    }
    EngIndexedListEntry* entry = GetEntry(index, __PRETTY_FUNCTION__);
    if (!entry) return 0;
    memcpy(destination, entry->data, static_cast<size_t>(entry->size));
    return 1;
}

char EngIndexedList::OverwriteEntryData(int index, void* data, int size) {
    if (!data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data passed in");
        return 0;
    }
    EngIndexedListEntry* entry = GetEntry(index, __PRETTY_FUNCTION__);
    if (!entry) return 0;
    // Memory added through AddEntryP belongs to the caller and is never written to here.
    if (entry->owned != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Did not create the data memory %ld", static_cast<long>(index));
        return 0;
    }
    if (entry->size != size) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Size not ok (can be updated to re-alloc if desired)");
        return 0;
    }
    memcpy(entry->data, data, static_cast<size_t>(size));
    return 1;
}

// Compares contents byte by byte and reports the first match; index is left untouched when nothing
// matches. Padding bytes inside a struct take part in the comparison.
char EngIndexedList::DoesEntryDataExist(void* data, int size, int* index) {
    if (!data || size < 1 || !entries) return 0;
    for (int i = 0; i < count; i++) {
        EngIndexedListEntry* entry = entries[i];
        if (entry && entry->data && entry->size == size && memcmp(entry->data, data, static_cast<size_t>(size)) == 0) {
            if (index) *index = i;
            return 1;
        }
    }
    return 0;
}

// qsort moves the entry pointers, so compare receives addresses of table slots, not of data.
// EngIndexedList_GetDataFromSortPointer turns such an address into the data. Indexes obtained
// before sorting may afterwards name other entries.
void EngIndexedList::Sort(int (*compare)(const void*, const void*)) {
    if (entries && count >= 2 && compare) qsort(entries, static_cast<size_t>(count), sizeof(*entries), compare);
}

// Frees owned blocks but leaves borrowed ones to their owner. The table pointer and counts are
// reset, so the list can be filled again and a second call does nothing harmful.
char EngIndexedList::ReleaseAll() {
    for (int i = 0; entries && i < count; i++) {
        EngIndexedListEntry* entry = entries[i];
        if (!entry) continue;
        if (entry->owned == 1)
            free(entry->data);
        else if (entry->owned != 0 && entry->data)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Problem in element data.");
        free(entry);
    }
    free(entries);
    entries = nullptr;
    count = slots = 0;
    return 1;
}

// The element is a pointer to an entry pointer, hence the extra dereference. A comparison callback
// must be ready for null when an entry has no data.
void* EngIndexedList_GetDataFromSortPointer(const void* element, char report) {
    const EngIndexedListEntry* entry = element ? *static_cast<EngIndexedListEntry* const*>(element) : nullptr;
    if (!entry || !entry->data || entry->size < 1) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No data");
        return nullptr;
    }
    return entry->data;
}

void EngMemoryLog(const char* func, const char* name, const char* message) {
    if (name)
        DebugErrorAlt(func, "(%s) %s", name, message);
    else
        DebugErrorAlt(func, "%s", message);
}

void EngMemoryExitOnError(EngMemoryExitOnErrorVal exit_on_error, const char* tag) {
    if (!exit_on_error) return;
    // Logged first: the exit road stops the log.
    DebugErrorAlt(__PRETTY_FUNCTION__, "Exiting (%s)...", tag);
    EngMainForceExitOfMainProgramNow("An internal error occurred.", tag);
    EngMainCallExit(-1);
}

// An empty name becomes null, which EngMemoryLog treats as no name. Otherwise the copy comes from
// strdup and must be released with free.
char* EngMemoryCopyName(const char* name) {
    if (!name || !*name) return nullptr;
    return strdup(name);
}
