// vantrun's sound in a real terminal: through ALSA (a device of the test's
// own configuration that writes what it plays to a file) and into a --wav
// file, with the tones checked; left alone in an SSH session; silent with
// --no-sound but taking its time; stopped at once by Ctrl+C.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/vantgen_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/sound_tones.h"
#include "tests/support/temp_dir.h"

namespace vantori::e2e {
namespace {

namespace fs = std::filesystem;

// A program and the ALSA configuration whose default device writes to
// out.raw, all in a directory of the test's own.
class SoundFiles {
 public:
  explicit SoundFiles(const std::vector<std::string>& program) : dir_("vantrun-sound") {
    std::ofstream(dir_.path / "asound.conf") << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \""
                                             << Raw().string() << "\"\n  format \"raw\"\n}\n";
    std::ofstream out(Program(), std::ios::binary);
    for (const std::string& line : program) out << line << "\r\n";
  }
  fs::path Program() const { return dir_.path / "TUNE.BAS"; }
  fs::path Raw() const { return dir_.path / "out.raw"; }
  fs::path Wav() const { return dir_.path / "out.wav"; }

  // vantrun with the options, the environment cleared of an SSH session's
  // marks unless `ssh` is set, and ALSA reading the test's configuration.
  std::vector<std::string> Command(const std::vector<std::string>& options, bool ssh = false) const {
    std::vector<std::string> command = {"env", "-u", "SSH_CONNECTION", "-u", "SSH_TTY",
                                        "ALSA_CONFIG_PATH=" + (dir_.path / "asound.conf").string()};
    if (ssh) command.push_back("SSH_CONNECTION=10.0.0.1 50000 10.0.0.2 22");
    command.push_back(std::string(BUILD_DIR) + "/vantrun");
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(Program().string());
    return command;
  }

 private:
  TempDir dir_;
};

std::vector<HeardTone> WavTones(const fs::path& file) {
  int rate = 0;
  const auto samples = WavSamples(ReadBytes(file), rate);
  EXPECT_TRUE(samples) << file << " is not a whole WAV file";
  return samples ? TonesOf(*samples, rate) : std::vector<HeardTone>{};
}

void ExpectTones(const std::vector<HeardTone>& tones, const std::vector<double>& starts, double first_start,
                 const std::string& what) {
  const std::vector<double> hertz = {440, 880, 1760};
  const std::vector<double> seconds = {0.4375, 0.4375, 0.5};
  ASSERT_EQ(tones.size(), 3u) << what;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(tones[i].start - tones[0].start, starts[i], 0.001) << what << " tone " << i;
    EXPECT_NEAR(tones[i].seconds, seconds[i], 0.002) << what << " tone " << i;
    EXPECT_NEAR(tones[i].hertz, hertz[i], hertz[i] * 0.01) << what << " tone " << i;
  }
  EXPECT_NEAR(tones[0].start, first_start, 0.001) << what;
}

const std::vector<std::string> kTune = {"PLAY \"T120 L4 O2 A O3 A\"", "SOUND 1760, 9.10325", "PRINT \"done\"", "END"};

TEST(VantrunSound, PlaysThroughTheSoundCardAndIntoAWavFile) {
  SoundFiles files(kTune);
  TmuxSession run(files.Command({"--wav", files.Wav().string()}));
  const auto status = run.WaitForExit();
  ASSERT_TRUE(status) << run.Capture().ToString();
  EXPECT_EQ(status->code, 0) << run.Capture().ToString();
  // The device hears the notes after its lead of silence; the recording
  // starts with the first note. Both have them one after the other.
  ExpectTones(TonesOf(RawSamples(ReadBytes(files.Raw())), 48000), {0, 0.5, 1.0}, 0.02, "through ALSA");
  ExpectTones(WavTones(files.Wav()), {0, 0.5, 1.0}, 0, "in the WAV file");
}

TEST(VantrunSound, InAnSshSessionTheSoundCardIsUsedOnlyWhenAsked) {
  {
    SoundFiles files(kTune);
    TmuxSession run(files.Command({"--wav", files.Wav().string()}, true));
    const auto status = run.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    EXPECT_FALSE(fs::exists(files.Raw())) << "the server's sound card was opened";
    ExpectTones(WavTones(files.Wav()), {0, 0.5, 1.0}, 0, "recorded all the same");
  }
  {
    SoundFiles files(kTune);
    TmuxSession run(files.Command({"--sound"}, true));
    const auto status = run.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    ExpectTones(TonesOf(RawSamples(ReadBytes(files.Raw())), 48000), {0, 0.5, 1.0}, 0.02, "--sound in SSH");
  }
}

// Without a sound card SOUND and PLAY take their time in silence: the
// program's TIMER sees two seconds pass.
TEST(VantrunSound, NoSoundTakesTheMusicsTime) {
  SoundFiles files({"t! = TIMER", "PLAY \"T240 L4 CDEF\"", "SOUND 440, 18.2065", "PRINT USING \"##.##\"; TIMER - t!",
                    "END"});
  TmuxSession run(files.Command({"--no-sound"}));
  const auto status = run.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(fs::exists(files.Raw()));
  // The printed figure is the line above the end line (the dead pane may
  // have scrolled by a row).
  const std::string text = run.CaptureWithHistory();
  const std::size_t end_line = text.find(files.Program().string() + ":5: END");
  ASSERT_NE(end_line, std::string::npos) << text;
  const std::size_t row_end = text.rfind('\n', end_line - 1);
  const std::size_t row_start = text.rfind('\n', row_end - 1);
  const std::size_t from = row_start == std::string::npos ? 0 : row_start + 1;
  const std::string row = text.substr(from, row_end - from);
  const double took = std::stod(row);
  EXPECT_GE(took, 1.99) << row;
  EXPECT_LE(took, 2.15) << row;
}

// Ctrl+C ends the run and its sound at once: the background music queued
// for fifteen seconds is cut where the run ended.
TEST(VantrunSound, CtrlCStopsTheSoundAtOnce) {
  SoundFiles files({"PLAY \"MB T32 L1 O2 A A\"", "PRINT \"playing\"", "DO", "LOOP"});
  TmuxSession run(files.Command({"--wav", files.Wav().string()}));
  ASSERT_TRUE(run.WaitForText("playing"));
  run.SendKeys("C-c");
  const auto status = run.WaitForExit();
  ASSERT_TRUE(status) << "Ctrl+C did not end the run";
  EXPECT_EQ(status->signal, SIGINT);
  const std::vector<HeardTone> tones = WavTones(files.Wav());
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_LT(tones[0].seconds, 5.0) << "the music played on after Ctrl+C";
}

}  // namespace
}  // namespace vantori::e2e
