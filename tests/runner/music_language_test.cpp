// PLAY's music language: strings in, notes of frequency and length out, and
// the strings BASIC refuses.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/speaker/music_language.h"

namespace vantori::runner_test {
namespace {

using pc::MusicError;
using pc::MusicState;
using pc::Note;
using pc::ParseMusic;

// A note as the table writes it: Hz, then milliseconds sounding and in all.
struct Heard {
  double hertz;
  double sounding_ms;
  double length_ms;
};

struct MusicCase {
  std::string name;
  std::string music;
  std::vector<Heard> notes;
};

double Ms(Clock::Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr double kO0C = 65.4064;  // N1
constexpr double kO6B = 7902.13;  // N84
constexpr double kO2A = 440;      // N34
constexpr double kO4A = 1760;     // the default octave's A

TEST(MusicLanguage, StringsGiveTheirNotes) {
  const std::vector<MusicCase> cases = {
      // The defaults: O4, L4, T120, MN (7/8 of the note sounds).
      {"a_quarter_at_120_is_half_a_second", "A", {{kO4A, 437.5, 500}}},
      {"o2_a_is_440", "O2A", {{kO2A, 437.5, 500}}},
      {"n34_is_the_same_note", "N34", {{kO2A, 437.5, 500}}},
      {"the_table_ends", "N1N84", {{kO0C, 437.5, 500}, {kO6B, 437.5, 500}}},
      {"o6_c_and_b", "O6CB", {{4186.01, 437.5, 500}, {kO6B, 437.5, 500}}},
      {"o0_c", "O0C", {{kO0C, 437.5, 500}}},
      {"sharps_and_flats", "O2G#A-A+B-", {{415.305, 437.5, 500}, {415.305, 437.5, 500}, {466.164, 437.5, 500},
                                          {466.164, 437.5, 500}}},
      {"b_sharp_is_the_c_above", "O3B#", {{1046.50, 437.5, 500}}},
      {"c_flat_is_the_b_below", "O3C-", {{493.883, 437.5, 500}}},
      {"a_length_after_the_note", "O2A8A16A1", {{kO2A, 218.75, 250}, {kO2A, 109.375, 125}, {kO2A, 1750, 2000}}},
      {"l_sets_the_length", "L8O2AL64A", {{kO2A, 218.75, 250}, {kO2A, 27.34375, 31.25}}},
      {"dots_make_it_half_as_long_again", "O2A.A..", {{kO2A, 656.25, 750}, {kO2A, 984.375, 1125}}},
      {"n_takes_l_and_dots", "L2N34.", {{kO2A, 1312.5, 1500}}},
      {"n0_is_a_pause", "N0", {{0, 0, 500}}},
      {"p_is_a_pause_of_its_length", "P8P1P4.", {{0, 0, 250}, {0, 0, 2000}, {0, 0, 750}}},
      {"ml_sounds_all_ms_three_quarters", "MLO2AMSAMNA", {{kO2A, 500, 500}, {kO2A, 375, 500}, {kO2A, 437.5, 500}}},
      {"pauses_ignore_the_style", "MSP4", {{0, 0, 500}}},
      {"tempo_edges", "T32O2AT255A", {{kO2A, 1640.625, 1875}, {kO2A, 205.88235, 235.29412}}},
      {"octave_steps", "O2A>A<<A", {{kO2A, 437.5, 500}, {880, 437.5, 500}, {220, 437.5, 500}}},
      {"octave_steps_stop_at_the_ends", "O6>BO0<C", {{kO6B, 437.5, 500}, {kO0C, 437.5, 500}}},
      {"blanks_small_letters_and_semicolons", " o2 a ; mb t120 l4 c ", {{kO2A, 437.5, 500}, {261.626, 437.5, 500}}},
      {"settings_alone_play_nothing", "O3L8T200MSMB", {}},
      {"nothing", "", {}},
  };
  for (const MusicCase& c : cases) {
    MusicState state;
    const std::vector<Note> notes = ParseMusic(c.music, state);
    ASSERT_EQ(notes.size(), c.notes.size()) << c.name;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(notes[i].hertz, c.notes[i].hertz, c.notes[i].hertz * 1e-5) << c.name << " note " << i;
      EXPECT_NEAR(Ms(notes[i].length), c.notes[i].length_ms, 0.001) << c.name << " note " << i;
      EXPECT_NEAR(Ms(notes[i].sounding), c.notes[i].sounding_ms, 0.001) << c.name << " note " << i;
    }
  }
}

// Out of range, not a command, or X and = (which take a variable through
// VARPTR$): BASIC's "Illegal function call".
TEST(MusicLanguage, StringsOutOfRangeAreIllegal) {
  const std::vector<std::string> illegal = {
      "O7", "O", "L0", "L65", "L", "T31", "T256", "T", "N85", "N", "P0", "P65", "P", "A0", "A65",
      "O6B#", "O0C-", "H", "V10", "M", "MX", "A+-", "O99999999999999999999", "C#,D", "Z",
      "X", "CDX", "T=", "O=", "N="};
  for (const std::string& music : illegal) {
    MusicState state;
    EXPECT_THROW(ParseMusic(music, state), MusicError) << music;
  }
}

// The settings carry on to the next PLAY; a bad string changes none.
TEST(MusicLanguage, SettingsStayForTheNextStringUnlessItIsBad) {
  MusicState state;
  ParseMusic("O2 L8 T60 MS MB", state);
  const MusicState expected{2, 8, 60, MusicState::Style::kStaccato, true};
  EXPECT_EQ(state, expected);
  const std::vector<Note> notes = ParseMusic("A", state);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(Ms(notes[0].length), 500, 0.001);  // an eighth at 60
  EXPECT_THROW(ParseMusic("O5 L2 MF Q", state), MusicError);
  EXPECT_EQ(state, expected);
}

}  // namespace
}  // namespace vantori::runner_test
