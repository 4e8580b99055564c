// A file mapped into memory read only, for prepared data read straight from
// the file's pages with no copy of its own; the 64-bit FNV-1a hash that
// names prepared files by their key; and the check every prepared file ends
// with, so that one damaged on disk is told from a good one whatever its
// size.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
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

// FNV-1a over 8-byte words (the last few bytes one by one): the check of a
// prepared file's contents, quick over megabytes.
inline unsigned long long EngHash64Words(const void* bytes, size_t n) {
    const unsigned char* p = (const unsigned char*)bytes;
    unsigned long long h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        unsigned long long w;
        std::memcpy(&w, p + i, sizeof(w));
        h ^= w;
        h *= 1099511628211ull;
    }
    return EngHash64(p + i, n - i, h);
}

// Ends a prepared file's bytes with the check of all of them.
inline void EngPreparedSeal(std::string* bytes) {
    const unsigned long long check = EngHash64Words(bytes->data(), bytes->size());
    bytes->append((const char*)&check, sizeof(check));
}

// Seals the bytes and writes them to the file at `path`; 0 when they could
// not be written whole.
inline char EngPreparedWrite(std::string* bytes, const std::string& path) {
    EngPreparedSeal(bytes);
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    const bool closed = f && std::fclose(f) == 0;
    return written && closed ? 1 : 0;
}

// How many bytes of the file come before its check; 0 when it has none or
// they do not match it (the file was cut short or changed).
inline size_t EngPreparedSealedSize(const EngMappedFile& f) {
    unsigned long long check = 0;
    if (!f.data || f.size < sizeof(check)) return 0;
    const size_t n = f.size - sizeof(check);
    std::memcpy(&check, f.data + n, sizeof(check));
    return check == EngHash64Words(f.data, n) ? n : 0;
}
