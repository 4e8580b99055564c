// The bytes the process holds on its heap, the renderer's included: the
// allocator's count of the blocks in use (the address sanitizer's own count
// in a sanitized build, whose allocator stands in for the C library's).
#pragma once
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vtest {

inline size_t HeapBytesHeld() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace vtest
