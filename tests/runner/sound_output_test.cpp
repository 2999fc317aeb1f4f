// Where vantrun's sound goes: the WAV recording, the sound card through
// ALSA (here a device of the test's own configuration that writes to a
// file), the choice between them, and the options that make it.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pc/speaker/alsa_speaker.h"
#include "pc/speaker/note_queue.h"
#include "pc/speaker/wav_recorder.h"
#include "runner/menu_arguments.h"
#include "runner/sound_output.h"
#include "tests/runner/recording_speaker.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/sound_tones.h"
#include "tests/support/temp_dir.h"

namespace vantori::runner_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

Clock::Duration Secs(double s) { return std::chrono::duration_cast<Clock::Duration>(Seconds(s)); }

// A normal note: 7/8 of it sounds.
pc::Note Normal(double hertz, double seconds) { return {hertz, Secs(seconds * 7 / 8), Secs(seconds)}; }

const Clock::TimePoint kT0 = Clock::TimePoint(std::chrono::hours(5));

std::vector<HeardTone> WavTones(const fs::path& file) {
  int rate = 0;
  const auto samples = WavSamples(ReadBytes(file), rate);
  EXPECT_TRUE(samples) << "not a whole WAV file";
  EXPECT_EQ(rate, 48000);
  return samples ? TonesOf(*samples, rate) : std::vector<HeardTone>{};
}

void ExpectTone(const HeardTone& tone, double start, double seconds, double hertz, const std::string& what) {
  const double sample = 1.0 / 48000;
  EXPECT_NEAR(tone.start, start, 2 * sample) << what;
  EXPECT_NEAR(tone.seconds, seconds, 0.001 + 2 * sample) << what;
  EXPECT_NEAR(tone.hertz, hertz, hertz * 0.01) << what;
}

// The notes as the program's clock places them: one after the other, after
// a silence, a long silence kept to two seconds.
TEST(WavRecorder, RecordsTheNotesWhereTheyWerePlayed) {
  TempDir dir("wav-recorder");
  const fs::path file = dir.path / "music.wav";
  {
    pc::WavRecorder wav(file.string());
    wav.Play(Normal(440, 0.5), kT0);
    wav.Play(Normal(880, 0.5), kT0 + milliseconds(500));
    wav.Play(Normal(1760, 0.5), kT0 + milliseconds(1300));  // 300 ms later
    wav.Play(Normal(523.25, 0.5), kT0 + std::chrono::hours(1));
    // Recorded whole after every note, whatever happens next.
    const std::vector<HeardTone> so_far = WavTones(file);
    EXPECT_EQ(so_far.size(), 4u);
  }
  const std::vector<HeardTone> tones = WavTones(file);
  ASSERT_EQ(tones.size(), 4u);
  ExpectTone(tones[0], 0, 0.4375, 440, "the first");
  ExpectTone(tones[1], 0.5, 0.4375, 880, "right after it");
  ExpectTone(tones[2], 1.3, 0.4375, 1760, "after 300 ms");
  ExpectTone(tones[3], 1.8 + 2, 0.4375, 523.25, "after an hour, kept to 2 s");
}

// Background notes recorded ahead of time are cut where the program
// stopped them (SOUND x, 0, or the end of the run).
TEST(WavRecorder, StopCutsWhatHadNotPlayed) {
  TempDir dir("wav-recorder");
  const fs::path file = dir.path / "music.wav";
  {
    pc::WavRecorder wav(file.string());
    for (int i = 0; i < 4; ++i) wav.Play(pc::Note{440, Secs(1), Secs(1)}, kT0 + std::chrono::seconds(i));
    wav.Stop(kT0 + milliseconds(1500));
    wav.Play(Normal(880, 0.5), kT0 + milliseconds(1600));
    wav.Stop(kT0 + milliseconds(5000));  // everything played: nothing cut
  }
  const std::vector<HeardTone> tones = WavTones(file);
  ASSERT_EQ(tones.size(), 2u);
  ExpectTone(tones[0], 0, 1.5, 440, "cut at 1.5 s");
  ExpectTone(tones[1], 1.6, 0.4375, 880, "the next note");
}

// A disk that fills up mid-run stops the recording; the file stays a whole
// WAV file up to there, and the recorder says why.
TEST(WavRecorder, RecordingThatStopsShortSaysWhy) {
  TempDir dir("wav-recorder");
  const fs::path file = dir.path / "music.wav";
  pc::WavRecorder wav(file.string());
  // A file size limit stands in for a full disk.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  sigaction(SIGXFSZ, &ignore, &saved);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  limit.rlim_cur = 44 + 48000;  // half a second of samples
  setrlimit(RLIMIT_FSIZE, &limit);
  wav.Play(pc::Note{440, Secs(1), Secs(1)}, kT0);
  wav.Play(pc::Note{880, Secs(1), Secs(1)}, kT0 + std::chrono::seconds(1));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &saved, nullptr);
  EXPECT_EQ(wav.error(), "File too large");
  const std::vector<HeardTone> tones = WavTones(file);
  ASSERT_EQ(tones.size(), 1u);
  // Up to the last piece that was written in full, within the limit.
  EXPECT_GT(tones[0].seconds, 0.4);
  EXPECT_LE(tones[0].seconds, 0.5);
}

