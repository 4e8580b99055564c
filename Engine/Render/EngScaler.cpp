// Two-pass bilinear image resampler.
#include "Engine/Render/EngScaler.h"

#include "Engine/EngDebug.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

// Resamples an image by first stretching or shrinking its rows into a temporary buffer, then doing
// the same to that buffer's columns into the destination. Scale checks its arguments, records the
// pixel size and clears the cancel flag, both of which the two passes share. Each pass builds one
// table of source runs and fixed-point weights from the triangle filter, applies it to its rows or
// columns and frees it. A pass whose size does not change copies bytes instead, unless the
// vertical pass must flip. A progress callback that answers 0 sets the cancel flag, which ends the
// current pass and makes Scale return null.
double CBilinearFilter::Filter(double x) {
    x = std::fabs(x);
    return x < m_width ? m_width - x : 0.0;
}

// Every output position gets room for the full window, zero-filled, although its run usually needs
// less. The result is owned by the caller and goes back through FreeContributions, which relies on
// line_length to find every weight array.
template <class FilterClass>
LineContribType* C2PassScale<FilterClass>::AllocContributions(unsigned lineLength,
                                                              unsigned windowSize) {
    LineContribType* res = new LineContribType;
    res->window_size = windowSize;
    res->line_length = lineLength;
    res->row = new ContributionType[lineLength];
    for (unsigned u = 0; u < lineLength; u++) {
        res->row[u].weights = new EngUInt32[windowSize]();
        res->row[u].left = 0;
        res->row[u].right = 0;
    }
    return res;
}

template <class FilterClass>
void C2PassScale<FilterClass>::FreeContributions(LineContribType* contrib) {
    if (!contrib) return;
    for (unsigned u = 0; u < contrib->line_length; u++) delete[] contrib->row[u].weights;
    delete[] contrib->row;
    delete contrib;
}

// Works out, for each output position, which source samples count and by how much. Halving a line
// gives w = 2, s = 0.5 and a window of 6: output 3 is centred on source 6, samples 4 to 8 are
// tried, 4 and 8 drop out at distance 1, and 5, 6, 7 get 0.25, 0.5, 0.25, stored as 16383, 32767,
// 16383.
template <class FilterClass>
LineContribType* C2PassScale<FilterClass>::CalcContributions(unsigned lineSize, unsigned srcSize,
                                                             double scale) {
    FilterClass filter(1.0);
    const double f = filter.GetWidth();
    double w = f, s = 1.0;
    // When shrinking, the filter is widened so that every source sample still contributes;
    // distances are multiplied by s to fit the filter's own radius.
    if (scale < 1.0) {
        w = f / scale;
        s = scale;
    }
    const int window = 2 * (int)std::ceil(w) + 2;
    LineContribType* res = AllocContributions(lineSize, (unsigned)window);
    std::vector<double> weights((size_t)window);

    for (unsigned u = 0; u < lineSize; u++) {
        const double centre = (double)u / scale;
        int left = (int)std::max(0.0, std::floor(centre - w));
        int right = (int)std::min((double)srcSize - 1.0, std::ceil(centre + w));
        if (right - left + 1 > window) {
            if (left < (int)srcSize)
                left++;
            else
                right--;
        }
        // The loop moves left while it runs, so the starting point is kept apart for the fallback
        // below.
        const int first_left = left;
        double total = 0.0;
        bool found = false;
        for (int i = first_left; i <= right; i++) {
            double d = std::fabs((centre - (double)i) * s);
            double value = filter.Filter(d);
            if (d >= f || value <= 0.0) {
                // Leading samples without weight push left forward, so weights[0] belongs to the
                // first one that counts. The triangle has a single peak, so the first zero after
                // that ends the run.
                if (!found) {
                    left = i + 1;
                    continue;
                }
                right = i - 1;
                break;
            }
            found = true;
            weights[(size_t)(i - left)] = value * s;
            total += value * s;
        }
        // The fallback is a run of one zero weight; total stays 0, which also skips the division
        // below.
        if (!found) {
            DebugError("CalcContributions", "Internal Error (A)");
            weights[0] = 0.0;
            left = right = first_left;
        }
        res->row[u].left = left;
        res->row[u].right = right;
        if (total < 0.0) DebugError("CalcContributions", "Internal Error (B)");
        for (int i = left; i <= right; i++) {
            double weight = weights[(size_t)(i - left)];
            // Dividing by the total keeps the brightness at the borders, where part of the filter
            // falls outside the source. Going from 2 to 4 samples, output 3 is centred on 1.5 and
            // only sample 1 counts, with 0.5; it becomes 1.0.
            if (total > 0.0) weight /= total;
            // Rounding down keeps the sum of a run within 65535, so a channel adds up to at most
            // 255 * 65535 = 16711425 and fits the 32-bit accumulator.
            double fixed = std::trunc(weight * 65535.0);
            if (fixed < 0.0) fixed = 0.0;
            if (fixed > 4294967295.0) fixed = 4294967295.0;
            res->row[u].weights[i - left] = (EngUInt32)fixed;
        }
    }
    return res;
}

