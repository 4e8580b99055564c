// Writers of sound files from 16-bit samples: RIFF WAV (PCM) and Ogg Vorbis
// through libvorbisenc. The Ogg stream has a fixed serial number, so the
// same samples always give the same bytes. Header only: the asset generator
// and the sound tests share it.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <vector>

namespace assets {

inline void PutLE(std::vector<unsigned char>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

inline void PutTag(std::vector<unsigned char>* out, const char* tag) {
    for (const char* c = tag; *c; ++c) out->push_back(static_cast<unsigned char>(*c));
}

// A PCM WAV file of interleaved 16-bit samples.
inline std::vector<unsigned char> MakeWav16(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<unsigned char> out;
    const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data_size);
    PutTag(&out, "RIFF");
    PutLE(&out, 36 + data_size, 4);
    PutTag(&out, "WAVEfmt ");
    PutLE(&out, 16, 4);                                          // format chunk size
    PutLE(&out, 1, 2);                                           // PCM
    PutLE(&out, static_cast<uint32_t>(channels), 2);
    PutLE(&out, static_cast<uint32_t>(rate), 4);
    PutLE(&out, static_cast<uint32_t>(rate * channels * 2), 4);  // bytes per second
    PutLE(&out, static_cast<uint32_t>(channels * 2), 2);         // bytes per frame
    PutLE(&out, 16, 2);                                          // bits per sample
    PutTag(&out, "data");
    PutLE(&out, data_size, 4);
    for (int16_t s : samples) PutLE(&out, static_cast<uint16_t>(s), 2);
    return out;
}

namespace detail {

inline void AppendPage(const ogg_page& page, std::vector<unsigned char>* out) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace detail

// Encodes interleaved 16-bit samples as Ogg Vorbis at the given VBR quality
// (-0.1 .. 1.0). False when the encoder refuses the parameters.
inline bool EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, long rate, float quality,
                            std::vector<unsigned char>* out) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x56454c4c);

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) detail::AppendPage(page, out);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = frames - done < chunk ? frames - done : chunk;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                                   32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
                    detail::AppendPage(page, out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace assets