TEST(WavRecorder, FileThatCannotBeWrittenIsNamed) {
  TempDir dir("wav-recorder");
  try {
    pc::WavRecorder wav((dir.path / "no" / "such.wav").string());
    ADD_FAILURE() << "opened";
  } catch (const pc::WavError& error) {
    EXPECT_EQ(error.message, "No such file or directory");
  }
}

// ALSA with a configuration of the test's own: its default device writes
// what it is given into a file, through the null device.
class AlsaFileDevice {
 public:
  AlsaFileDevice() : dir_("alsa-file") {
    std::ofstream(dir_.path / "asound.conf") << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \""
                                             << output().string() << "\"\n  format \"raw\"\n}\n";
    setenv("ALSA_CONFIG_PATH", (dir_.path / "asound.conf").c_str(), 1);
  }
  ~AlsaFileDevice() { unsetenv("ALSA_CONFIG_PATH"); }
  fs::path output() const { return dir_.path / "out.raw"; }

  // The samples once `count` have arrived (or the deadline passed).
  std::vector<std::int16_t> WaitForSamples(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fs::exists(output()) && fs::file_size(output()) < count * 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    return RawSamples(ReadBytes(output()));
  }

 private:
  TempDir dir_;
};

TEST(AlsaSpeaker, PlaysTheNotesThroughTheDevice) {
  AlsaFileDevice device;
  std::vector<std::int16_t> samples;
  {
    std::unique_ptr<pc::AlsaSpeaker> speaker = pc::AlsaSpeaker::Open();
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->Audible());
    speaker->Play(Normal(440, 0.5), kT0);
    speaker->Play(Normal(880, 0.25), kT0 + milliseconds(500));
    speaker->Play(pc::Note{0, {}, Secs(0.25)}, kT0 + milliseconds(750));
    speaker->Play(pc::Note{1760, Secs(0.5), Secs(0.5)}, kT0 + milliseconds(1000));
    // The lead's silence, the notes, the fall of the last one.
    samples = device.WaitForSamples(static_cast<std::size_t>(48000 * (0.02 + 1.5)));
  }
  const std::vector<HeardTone> tones = TonesOf(samples, 48000);
  ASSERT_EQ(tones.size(), 3u);
  ExpectTone(tones[0], 0.02, 0.4375, 440, "after the lead");
  ExpectTone(tones[1], 0.52, 0.21875, 880, "right after it");
  ExpectTone(tones[2], 1.02, 0.5 + 0.001, 1760, "after the pause, with its fall");
}

// A stop drops the notes still waiting at once; the next note starts the
// sound afresh.
TEST(AlsaSpeaker, StopDropsWhatWaits) {
  AlsaFileDevice device;
  std::unique_ptr<pc::AlsaSpeaker> speaker = pc::AlsaSpeaker::Open();
  ASSERT_TRUE(speaker);
  std::vector<std::int16_t> samples;
  // An hour of notes, of which a little reaches the device before the stop.
  for (int i = 0; i < 3600; ++i) speaker->Play(pc::Note{440, Secs(1), Secs(1)}, kT0 + std::chrono::seconds(i));
  speaker->Stop(kT0);
  const auto stopped = std::chrono::steady_clock::now();
  speaker.reset();  // joins the sound's thread
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, milliseconds(500));
  samples = RawSamples(ReadBytes(device.output()));
  EXPECT_LT(samples.size(), 48000u * 600);
}

// The context switches of every thread of this process but the main one:
// the sound's thread, and any ALSA starts.
long OtherThreadsSwitches() {
  long total = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(getpid())) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

// Once the sound has played, the thread sleeps until the next note without
// a time limit: a second of waiting wakes it not once.
TEST(AlsaSpeaker, WaitingWithNothingToPlayCostsNoWakeUps) {
  AlsaFileDevice device;
  std::unique_ptr<pc::AlsaSpeaker> speaker = pc::AlsaSpeaker::Open();
  ASSERT_TRUE(speaker);
  speaker->Play(Normal(440, 0.1), kT0);
  device.WaitForSamples(static_cast<std::size_t>(48000 * 0.12));
  std::this_thread::sleep_for(milliseconds(500));  // it has played, fallen away and stopped
  const long before = OtherThreadsSwitches();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(OtherThreadsSwitches(), before);
}

TEST(AlsaSpeaker, NoDeviceGivesNoSpeaker) {
  TempDir dir("alsa-none");
  std::ofstream(dir.path / "asound.conf") << "pcm.!default { type hw card 99 }\n";
  setenv("ALSA_CONFIG_PATH", (dir.path / "asound.conf").c_str(), 1);
  EXPECT_FALSE(pc::AlsaSpeaker::Open());
  EXPECT_FALSE(pc::AlsaSpeaker::Open("no-such-device"));
  unsetenv("ALSA_CONFIG_PATH");
}

