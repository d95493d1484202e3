#pragma once
// Encodes float samples as an Ogg Vorbis file with libvorbisenc.

#include <string>
#include <vector>

namespace soundgen {

// `samples` interleaved; false with `error` set on failure. The stream serial
// is fixed by `serial` so a build writes the same bytes each time.
bool writeVorbis(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
                 double quality, int serial, std::string& error);

}  // namespace soundgen
