// Small containers of the engine. They log their failures and return a flag,
// an index or null; nothing throws.
//
// EngIndexedList: a growable array of variable-size entries addressed by index.
// EngMemory<T>:   the holder of one heap block of T.
// EngMemTraverse: a bounds-checked cursor that writes or reads a memory block
//                 field by field.
#pragma once
#include <cstdlib>
#include <cstring>

struct EngIndexedListEntry {
    void* data;
    int size;
    char owned;  // 1 when the list allocated the data and frees it
};

class EngIndexedList {
public:
    explicit EngIndexedList(int grow_step = 64);
    ~EngIndexedList();
    EngIndexedList(const EngIndexedList&) = delete;
    EngIndexedList& operator=(const EngIndexedList&) = delete;

    int AddEntry(const void* data, int size);
    int AddEmptyEntry(int size);
    int AddEntryP(void** pointer, int size);
    int GetNumEntries() const { return entries ? count : 0; }
    int GetNumEntriesQuick() const { return count; }
    int GetNumSlots() const { return slots; }
    void* GetEntryData(int index, int* size);
    void* GetEntryDataQuick(int index) { return entries[index]->data; }
    char CopyEntryData(int index, int unused, void* destination);
    char OverwriteEntryData(int index, void* data, int size);
    char DoesEntryDataExist(void* data, int size, int* index);
    void Sort(int (*compare)(const void*, const void*));
    char ReleaseAll();
    char Exit() { return ReleaseAll(); }

private:
    int DoAdd(const void* data, void** pointer, int size, char allocate);
    EngIndexedListEntry* GetEntry(int index, const char* caller);

    EngIndexedListEntry** entries = nullptr;
    int count = 0;
    int slots = 0;
    int grow_step = 64;
};

// Inside a Sort comparison: the data of the entry an element points to.
void* EngIndexedList_GetDataFromSortPointer(const void* element, char report);

enum EngMemoryClearVal { ENG_MEMORY_NO_CLEAR = 0, ENG_MEMORY_CLEAR = 1 };
enum EngMemoryShowDebugVal { ENG_MEMORY_NO_SHOW_DEBUG = 0, ENG_MEMORY_SHOW_DEBUG = 1 };
enum EngMemoryExitOnErrorVal { ENG_MEMORY_NO_EXIT_ON_ERROR = 0, ENG_MEMORY_EXIT_ON_ERROR = 1 };

// Helpers of EngMemory<T>, kept out of the template.
void EngMemoryLog(const char* func, const char* name, const char* message);
void EngMemoryExitOnError(EngMemoryExitOnErrorVal exit_on_error, const char* tag);
char* EngMemoryCopyName(const char* name);

template <typename T>
class EngMemory {
public:
    EngMemory(const char* name, unsigned long count, EngMemoryClearVal clear, EngMemoryShowDebugVal show_debug,
              EngMemoryExitOnErrorVal exit_on_error) {
        Init(name, show_debug);
        if (count != 0) Alloc(count, clear, exit_on_error);
    }
    ~EngMemory() {
        free(data);
        free(name);
        data = nullptr;
        name = nullptr;
        count = 0;
    }
    EngMemory(const EngMemory&) = delete;
    EngMemory& operator=(const EngMemory&) = delete;

    void Init(const char* new_name, EngMemoryShowDebugVal) {
        data = nullptr;
        count = 0;
        name = EngMemoryCopyName(new_name);
    }

    char Alloc(unsigned long new_count, EngMemoryClearVal clear, EngMemoryExitOnErrorVal exit_on_error) {
        if (data) {
            EngMemoryLog("EngMemory::Alloc", name, "Already alloc'd - freeing...");
            free(data);
            data = nullptr;
        }
        if (new_count == 0) new_count = count ? count : 1;
        data = static_cast<T*>(malloc(new_count * sizeof(T)));
        if (!data) {
            EngMemoryLog("EngMemory::Alloc", name, "No memory");
            ExitOnError(exit_on_error, "EM_EM2");
            return 0;
        }
        count = new_count;
        if (clear) memset(static_cast<void*>(data), 0, new_count * sizeof(T));
        return 1;
    }

    T* GetData(EngMemoryExitOnErrorVal exit_on_error) {
        if (!data) {
            EngMemoryLog("EngMemory::GetData", name, "No data");
            ExitOnError(exit_on_error, "EM_GD");
        }
        return data;
    }

    // Frees the block; the name stays for the next Alloc.
    void Release() {
        free(data);
        data = nullptr;
        count = 0;
    }

    // A block is held (asked without the "No data" of GetData).
    char HasData() const { return data != nullptr; }

    void ExitOnError(EngMemoryExitOnErrorVal exit_on_error, const char* tag) {
        if (!exit_on_error) return;
        free(data);
        data = nullptr;
        EngMemoryExitOnError(exit_on_error, tag);
    }

    unsigned long GetCount() const { return count; }

private:
    T* data = nullptr;
    unsigned long count = 0;
    char* name = nullptr;
};

class EngMemTraverse {
public:
    EngMemTraverse(unsigned long size, void* block);
    ~EngMemTraverse();
    EngMemTraverse(const EngMemTraverse&) = delete;
    EngMemTraverse& operator=(const EngMemTraverse&) = delete;

    char Set(const void* data, unsigned long n);
    char Get(void* data, unsigned long n);
    char GetFloat(float* v);
    char GetEInt(int* v);
    char GetChar(char* v);
    char Finished();
    unsigned long GetPosition() const { return position; }

private:
    char Move(const char* label, void* out, const void* in, unsigned long n, bool into_block);

    void* block = nullptr;
    char owned = 0;
    unsigned long total_size = 0;
    unsigned long position = 0;
};
