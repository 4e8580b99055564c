// EngMemTraverse: a bounds-checked cursor over a memory block.
#include <cstdlib>
#include <cstring>

#include "Engine/EngContainers.h"
#include "Engine/EngDebug.h"

// Walks a block of fixed size from front to back, with one position shared by reads and writes.
// The block belongs to the caller or is allocated here zero-filled, in which case Finished or the
// destructor frees it. The typed getters go through Get to Move, which holds the bounds test and
// the copy. Finished closes the walk and tells whether every byte was passed.
EngMemTraverse::EngMemTraverse(unsigned long size, void* caller_block) {
    if (size == 0) {
        DebugErrorAlt("EngMemTraverse::EngMemTraverse", "No size.");
        return;
    }
    if (caller_block) {
        block = caller_block;
    } else {
        block = calloc(1, size);
        if (!block) {
            DebugErrorAlt("EngMemTraverse::EngMemTraverse", "No memory.");
            return;
        }
        owned = 1;
    }
    total_size = size;
}

EngMemTraverse::~EngMemTraverse() {
    if (owned) free(block);
    block = nullptr;
}

// Copies n bytes between the caller and the block at the position.
char EngMemTraverse::Move(const char* label, void* out, const void* in, unsigned long n, bool into_block) {
    if (!block) {
        DebugErrorAlt(label, "No ptr");
        return 0;
    }
    // Comparing with the space left avoids a sum that could wrap for a huge n. With 10 bytes and
    // position 8, a request for 4 is refused and the position stays put.
    if (n > total_size - position) {
        DebugErrorAlt(label, "Overflow.");
        return 0;
    }
    unsigned char* at = static_cast<unsigned char*>(block) + position;
    // A zero length skips memcpy, which must not be given null pointers even for no bytes.
    if (n) memcpy(into_block ? at : out, into_block ? in : at, n);
    position += n;
    return 1;
}

char EngMemTraverse::Set(const void* data, unsigned long n) {
    return Move("EngMemTraverse::Set", nullptr, data, n, true);
}

char EngMemTraverse::Get(void* data, unsigned long n) { return Move("EngMemTraverse::Get", data, nullptr, n, false); }

char EngMemTraverse::GetFloat(float* v) {
    if (!v) {
        DebugErrorAlt("EngMemTraverse::GetFloat", "No var");
        return 0;
    }
    return Get(v, sizeof(float));
}

char EngMemTraverse::GetEInt(int* v) {
    if (!v) {
        DebugErrorAlt("EngMemTraverse::GetEInt", "No var");
        return 0;
    }
    return Get(v, sizeof(int));
}

char EngMemTraverse::GetChar(char* v) {
    if (!v) {
        DebugErrorAlt("EngMemTraverse::GetChar", "No var");
        return 0;
    }
    return Get(v, 1);
}

char EngMemTraverse::Finished() {
    if (!block) {
        DebugErrorAlt("EngMemTraverse::Finished", "No ptr");
        return 0;
    }
    char done = position == total_size ? 1 : 0;
    if (!done)
        DebugErrorAlt("EngMemTraverse::Finished", "Total size [%lu] was not traversed [%lu].", total_size, position);
    // An owned block goes even when the walk was incomplete, and later moves then report "No ptr".
    // A caller's block is left alone.
    if (owned) {
        free(block);
        block = nullptr;
        owned = 0;
    }
    return done;
}
