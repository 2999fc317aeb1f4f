// PlayTune and the ten tunes it knows.
#include <vector>

#include "console/screen/console.h"
#include "console/pc/dos.h"

namespace vantori {
namespace {

struct Note {
  int hertz;
  int ticks;  // BIOS timer ticks
};

struct Tune {
  int number;
  std::vector<Note> notes;
};

// The tunes as the PC speaker played them. A terminal has no speaker whose
// pitch we could set, so only the durations are heard (as time taken); the
// frequencies keep the table the record of what each tune is.
const std::vector<Tune> kTunes = {
    {1, {{100, 5}}},
    {2, {{200, 5}}},
    {3, {{400, 5}}},
    {4, {{800, 5}}},
    {5, {{1600, 5}}},
    {6, {{659, 1}, {523, 1}, {659, 1}, {523, 1}}},
    {7, {{300, 1}, {350, 1}, {400, 1}, {450, 1}, {500, 1}, {550, 1}, {600, 1}, {650, 1}, {700, 1}, {750, 1}}},
    {8, {{1000, 1}, {1100, 1}, {1200, 1}, {1300, 1}, {1400, 1}, {1500, 1}, {1600, 1}, {1700, 1}}},
    {9, {{200, 1}, {400, 1}, {800, 1}, {1600, 1}, {3200, 1}, {6400, 1}}},
    {10, {{220, 1}, {330, 1}, {440, 1}, {660, 1}, {880, 1}, {1319, 1}, {1760, 1}}},
};

const Tune* FindTune(int number) {
  for (const Tune& tune : kTunes) {
    if (tune.number == number) return &tune;
  }
  return nullptr;
}

}  // namespace

void PlayTune(Console& con, int tune) {
  // The first note starts on a tick boundary; every call waits for it, even
  // one whose number plays nothing.
  WaitTicks(con, 1);
  const Tune* found = FindTune(tune);
  if (found == nullptr) return;
  // The bell stands in for the speaker; the tune still takes its full time,
  // so the program goes on when the tune would have ended.
  con.Bell();
  for (const Note& note : found->notes) WaitTicks(con, note.ticks);
}

}  // namespace vantori
