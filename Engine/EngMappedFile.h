// A file mapped into memory read only, for prepared data read straight from
// the file's pages with no copy of its own, and the 64-bit FNV-1a hash that
// names prepared files by their key.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

struct EngMappedFile {
    explicit EngMappedFile(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data = (const unsigned char*)p;
                size = (size_t)st.st_size;
            }
        }
        close(fd);
    }
    ~EngMappedFile() {
        if (data) munmap((void*)data, size);
    }
    EngMappedFile(const EngMappedFile&) = delete;
    EngMappedFile& operator=(const EngMappedFile&) = delete;
    const unsigned char* data = nullptr;
    size_t size = 0;
};

inline unsigned long long EngHash64(const void* bytes, size_t n, unsigned long long h = 1469598103934665603ull) {
    const unsigned char* p = (const unsigned char*)bytes;
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
