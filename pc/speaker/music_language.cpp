#include "pc/speaker/music_language.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace vantori::pc {
namespace {

// The semitone of each letter above C, A to G.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

class MusicReader {
 public:
  MusicReader(std::string_view text, MusicState& state) : text_(text), state_(state) {}

  std::vector<Note> Read() {
    std::vector<Note> notes;
    for (SkipBlanks(); at_ < text_.size(); SkipBlanks()) {
      const char command = Upper(text_[at_++]);
      if (command >= 'A' && command <= 'G') {
        notes.push_back(Letter(command));
      } else if (command == 'N') {
        const int number = Number(0, 84);
        const double factor = Dots();
        notes.push_back(number == 0 ? Pause(state_.length, factor) : Tone(NoteHertz(number), state_.length, factor));
      } else if (command == 'P') {
        const int length = Number(1, 64);
        notes.push_back(Pause(length, Dots()));
      } else if (command == 'O') {
        state_.octave = Number(0, 6);
      } else if (command == '>') {
        if (state_.octave < 6) ++state_.octave;
      } else if (command == '<') {
        if (state_.octave > 0) --state_.octave;
      } else if (command == 'L') {
        state_.length = Number(1, 64);
      } else if (command == 'T') {
        state_.tempo = Number(32, 255);
      } else if (command == 'M') {
        Mode();
      } else {
        throw MusicError{};
      }
    }
    return notes;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ';')) ++at_;
  }

  bool AtDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }

  // A number that must follow its command.
  int Number(int lowest, int highest) {
    const std::optional<int> n = OptionalNumber();
    if (!n || *n < lowest || *n > highest) throw MusicError{};
    return *n;
  }

  std::optional<int> OptionalNumber() {
    if (!AtDigit()) return std::nullopt;
    long value = 0;
    while (AtDigit()) {
      value = std::min(value * 10 + (text_[at_++] - '0'), 1'000'000L);  // past every range, never overflowing
    }
    return static_cast<int>(value);
  }

  // Each dot makes the note half as long again.
  double Dots() {
    double factor = 1;
    while (at_ < text_.size() && text_[at_] == '.') {
      factor *= 1.5;
      ++at_;
    }
    return factor;
  }

  // A to G: a sharp (# or +) or flat (-), then a length, then dots. A sharp
  // or flat may step into the next octave (B# is the C above); past the
  // ends of the table it is wrong.
  Note Letter(char letter) {
    int semitone = kLetterSemitone[letter - 'A'];
    if (at_ < text_.size() && (text_[at_] == '#' || text_[at_] == '+')) {
      ++semitone;
      ++at_;
    } else if (at_ < text_.size() && text_[at_] == '-') {
      --semitone;
      ++at_;
    }
    int length = state_.length;
    if (AtDigit()) length = Number(1, 64);
    const double factor = Dots();
    const int number = state_.octave * 12 + semitone + 1;
    if (number < 1 || number > 84) throw MusicError{};
    return Tone(NoteHertz(number), length, factor);
  }

  void Mode() {
    if (at_ >= text_.size()) throw MusicError{};
    switch (Upper(text_[at_++])) {
      case 'N': state_.style = MusicState::Style::kNormal; break;
      case 'L': state_.style = MusicState::Style::kLegato; break;
      case 'S': state_.style = MusicState::Style::kStaccato; break;
      case 'F': state_.background = false; break;
      case 'B': state_.background = true; break;
      default: throw MusicError{};
    }
  }

  // A note of 1/length of a whole note (four quarter notes) at the tempo.
  Clock::Duration Length(int length, double factor) const {
    const double seconds = 240.0 / (static_cast<double>(length) * state_.tempo) * factor;
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds));
  }

  Note Tone(double hertz, int length, double factor) const {
    const Clock::Duration whole = Length(length, factor);
    Clock::Duration sounding = whole;
    if (state_.style == MusicState::Style::kNormal) sounding = whole * 7 / 8;
    if (state_.style == MusicState::Style::kStaccato) sounding = whole * 3 / 4;
    return Note{hertz, sounding, whole};
  }

  Note Pause(int length, double factor) const { return Note{0, {}, Length(length, factor)}; }

  std::string_view text_;
  std::size_t at_ = 0;
  MusicState& state_;
};

}  // namespace

double NoteHertz(int number) { return 440.0 * std::pow(2.0, (number - 34) / 12.0); }

std::vector<Note> ParseMusic(std::string_view text, MusicState& state) {
  MusicState changed = state;
  std::vector<Note> notes = MusicReader(text, changed).Read();
  state = changed;
  return notes;
}

}  // namespace vantori::pc
