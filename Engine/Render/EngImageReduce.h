// Shrinking a picture by a whole factor while its rows are decoded: every
// block of factor x factor pixels becomes one pixel, so a picture far larger
// than its use needs never exists whole in memory. Colours are weighted by
// their alpha where there is one, so that transparent pixels do not darken
// the edges of what they surround.
#pragma once
#include <cstddef>

// The whole factor that brings a w x h picture within fit x fit (1 when it
// fits already or fit is 0).
int EngImageFitFactor(int w, int h, int fit);

// A plain record (no destructor: the JPEG reader leaves by longjmp), set up
// by EngImageReducerStart and freed by EngImageReducerFree unless its pixels
// were taken.
struct EngImageReducer {
    int src_w, src_h, channels, factor;
    int out_w, out_h;
    int rows_in;           // source rows taken so far
    unsigned char* out;    // out_w x out_h x channels, freed with free()
    unsigned long long* sums;  // one block row: colour x alpha sums then alpha sums
};

// 0 when the sizes are not sane or memory is short.
char EngImageReducerStart(EngImageReducer* r, int src_w, int src_h, int channels, int factor);
// Takes the next source row of src_w x channels bytes.
void EngImageReducerAddRow(EngImageReducer* r, const unsigned char* row);
// The reduced pixels once every row is in (nullptr before); the caller
// frees them with free(). The reducer is freed either way.
unsigned char* EngImageReducerTake(EngImageReducer* r);
void EngImageReducerFree(EngImageReducer* r);