// A note played soon after the one before ended (the time a program takes
// between two statements) follows it without a gap; one played later starts
// when it is played.
TEST(NoteQueue, NotesFollowOnOrStartWhenPlayed) {
  RecordingSpeaker speaker;
  pc::NoteQueue queue(speaker);
  const pc::Note half = Normal(440, 0.5);
  EXPECT_EQ(queue.Add(half, kT0), kT0 + milliseconds(500));
  EXPECT_EQ(queue.Add(half, kT0 + milliseconds(100)), kT0 + milliseconds(1000));   // queued behind it
  EXPECT_EQ(queue.Add(half, kT0 + milliseconds(1019)), kT0 + milliseconds(1500));  // late by less than 20 ms
  EXPECT_EQ(queue.Add(half, kT0 + milliseconds(1530)), kT0 + milliseconds(2030));  // 30 ms late: a gap
  ASSERT_EQ(speaker.played.size(), 4u);
  EXPECT_EQ(speaker.played[2].start, kT0 + milliseconds(1000));
  EXPECT_EQ(speaker.played[3].start, kT0 + milliseconds(1530));
  EXPECT_EQ(queue.Waiting(kT0 + milliseconds(1600)), 1);
  EXPECT_EQ(queue.FirstEnd(kT0 + milliseconds(1600)), kT0 + milliseconds(2030));
  queue.Stop(kT0 + milliseconds(1600));
  EXPECT_EQ(queue.Waiting(kT0 + milliseconds(1600)), 0);
  EXPECT_EQ(queue.End(), kT0 + milliseconds(1600));
  EXPECT_EQ(speaker.stops, std::vector<Clock::TimePoint>{kT0 + milliseconds(1600)});
}

TEST(SoundOutput, TheSoundCardIsLeftAloneInAnSshSessionUnlessAsked) {
  struct Case {
    SoundOptions::Card card;
    const char* ssh_connection;
    const char* ssh_tty;
    bool wanted;
  };
  using Card = SoundOptions::Card;
  const std::vector<Case> cases = {
      {Card::kAuto, nullptr, nullptr, true},
      {Card::kAuto, "", "", true},
      {Card::kAuto, "10.0.0.1 5000 10.0.0.2 22", nullptr, false},
      {Card::kAuto, nullptr, "/dev/pts/3", false},
      {Card::kOn, "10.0.0.1 5000 10.0.0.2 22", "/dev/pts/3", true},
      {Card::kOff, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SoundOptions options;
    options.card = c.card;
    EXPECT_EQ(WantsSoundCard(options, c.ssh_connection, c.ssh_tty), c.wanted)
        << static_cast<int>(c.card) << " " << (c.ssh_connection ? c.ssh_connection : "-") << " "
        << (c.ssh_tty ? c.ssh_tty : "-");
  }
}

TEST(SoundOutput, OnlyAProgramThatSoundsOpensTheCard) {
  EXPECT_FALSE(UsesSpeaker(ReadLines({"PRINT PLAY(0)", "END"})));
  EXPECT_TRUE(UsesSpeaker(ReadLines({"PRINT 1", "IF 1 THEN BEEP", "END"})));
  EXPECT_TRUE(UsesSpeaker(ReadLines({"DECLARE SUB Tune ()", "Tune", "END", "SUB Tune", "PLAY \"C\"", "END SUB"})));
  EXPECT_TRUE(UsesSpeaker(ReadLines({"SOUND 440, 1"})));
}

TEST(SoundOutput, OptionsComeBeforeTheFile) {
  const CommandLine line = ParseCommandLine({"--no-sound", "--wav", "out.wav", "tune.bas", "3"});
  EXPECT_EQ(line.sound.card, SoundOptions::Card::kOff);
  EXPECT_EQ(line.sound.wav, "out.wav");
  EXPECT_EQ(line.file, "tune.bas");
  EXPECT_EQ(line.words, std::vector<std::string>{"3"});
  EXPECT_EQ(ParseCommandLine({"--sound", "--wav=a.wav"}).sound.card, SoundOptions::Card::kOn);
  EXPECT_EQ(ParseCommandLine({"--sound", "--wav=a.wav"}).sound.wav, "a.wav");
  EXPECT_EQ(ParseCommandLine({"--sound", "5"}).words, std::vector<std::string>{"5"});
  EXPECT_EQ(ParseCommandLine({"--sound", "5"}).file, "KORBELIN.BAS");
  // After the FILE every word is the program's, an option's name too.
  const CommandLine after = ParseCommandLine({"tune.bas", "--sound", "--wav", "x.wav"});
  EXPECT_EQ(after.sound.card, SoundOptions::Card::kAuto);
  EXPECT_TRUE(after.sound.wav.empty());
  EXPECT_EQ(after.words, (std::vector<std::string>{"--sound", "--wav", "x.wav"}));
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--wav"}, {"--wav="}}) {
    EXPECT_THROW(ParseCommandLine(bad), CommandLineError) << bad.front() << " ... " << bad.back();
  }
}

}  // namespace
}  // namespace vantori::runner_test
