// The speaker a run of vantrun plays on: the sound card where one opens and
// is wanted, a WAV file where asked, both, or silence. The program never
// fails for want of a sound card: BEEP then rings the terminal's bell and
// SOUND and PLAY take their time in silence.
#pragma once

#include <memory>
#include <string>

#include "basic/program/program.h"
#include "pc/speaker/alsa_speaker.h"
#include "pc/speaker/speaker.h"
#include "pc/speaker/wav_recorder.h"
#include "runner/sound_options.h"

namespace vantori {

// Whether `program` has a BEEP, SOUND or PLAY statement: only such a
// program opens the sound card.
bool UsesSpeaker(const basic::Program& program);

class SoundOutput {
 public:
  // Opens the WAV file (throws pc::WavError when it cannot be written),
  // then the sound card where wanted.
  SoundOutput(const SoundOptions& options, bool program_sounds);
  pc::Speaker& speaker() { return *speaker_; }
  // Why the WAV recording stopped short, or "".
  std::string RecordingError() const { return wav_ ? wav_->error() : std::string(); }

 private:
  std::unique_ptr<pc::WavRecorder> wav_;
  std::unique_ptr<pc::AlsaSpeaker> card_;
  std::unique_ptr<pc::SpeakerPair> both_;
  pc::SilentSpeaker silent_;
  pc::Speaker* speaker_ = &silent_;
};

}  // namespace vantori
