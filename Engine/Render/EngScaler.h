// Two-pass bilinear image resampler: every row to the new width, then every
// column to the new height, with fixed-point weights worked out once per pass.
#pragma once
#include "Engine/EngTypes.h"

// A resampling filter: zero outside its width (the radius).
class CGenericFilter {
public:
    explicit CGenericFilter(double width) : m_width(width) {}
    virtual ~CGenericFilter() {}
    virtual double Filter(double x) = 0;
    double GetWidth() const { return m_width; }

protected:
    double m_width;
};

// Triangle filter: width - |x| inside the width.
class CBilinearFilter : public CGenericFilter {
public:
    explicit CBilinearFilter(double width = 1.0) : CGenericFilter(width) {}
    ~CBilinearFilter() override {}
    double Filter(double x) override;
};

// The weights of one source run for one output position.
struct ContributionType {
    EngUInt32* weights;  // 65535 stands for 1.0
    int left;            // first contributing source sample
    int right;           // last contributing source sample
};

// The contributions of one pass, one record per output position.
struct LineContribType {
    ContributionType* row;
    unsigned window_size;
    unsigned line_length;
};

// Called with the percentage done; answering 0 stops the scaling.
typedef char (*C2PassScaleProgressCB)(char percent_done);

template <class FilterClass>
class C2PassScale {
public:
    explicit C2PassScale(C2PassScaleProgressCB callback = nullptr)
        : m_bytes_per_pixel(3), m_callback(callback), m_cancelled(0) {}
    virtual ~C2PassScale() {}

    // Fills dst (dstH rows of dstStride bytes) with src resampled; rows are
    // reversed when invert is set. Returns dst, or null when stopped or
    // refused (more than 4 bytes per pixel).
    unsigned char* Scale(unsigned char* src, unsigned depth, unsigned srcW, unsigned srcStride,
                         unsigned srcH, unsigned char* dst, unsigned dstW, unsigned dstStride,
                         unsigned dstH, char invert);

    LineContribType* CalcContributions(unsigned lineSize, unsigned srcSize, double scale);
    LineContribType* AllocContributions(unsigned lineLength, unsigned windowSize);
    void FreeContributions(LineContribType* contrib);

private:
    void ScaleRow(unsigned char* src, unsigned srcW, unsigned srcStride, unsigned char* dst,
                  unsigned dstW, unsigned dstStride, unsigned y, LineContribType* contrib);
    void HorizScale(unsigned char* src, unsigned srcW, unsigned srcStride, unsigned srcH,
                    unsigned char* dst, unsigned dstW, unsigned dstStride);
    void ScaleCol(unsigned char* src, unsigned srcW, unsigned srcStride, unsigned char* dst,
                  unsigned dstW, unsigned dstStride, unsigned dstH, char invert, unsigned x,
                  LineContribType* contrib);
    void VertScale(unsigned char* src, unsigned srcW, unsigned srcStride, unsigned srcH,
                   unsigned char* dst, unsigned dstW, unsigned dstH, char invert);

    unsigned m_bytes_per_pixel;
    C2PassScaleProgressCB m_callback;
    char m_cancelled;
};

extern template class C2PassScale<CBilinearFilter>;
