#include "tests/fuzz/line_input_checks.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/screen/console.h"
#include "console/screen/keys.h"
#include "console/screen/program_errors.h"
#include "console/terminal/key_decoder.h"
#include "tests/fuzz/key_decoder_checks.h"
#include "tests/support/headless_terminal.h"

namespace vantori {
namespace {

using Keys = std::vector<std::string>;

constexpr std::size_t kMaxInputLength = 255;
constexpr std::uint8_t kBackground = '#';  // fills the screen, so an erased echo shows

// What the keys type, line by line, as a person reading the screen would
// expect: Enter ends a line, Backspace takes back the last character, other
// control keys and extended keys type nothing, and a line stops growing at
// 255 characters.
struct TypedLine {
  std::string text;
  std::size_t longest = 0;   // the most characters it had at any time
  std::size_t end_key = 0;   // the index of its Enter key
  bool ended = false;        // false: the keys ran out first
};

std::vector<TypedLine> TypedLines(const Keys& keys) {
  std::vector<TypedLine> lines(1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = keys[i];
    TypedLine& line = lines.back();
    if (key.size() != 1) continue;
    const auto code = static_cast<std::uint8_t>(key[0]);
    if (code == 13) {
      line.ended = true;
      line.end_key = i;
      lines.emplace_back();
    } else if (code == 8) {
      if (!line.text.empty()) line.text.pop_back();
    } else if (code >= 32 && line.text.size() < kMaxInputLength) {
      line.text += key;
      if (line.text.size() > line.longest) line.longest = line.text.size();
    }
  }
  return lines;
}

// A whole number in range, blanks around it allowed, or nothing but blanks
// (which reads as 0): answers no number question may refuse.
bool IsPlainNumberInRange(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return true;
  const std::string body = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  std::size_t i = (body[0] == '+' || body[0] == '-') ? 1 : 0;
  if (i == body.size() || body.size() - i > 5) return false;
  for (std::size_t j = i; j < body.size(); ++j) {
    if (body[j] < '0' || body[j] > '9') return false;
  }
  const long value = std::strtol(body.c_str(), nullptr, 10);
  return value >= -32768 && value <= 32767;
}

Keys KeysFrom(std::string_view bytes, bool raw, bool caps_lock) {
  Keys keys;
  if (raw) {
    for (char c : bytes) keys.emplace_back(1, c);
  } else {
    KeyDecoder decoder;
    keys = decoder.Feed(bytes);
    for (auto& key : decoder.Flush()) keys.push_back(std::move(key));
  }
  if (caps_lock) {
    for (auto& key : keys) key = ApplyCapsLock(std::move(key));
  }
  return keys;
}

// The echo of a text answer that scrolled nothing: the prompt's blank, the
// answer, then blanks where Backspace erased what was typed past it.
std::string EchoFault(const TextScreen& screen, int row, int col, const TypedLine& line) {
  const int start = (row - 1) * kScreenCols + (col - 1);
  for (std::size_t i = 0; i <= line.longest; ++i) {
    const int at = start + static_cast<int>(i);
    const std::uint8_t want = i == 0 ? ' ' : i <= line.text.size() ? static_cast<std::uint8_t>(line.text[i - 1]) : ' ';
    const Cell cell = screen.At(at / kScreenCols + 1, at % kScreenCols + 1);
    if (cell.ch != want) {
      return "echo cell " + std::to_string(i) + " shows " + std::to_string(cell.ch) + ", not " + std::to_string(want);
    }
  }
  return "";
}

}  // namespace

std::string LineInputFault(std::string_view data) {
  if (data.size() < 3) return "";
  const auto flags = static_cast<std::uint8_t>(data[0]);
  const bool number = flags & 1, caps_lock = flags & 2, raw = flags & 4, together = flags & 8;
  const int row = static_cast<std::uint8_t>(data[1]) % kScreenRows + 1;
  const int col = static_cast<std::uint8_t>(data[2]) % kScreenCols + 1;
  const Keys keys = KeysFrom(data.substr(3), raw, caps_lock);
  const std::vector<TypedLine> lines = TypedLines(keys);

  FakeClock clock;
  HeadlessTerminal terminal(clock);
  // The keys are queued before Caps Lock, as a terminal hands them over.
  const Keys sent = KeysFrom(data.substr(3), raw, false);
  if (together) {
    terminal.AddKeysTogether(sent);
  } else {
    terminal.AddKeys(sent);
  }
  Console console(terminal, clock);
  console.SetCapsLock(caps_lock);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) console.screen().Put(r, c, Cell{kBackground, 7});
  }
  console.Locate(row, col);

  try {
    if (!number) {
      const std::string answer = console.ReadLine();
      const TypedLine& line = lines.front();
      if (!line.ended) return "an answer without Enter";
      if (answer != line.text) return "answer " + Printable(answer) + ", typed " + Printable(line.text);
      // Nothing scrolled when the echo and the row after it stay above row 24.
      const int last = (row - 1) * kScreenCols + (col - 1) + static_cast<int>(line.longest);
      if (last < (kScreenRows - 2) * kScreenCols) {
        if (auto fault = EchoFault(console.screen(), row, col, line); !fault.empty()) return fault;
      }
    } else {
      const int answer = console.ReadInteger();
      if (answer < -32768 || answer > 32767) return "number " + std::to_string(answer) + " beyond 16 bits";
      if (!together) {
        // One key per wait: the keys the terminal still holds tell which
        // line was taken.
        const std::size_t used = sent.size() - terminal.keys_left();
        for (const TypedLine& line : lines) {
          if (!line.ended || line.end_key + 1 > used) return "an answer without its Enter";
          if (line.end_key + 1 == used) break;
          if (IsPlainNumberInRange(line.text)) return "refused the number " + Printable(line.text);
        }
      }
    }
  } catch (const ScriptEnded&) {
    // The keys ran out before an answer: every line typed was refused.
    if (!number && lines.front().ended) return "Enter typed but no answer";
    if (number) {
      for (const TypedLine& line : lines) {
        if (line.ended && IsPlainNumberInRange(line.text)) return "refused the number " + Printable(line.text);
      }
    }
  }
  const auto& s = console.screen();
  if (s.cursor_row < 1 || s.cursor_row > kScreenRows || s.cursor_col < 1 || s.cursor_col > kScreenCols + 1) {
    return "cursor left the screen";
  }
  return "";
}

}  // namespace vantori
