#include "pc/speaker/wav_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace vantori::pc {
namespace {

constexpr std::size_t kHeaderBytes = 44;

void Put16(unsigned char* at, std::uint32_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void Put32(unsigned char* at, std::uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

// False with errno set when not all was written.
bool WriteAll(int fd, const void* data, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd, bytes, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

}  // namespace

WavRecorder::WavRecorder(const std::string& path, int rate) : wave_(rate) {
  // The file the user names is opened as named (a link is followed), and
  // never made executable.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw WavError{std::strerror(errno)};
  UpdateHeader();
  if (failed_) {
    close(fd_);
    throw WavError{error_};
  }
}

void WavRecorder::Fail() {
  if (!failed_) error_ = std::strerror(errno);
  failed_ = true;
}

WavRecorder::~WavRecorder() {
  if (fd_ >= 0) close(fd_);
}

void WavRecorder::UpdateHeader() {
  const std::uint32_t rate = static_cast<std::uint32_t>(wave_.rate());
  const std::uint32_t data = static_cast<std::uint32_t>(samples_ * 2);
  std::array<unsigned char, kHeaderBytes> header{};
  std::memcpy(header.data(), "RIFF", 4);
  Put32(&header[4], 36 + data);
  std::memcpy(&header[8], "WAVEfmt ", 8);
  Put32(&header[16], 16);        // the format chunk's size
  Put16(&header[20], 1);         // PCM
  Put16(&header[22], 1);         // one channel
  Put32(&header[24], rate);
  Put32(&header[28], rate * 2);  // bytes a second
  Put16(&header[32], 2);         // bytes a sample
  Put16(&header[34], 16);        // bits a sample
  std::memcpy(&header[36], "data", 4);
  Put32(&header[40], data);
  if (!WriteAll(fd_, header.data(), header.size(), 0)) Fail();
}

void WavRecorder::WriteSamples(const std::int16_t* samples, std::size_t count) {
  if (failed_) return;
  // WAV is little-endian, as the machines that run this are.
  if (!WriteAll(fd_, samples, count * 2, static_cast<off_t>(kHeaderBytes + samples_ * 2))) {
    Fail();
    // The file stays whole up to the last piece written in full: a piece
    // written in part is taken back, and the header says what is there.
    if (ftruncate(fd_, static_cast<off_t>(kHeaderBytes + samples_ * 2)) != 0) return;
    UpdateHeader();
    return;
  }
  samples_ += static_cast<std::int64_t>(count);
}

void WavRecorder::Render() {
  std::array<std::int16_t, 4096> buffer;
  while (const std::size_t n = wave_.Fill(buffer.data(), buffer.size())) WriteSamples(buffer.data(), n);
}

void WavRecorder::Play(const Note& note, Clock::TimePoint start) {
  if (failed_) return;
  if (!started_) {
    origin_ = end_ = start;
    started_ = true;
  } else if (start > end_) {
    const Clock::Duration gap = start - end_;
    const Clock::Duration kept = std::min(gap, kLongestSilence);
    origin_ += gap - kept;  // the time left out moves the recording's clock on
    wave_.BeginSilence(kept);
    Render();
  }
  wave_.Begin(note);
  Render();
  end_ = start + note.length;
  UpdateHeader();
}

// What was recorded ahead of the clock (background notes) but not played
// by `at` is cut off, so the file holds what was heard.
void WavRecorder::Stop(Clock::TimePoint at) {
  if (!started_ || failed_) return;
  const std::int64_t nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(at, origin_) - origin_).count();
  const std::int64_t keep = nanos * wave_.rate() / 1'000'000'000;
  if (keep < samples_) {
    samples_ = keep;
    if (ftruncate(fd_, static_cast<off_t>(kHeaderBytes + samples_ * 2)) != 0) Fail();
  } else if (wave_.Sounding()) {
    wave_.BeginSilence(wave_.Fall());  // a tone that ran to the end falls away
    Render();
  }
  // What follows starts afresh, after a silence as long as it was.
  if (at < end_) end_ = at;
  wave_.Reset();
  UpdateHeader();
}

}  // namespace vantori::pc
