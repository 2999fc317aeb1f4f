/*
 * Computes the screens a menu highlight passes through by running the real program headless. For
 * each count from zero to `moves`, ScreensAfterMoves replays the program from a fresh console in
 * PresentedAfter. Each replay is fed PlaceOf's lead keys plus that many copies of the move key,
 * and the last presented screen is kept.
 */
#include "bench/headless_moves.h"

#include <string>

#include "console/screen/console.h"
#include "console/screen/keys.h"
#include "console/screen/program_errors.h"
#include "generator/vantgen.h"
#include "samples/samples.h"
#include "tests/support/headless_terminal.h"
#include "vantgen/emitter_table.h"

namespace vantori::bench {
namespace {

// The keys that lead to the place, and the key that moves its highlight.
struct Place {
  std::vector<std::string> lead;
  std::string move;
};

Place PlaceOf(MovePlace place) {
  switch (place) {
    case MovePlace::kTitleBar: return {{}, ExtendedKey(kScanRight)};
    case MovePlace::kPullDown: return {{"\r"}, ExtendedKey(kScanDown)};
    case MovePlace::kKelvor: return {{}, ExtendedKey(kScanDown)};
  }
  return {};
}

TextScreen PresentedAfter(MovePlace place, const std::vector<std::string>& keys) {
  FakeClock clock;
  HeadlessTerminal term(clock, keys);
  Console con(term, clock);
  // A ScriptEnded throw ends the replay without error; the screen last presented is the result.
  try {
    if (place == MovePlace::kKelvor) {
      kelvor::RunKelvor(con);
    } else {
      RunVantgen(con, DefaultEmitters());
    }
  } catch (const ScriptEnded&) {
  }
  return term.presented();
}

}  // namespace

std::vector<TextScreen> ScreensAfterMoves(MovePlace place, int moves) {
  const Place p = PlaceOf(place);
  std::vector<TextScreen> screens;
  std::vector<std::string> keys = p.lead;
  // The loop includes `moves` itself, so 2 moves give 3 screens: lead keys alone, then one move,
  // then two.
  for (int i = 0; i <= moves; ++i) {
    screens.push_back(PresentedAfter(place, keys));
    keys.push_back(p.move);
  }
  return screens;
}

}  // namespace vantori::bench
