/*
 * Encodes interleaved float samples to Ogg Vorbis and puts the result at the target path through a
 * temporary file. Samples pass through libvorbis analysis into blocks, blocks become packets, and
 * the Ogg stream packs packets into pages for writePage. The flag `ok` gates each write loop, so
 * after a failure control falls through to the shared cleanup at the end.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>

namespace soundgen {

namespace {

// A short write of either part gives false; the body is not attempted once the header has failed.
bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
               static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool writeVorbis(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
                 double quality, int serial, std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Nothing but `info` exists yet, so this early return has only that to clear and leaves no
    // file behind.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder does not take this rate/channel/quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "verdanell soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (!ok) error = "cannot write " + temp;

    // The three header packets must come first in this order. Flushing forces them out on their
    // own pages, so audio begins on a fresh page.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(f, page);

    // Integer division drops trailing samples that do not fill a frame: 5001 stereo samples give
    // 2500 frames, sent as 1024, 1024 and 452, then a pass with n == 0 that marks the end.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::size_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        const std::size_t n = std::min<std::size_t>(1024, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // For stereo with done = 1024, i = 3 and c = 1, this reads samples[2055].
                    buffer[c][i] = samples[(done + i) * static_cast<std::size_t>(channels) +
                                           static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = writePage(f, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if pageout returned no end-of-stream page; the flush below writes
        // whatever is still held.
        if (n == 0) ended = true;
    }
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(f, page);

    // The block goes before the dsp state it was made from, and `info` last because the dsp state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing writes out buffered data, so its result counts and must be known before the rename.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "cannot rename " + temp;
    }
    if (!ok) {
        std::remove(temp.c_str());
        if (error.empty()) error = "write failed for " + path;
    }
    return ok;
}

}  // namespace soundgen
