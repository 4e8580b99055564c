// PNG pictures decoded row by row through libpng, shrunk as the rows come
// (EngImageReduce.h): a picture far larger than its use never exists whole
// in memory. Interlaced pictures are left to the whole-picture decoder,
// because their rows arrive in seven passes over the whole picture.
#pragma once
#include <cstdio>

// The sides and interlacing of the PNG whose first bytes are `head`; 0 when
// they are not a PNG's signature and header.
char EngPngReadHeader(const unsigned char* head, size_t size, int* w, int* h, char* interlaced);

// Decodes the non-interlaced PNG on `fp` (at its start) with
// `force_channels` channels (0: the file's own, palettes and grey expanded
// to 8 bits, a transparent colour made alpha), shrunk by the whole `factor`.
// Returns the pixels, freed with free(), or nullptr with *reason set.
unsigned char* EngPngDecodeReduced(FILE* fp, int force_channels, int factor, int* w, int* h, int* channels,
                                   const char** reason);
