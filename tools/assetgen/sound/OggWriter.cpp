/*
 * Encodes interleaved float samples to an Ogg Vorbis file through libvorbis and libogg.
 * writeOggVorbis sets up an Encoder, writes the three header packets and then feeds the samples in
 * chunks, while drain carries what the encoder has finished from block to packet to page to file.
 * The libraries fix the order of these calls. The Encoder's destructor releases whatever had been
 * set up, whichever return is taken.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace assetgen {

namespace {

// Any constant will do; a fixed one keeps the file bytes a function of the samples alone.
constexpr int kStreamSerial = 0x5155494C;
// Vorbis VBR quality (-0.1 .. 1.0); 0.35 is about 110 kbit/s for stereo at 44.1 kHz.
constexpr float kQuality = 0.35f;
constexpr int kChunkFrames = 4096;

/// Owns the libvorbis and libogg encoder state for one file.
struct Encoder {
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool infoReady = false;
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        infoReady = true;
    }
    // Clears in the reverse order of set-up, as the block leans on dsp and dsp on info. The flags
    // keep an early return, such as a refused sample rate, from clearing state that was never
    // initialised.
    ~Encoder() {
        if (streamReady) {
            ogg_stream_clear(&stream);
        }
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        if (infoReady) {
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
        }
    }
    // A copy would clear the same library memory a second time.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& file, const ogg_page& page) {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

/// Moves every finished packet into pages and the pages into the file.
void drain(Encoder& enc, std::ofstream& file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
        vorbis_analysis(&enc.block, nullptr);
        vorbis_bitrate_addblock(&enc.block);
        while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
            ogg_stream_packetin(&enc.stream, &packet);
            // Gives out only pages that are full enough, so the last packets may stay in the
            // stream until writeOggVorbis flushes it.
            while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                writePage(file, page);
            }
        }
    }
}

}  // namespace

bool writeOggVorbis(const Pcm& pcm, const std::filesystem::path& path, bool loop) {
    // The range check comes first, so the modulo never divides by zero.
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.samples.size() % pcm.channels != 0) {
        return false;
    }
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, pcm.channels, pcm.sampleRate, kQuality) != 0) {
        return false;
    }
    const std::size_t frames = pcm.frameCount();
    if (loop) {
        vorbis_comment_add_tag(&enc.comment, "LOOPSTART", "0");
        vorbis_comment_add_tag(&enc.comment, "LOOPLENGTH", std::to_string(frames).c_str());
    }
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.dspReady = true;
    ogg_stream_init(&enc.stream, kStreamSerial);
    enc.streamReady = true;

    // Opened only once the encoder has accepted the format, so a refused one leaves an existing
    // file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &identification);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // The audio must start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        writePage(file, page);
    }

    const int channels = pcm.channels;
    for (std::size_t first = 0; first < frames; first += kChunkFrames) {
        const int count = static_cast<int>(std::min<std::size_t>(kChunkFrames, frames - first));
        float** buffer = vorbis_analysis_buffer(&enc.dsp, count);
        const float* src = pcm.samples.data() + first * channels;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // libvorbis takes one array per channel: in stereo, src[5] goes to buffer[1][2].
                buffer[c][i] = std::clamp(src[i * channels + c], -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&enc.dsp, count);
        drain(enc, file);
    }
    // A count of zero tells the encoder that the input has ended. It then releases the blocks it
    // was holding back and marks the last packet as the end of the stream.
    vorbis_analysis_wrote(&enc.dsp, 0);
    drain(enc, file);
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        writePage(file, page);
    }
    return static_cast<bool>(file);
}

}  // namespace assetgen
