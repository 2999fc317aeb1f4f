// Reading back what a speaker wrote: the samples of a WAV file or of raw
// 16-bit mono data, and the tones in them, each with the frequency its zero
// crossings give and how long it sounds. Header only: the runner and
// end-to-end tests share it.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vantori {

struct HeardTone {
  double start = 0;    // seconds from the first sample
  double seconds = 0;  // from its first sounding sample to its last
  double hertz = 0;    // half the zero crossings a second
};

// The samples of raw native 16-bit data.
inline std::vector<std::int16_t> RawSamples(const std::string& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The samples of a 16-bit mono PCM WAV file as the recorder writes it;
// nothing when the header is not that, or its sizes disagree with the file.
inline std::optional<std::vector<std::int16_t>> WavSamples(const std::string& bytes, int& rate) {
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      bytes.compare(36, 4, "data") != 0 || u16(20) != 1 || u16(22) != 1 || u16(34) != 16) {
    return std::nullopt;
  }
  const std::size_t data = u32(40);
  if (u32(4) != 36 + data || bytes.size() != 44 + data) return std::nullopt;
  rate = static_cast<int>(u32(24));
  return RawSamples(bytes.substr(44));
}

// The tones, each a run of sounding samples; a silence of `gap` samples or
// more (all zero) separates two tones.
inline std::vector<HeardTone> TonesOf(const std::vector<std::int16_t>& samples, int rate, std::size_t gap = 48) {
  std::vector<HeardTone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0) ++i;
    if (i == samples.size()) break;
    const std::size_t first = i;
    std::size_t last = i;
    std::size_t zeros = 0;
    for (; i < samples.size() && zeros < gap; ++i) {
      if (samples[i] == 0) {
        ++zeros;
      } else {
        zeros = 0;
        last = i;
      }
    }
    int crossings = 0;
    for (std::size_t k = first + 1; k <= last; ++k) {
      if ((samples[k] > 0) != (samples[k - 1] > 0) && samples[k] != 0 && samples[k - 1] != 0) ++crossings;
    }
    const double seconds = static_cast<double>(last + 1 - first) / rate;
    tones.push_back({static_cast<double>(first) / rate, seconds, crossings / 2.0 / seconds});
    i = last + 1;
  }
  return tones;
}

}  // namespace vantori
