/*
 * Builds a whole WAV file in memory, a 44-byte header and then 16-bit samples, and writes it in
 * one go. The put helpers append the low byte first, as RIFF requires, whatever the byte order of
 * the host.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace assetgen {

namespace {

void putU16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const Pcm& pcm, const std::filesystem::path& path) {
    // An incomplete last frame is refused, but an empty buffer passes and gives a file with only a
    // header.
    if (pcm.channels < 1 || pcm.sampleRate < 1 || pcm.samples.size() % pcm.channels != 0) {
        return false;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::uint32_t channels = static_cast<std::uint32_t>(pcm.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(pcm.sampleRate);

    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    putU32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1);  // integer PCM
    putU16(bytes, channels);
    putU32(bytes, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putU32(bytes, rate * channels * 2);
    putU16(bytes, channels * 2);
    putU16(bytes, 16);
    putTag(bytes, "data");
    putU32(bytes, dataBytes);
    for (float s : pcm.samples) {
        // Clamping first keeps the scaled value within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putU16(bytes, static_cast<std::uint16_t>(v));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace assetgen