template <class FilterClass>
void C2PassScale<FilterClass>::ScaleRow(unsigned char* src, unsigned, unsigned srcStride,
                                        unsigned char* dst, unsigned dstW, unsigned dstStride,
                                        unsigned y, LineContribType* contrib) {
    const unsigned depth = m_bytes_per_pixel;
    unsigned char* src_row = src + (size_t)y * srcStride;
    unsigned char* dst_row = dst + (size_t)y * dstStride;
    for (unsigned x = 0; x < dstW; x++) {
        const ContributionType& c = contrib->row[x];
        for (unsigned ch = 0; ch < depth; ch++) {
            EngUInt32 acc = 0;
            for (int i = c.left; i <= c.right; i++)
                acc += (EngUInt32)src_row[(size_t)i * depth + ch] * c.weights[i - c.left];
            acc >>= 16;
            dst_row[(size_t)x * depth + ch] = (unsigned char)(acc >= 256 ? 255 : acc);
        }
    }
}

template <class FilterClass>
void C2PassScale<FilterClass>::HorizScale(unsigned char* src, unsigned srcW, unsigned srcStride,
                                          unsigned srcH, unsigned char* dst, unsigned dstW,
                                          unsigned dstStride) {
    if (dstW == srcW) {
        if (srcStride == dstStride) {
            // The last row is copied without its padding, as the buffers need not extend past its
            // final pixel.
            std::memcpy(dst, src, (size_t)(srcH - 1) * srcStride + (size_t)srcW * m_bytes_per_pixel);
        } else {
            for (unsigned y = 0; y < srcH; y++)
                std::memcpy(dst + (size_t)y * dstStride, src + (size_t)y * srcStride,
                            (size_t)dstW * m_bytes_per_pixel);
        }
        return;
    }
    LineContribType* contrib = CalcContributions(dstW, srcW, (double)dstW / (double)srcW);
    for (unsigned y = 0; y < srcH; y++) {
        // This pass reports the first half of the progress: with 4 rows, 0, 12, 25 and 37.
        if (m_callback && !m_callback((char)(int)((double)y / (double)srcH * 50.0))) {
            m_cancelled = 1;
            // Leaving by break rather than return lets the table be freed below.
            break;
        }
        ScaleRow(src, srcW, srcStride, dst, dstW, dstStride, y, contrib);
    }
    FreeContributions(contrib);
}

template <class FilterClass>
void C2PassScale<FilterClass>::ScaleCol(unsigned char* src, unsigned, unsigned srcStride,
                                        unsigned char* dst, unsigned, unsigned dstStride,
                                        unsigned dstH, char invert, unsigned x,
                                        LineContribType* contrib) {
    const unsigned depth = m_bytes_per_pixel;
    for (unsigned y = 0; y < dstH; y++) {
        const ContributionType& c = contrib->row[y];
        // Only the row written is mirrored, the weights stay those of y: with 4 rows, y = 0 lands
        // in row 3.
        unsigned out_row = invert ? dstH - 1 - y : y;
        for (unsigned ch = 0; ch < depth; ch++) {
            EngUInt32 acc = 0;
            for (int i = c.left; i <= c.right; i++)
                acc += (EngUInt32)src[(size_t)i * srcStride + (size_t)x * depth + ch] *
                       c.weights[i - c.left];
            acc >>= 16;
            dst[(size_t)out_row * dstStride + (size_t)x * depth + ch] =
                (unsigned char)(acc >= 256 ? 255 : acc);
        }
    }
}

// srcStride serves for both buffers, so the source must have been laid out with the destination's
// stride. An unchanged height with invert set still goes through ScaleCol, which does the
// reversing.
template <class FilterClass>
void C2PassScale<FilterClass>::VertScale(unsigned char* src, unsigned srcW, unsigned srcStride,
                                         unsigned srcH, unsigned char* dst, unsigned dstW,
                                         unsigned dstH, char invert) {
    if (!invert && dstH == srcH) {
        std::memcpy(dst, src, (size_t)(srcH - 1) * srcStride + (size_t)dstW * m_bytes_per_pixel);
        return;
    }
    LineContribType* contrib = CalcContributions(dstH, srcH, (double)dstH / (double)srcH);
    for (unsigned x = 0; x < dstW; x++) {
        if (m_callback && !m_callback((char)(50 + (int)((double)x / (double)dstW * 50.0)))) {
            m_cancelled = 1;
            break;
        }
        ScaleCol(src, srcW, srcStride, dst, dstW, srcStride, dstH, invert, x, contrib);
    }
    FreeContributions(contrib);
}

template <class FilterClass>
unsigned char* C2PassScale<FilterClass>::Scale(unsigned char* src, unsigned depth, unsigned srcW,
                                               unsigned srcStride, unsigned srcH,
                                               unsigned char* dst, unsigned dstW,
                                               unsigned dstStride, unsigned dstH, char invert) {
    if (depth > 4) {
        DebugError("Scale", "size of pixel is too big");
        return nullptr;
    }
    if (!src || !dst || depth == 0 || srcW == 0 || srcH == 0 || dstW == 0 || dstH == 0)
        return nullptr;
    m_bytes_per_pixel = depth;
    m_cancelled = 0;
    // A picture too large for the memory left is refused, not thrown out.
    try {
        // Holds the new width at the old height, in rows of dstStride bytes as VertScale expects.
        std::vector<unsigned char> tmp((size_t)srcH * dstStride);
        HorizScale(src, srcW, srcStride, srcH, tmp.data(), dstW, dstStride);
        if (!m_cancelled) VertScale(tmp.data(), dstW, dstStride, srcH, dst, dstW, dstH, invert);
    } catch (const std::bad_alloc&) {
        DebugError("Scale", "No memory");
        return nullptr;
    }
    // After a stop in the second pass, dst already holds the columns finished so far.
    return m_cancelled ? nullptr : dst;
}

// The template bodies are in this source file, so another filter class needs its own instantiation
// here.
template class C2PassScale<CBilinearFilter>;
