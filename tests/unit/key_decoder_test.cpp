#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_locale.h"

namespace vantori {
namespace {

using Keys = std::vector<std::string>;

// An extended key's text, spelled out here rather than taken from keys.h so the
// scan codes are checked too.
std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

const std::string kEscKey = "\033";

// Bytes in, keys out. `flushed` is set for rows whose bytes end in an
// unfinished key: the decoder must then report Pending(), and Flush() (the Esc
// delay passed) must give these keys. Rows without it must not be pending.
// Escapes are written "\033" (octal) so that a following letter or digit
// cannot join the escape.
struct DecodeCase {
  std::string name;
  std::string bytes;
  Keys fed;
  std::optional<Keys> flushed = std::nullopt;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DecodeCase> kDecodeCases = {
    // Ordinary keys.
    {"letters", "aZ", {"a", "Z"}},
    {"printable_edges", " ~", {" ", "~"}},
    {"ctrl_letters", "\x01\x1a", {"\x01", "\x1a"}},
    {"tab_enter_linefeed", "\t\r\n", {"\t", "\r", "\n"}},
    {"backspace_127", "\x7f", {"\b"}},
    {"backspace_8", "\b", {"\b"}},
    {"ctrl_at_is_extended_3", std::string(1, '\0'), {Ext(3)}},
    // Esc: alone, doubled, and as the Alt prefix.
    {"lone_esc_needs_flush", "\033", {}, Keys{kEscKey}},
    {"esc_esc", "\033\033", {kEscKey}, Keys{kEscKey}},
    {"esc_then_enter", "\033\r", {kEscKey, "\r"}},
    {"esc_then_space", "\033 ", {kEscKey, " "}},
    {"esc_then_utf8", "\033\xc3\xa9", {kEscKey, "\x82"}},
    {"esc_esc_sequence", "\033\033[A", {kEscKey, Ext(72)}},
    {"alt_q_first_letter_row", "\033q", {Ext(16)}},
    {"alt_p_end_of_row", "\033p", {Ext(25)}},
    {"alt_a_second_row", "\033a", {Ext(30)}},
    {"alt_l_end_of_row", "\033l", {Ext(38)}},
    {"alt_z_third_row", "\033z", {Ext(44)}},
    {"alt_m_end_of_row", "\033m", {Ext(50)}},
    {"alt_capital_q", "\033Q", {Ext(16)}},
    {"alt_small_o", "\033o", {Ext(24)}},
    {"alt_capital_o_waits_for_ss3", "\033O", {}, Keys{Ext(24)}},
    {"alt_capital_o_then_enter", "\033O\r", {Ext(24), "\r"}},
    {"alt_capital_o_then_esc", "\033O\033", {Ext(24)}, Keys{kEscKey}},
    {"alt_1", "\0331", {Ext(120)}},
    {"alt_9", "\0339", {Ext(128)}},
    {"alt_0", "\0330", {Ext(129)}},
    {"alt_keys_in_a_row", "\033x\033c\0335", {Ext(45), Ext(46), Ext(124)}},
    // Arrows.
    {"csi_arrows", "\033[A\033[B\033[C\033[D", {Ext(72), Ext(80), Ext(77), Ext(75)}},
    {"ss3_arrows", "\033OA\033OB\033OC\033OD", {Ext(72), Ext(80), Ext(77), Ext(75)}},
    {"rxvt_shift_arrows", "\033[a\033[d", {Ext(72), Ext(75)}},
    {"rxvt_ctrl_arrows", "\033Ob\033Oc", {Ext(80), Ext(77)}},
    // Home and End in every form terminals use.
    {"home_end_csi", "\033[H\033[F", {Ext(71), Ext(79)}},
    {"home_end_ss3", "\033OH\033OF", {Ext(71), Ext(79)}},
    {"home_end_vt220", "\033[1~\033[4~", {Ext(71), Ext(79)}},
    {"home_end_rxvt", "\033[7~\033[8~", {Ext(71), Ext(79)}},
    {"ins_del_pgup_pgdn", "\033[2~\033[3~\033[5~\033[6~", {Ext(82), Ext(83), Ext(73), Ext(81)}},
    // Function keys.
    {"f1_f4_ss3", "\033OP\033OQ\033OR\033OS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"f1_f4_vt220", "\033[11~\033[12~\033[13~\033[14~", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"f1_f5_linux_console",
     "\033[[A\033[[B\033[[C\033[[D\033[[E",
     {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
    {"f5_f8", "\033[15~\033[17~\033[18~\033[19~", {Ext(63), Ext(64), Ext(65), Ext(66)}},
    {"f9_f12", "\033[20~\033[21~\033[23~\033[24~", {Ext(67), Ext(68), Ext(133), Ext(134)}},
    // Modifiers are ignored: the key counts as itself.
    {"ctrl_up", "\033[1;5A", {Ext(72)}},
    {"shift_left", "\033[1;2D", {Ext(75)}},
    {"ctrl_home", "\033[1;5H", {Ext(71)}},
    {"shift_pgup", "\033[5;2~", {Ext(73)}},
    {"ctrl_f5", "\033[15;5~", {Ext(63)}},
    {"shift_f12", "\033[24;2~", {Ext(134)}},
    {"shift_f1_xterm", "\033[1;2P", {Ext(59)}},
    {"shift_f2_ss3_parameter", "\033O2Q", {Ext(60)}},
    {"ctrl_del_rxvt", "\033[3^", {Ext(83)}},
    {"shift_pgdn_rxvt", "\033[6$", {Ext(81)}},
    {"ctrl_shift_ins_rxvt", "\033[2@", {Ext(82)}},
    {"kitty_subparameter", "\033[1;5:1A", {Ext(72)}},
    // Other keys the PC knows.
    {"shift_tab", "\033[Z", {Ext(15)}},
    {"keypad_enter_and_digits", "\033OM\033Op\033Oy", {"\r", "0", "9"}},
    {"keypad_operators", "\033Oj\033Ok\033Om\033On\033Oo", {"*", "+", "-", ".", "/"}},
    // Complete sequences that are no key vanish whole, and what follows survives.
    {"unknown_tilde_number", "\033[99~x", {"x"}},
    {"f5_gap_16", "\033[16~x", {"x"}},
    {"f10_gap_22", "\033[22~", {}},
    {"numbered_letter_sequence", "\033[5A", {}},
    {"unknown_csi_letter", "\033[Kx", {"x"}},
    {"focus_report", "\033[I\033[O", {}},
    {"sgr_mouse_report", "\033[<0;10;5Mx", {"x"}},
    {"private_report", "\033[?1;2cx", {"x"}},
    {"private_report_with_dollar", "\033[?1;2$yx", {"x"}},
    {"intermediate_byte", "\033[2 qx", {"x"}},
    {"unknown_ss3", "\033OZx", {"x"}},
    {"unknown_linux_console", "\033[[Zx", {"x"}},
    {"overlong_sequence", "\033[" + std::string(100, '1') + "~x", {"x"}},
    // A byte that cannot belong to a sequence ends it; the byte is kept.
    {"csi_cut_by_enter", "\033[\r", {"\r"}},
    {"csi_cut_by_esc", "\033[1;\033[A", {Ext(72)}},
    {"linux_console_cut_by_esc", "\033[[\033[B", {Ext(80)}},
    {"ss3_parameter_cut_by_enter", "\033O5\r", {"\r"}},
    // Unfinished at the end of the Esc delay: dropped.
    {"unfinished_csi", "\033[", {}, Keys{}},
    {"unfinished_csi_parameters", "\033[1;5", {}, Keys{}},
    {"unfinished_linux_console", "\033[[", {}, Keys{}},
    {"unfinished_ss3_parameter", "\033O2", {}, Keys{}},
    {"unfinished_overlong_sequence", "\033[" + std::string(100, '1'), {}, Keys{}},
    {"half_utf8", "a\xc3", {"a"}, Keys{}},
    // Non-ASCII characters become their CP437 codes where CP437 has them.
    {"e_acute", "\xc3\xa9", {"\x82"}},
    {"a_umlaut_and_pound", "\xc3\xa4\xc2\xa3", {"\x84", "\x9c"}},
    {"box_line_three_bytes", "\xe2\x94\x80", {"\xc4"}},
    {"no_break_space", "\xc2\xa0", {"\xff"}},
    {"euro_sign_missing_from_cp437", "\xe2\x82\xac" "a", {"a"}},
    {"emoji_four_bytes", "\xf0\x9f\x98\x80" "a", {"a"}},
    // The look-alikes of CP437's codes 1-31 are characters, not control keys:
    // typed or pasted, they must not act as Enter (13), Backspace (8), Tab (9)
    // or Esc (27). They are dropped; the house (127) is a character.
    {"music_note_is_not_enter", "a\xe2\x99\xaa" "b", {"a", "b"}},
    {"inverse_bullet_is_not_backspace", "\xe2\x97\x98", {}},
    {"circle_is_not_tab", "\xe2\x97\x8b", {}},
    {"left_arrow_is_not_esc", "\xe2\x86\x90" "x", {"x"}},
    {"smiley_is_not_ctrl_a", "\xe2\x98\xba", {}},
    {"house_is_a_character", "\xe2\x8c\x82", {"\x7f"}},
    // Bytes that are not UTF-8 are dropped without taking good bytes along.
    {"stray_continuation", "\x80" "a", {"a"}},
    {"invalid_lead_bytes", "\xc0\xc1\xf5\xff" "a", {"a"}},
    {"overlong_small_i", "\xc1\xa9" "a", {"a"}},
    {"overlong_e_acute", "\xe0\x83\xa9" "a", {"a"}},
    {"surrogate", "\xed\xa0\x80" "a", {"a"}},
    {"past_unicode", "\xf4\x90\x80\x80" "a", {"a"}},
    {"truncated_by_ascii", "\xc3" "a", {"a"}},
    {"truncated_by_esc", "\xe2\x94\033[A", {Ext(72)}},
};

struct Decoded {
  Keys fed;
  bool pending = false;
  std::optional<Keys> flushed;
  bool pending_after_flush = false;
};

// Feeds `pieces` one after another, then flushes if the row says so.
Decoded Decode(const std::vector<std::string>& pieces, bool flush) {
  KeyDecoder decoder;
  Decoded out;
  for (const std::string& piece : pieces) {
    Keys keys = decoder.Feed(piece);
    out.fed.insert(out.fed.end(), keys.begin(), keys.end());
  }
  out.pending = decoder.Pending();
  if (flush) {
    out.flushed = decoder.Flush();
    out.pending_after_flush = decoder.Pending();
  }
  return out;
}

void ExpectDecodes(const DecodeCase& c, const std::vector<std::string>& pieces) {
  const Decoded got = Decode(pieces, c.flushed.has_value());
  EXPECT_EQ(got.fed, c.fed);
  EXPECT_EQ(got.pending, c.flushed.has_value());
  EXPECT_EQ(got.flushed, c.flushed);
  EXPECT_FALSE(got.pending_after_flush);
}

class KeyDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, DecodesBytesFedAtOnce) { ExpectDecodes(GetParam(), {GetParam().bytes}); }

TEST_P(KeyDecoderTest, DecodesTheSameFedOneByteAtATime) {
  std::vector<std::string> pieces;
  for (char byte : GetParam().bytes) pieces.emplace_back(1, byte);
  ExpectDecodes(GetParam(), pieces);
}

TEST_P(KeyDecoderTest, DecodesTheSameSplitAnywhereInTwo) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    SCOPED_TRACE("split at " + std::to_string(at));
    ExpectDecodes(GetParam(), {bytes.substr(0, at), bytes.substr(at)});
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderTest, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& row) { return row.param.name; });

// A Latin-1 locale, where the terminal sends each typed character as one
// byte: an installed one, or else one made from the system's en_US.
LocaleRecipe Latin1Locale() {
  return {LC_CTYPE,
          {"en_US.ISO-8859-1", "en_US.iso88591", "de_DE.ISO-8859-1", "de_DE.iso88591"},
          "",
          "en_US",
          "ISO-8859-1",
          [] { return std::string(nl_langinfo(CODESET)) == "ISO-8859-1"; }};
}

// Typed characters are read in the locale's character set and give the same
// CP437 codes as their UTF-8 forms do in a UTF-8 locale.
TEST(KeyDecoderLocaleTest, ReadsTypedCharactersInTheLocalesCharacterSet) {
  TestLocale latin1(Latin1Locale());
  if (!latin1.active()) GTEST_SKIP() << "no ISO-8859-1 locale installed and localedef failed";
  const std::vector<DecodeCase> cases = {
      {"cafe_acute", "caf\xe9", {"c", "a", "f", "\x82"}},
      {"e_acute_twice", "\xe9\xe9", {"\x82", "\x82"}},
      {"a_umlaut_pound_sharp_s", "\xe4\xa3\xdf", {"\x84", "\x9c", "\xe1"}},
      {"capital_n_tilde_inverted_question", "\xd1\xbf", {"\xa5", "\xa8"}},
      {"no_break_space", "\xa0", {"\xff"}},
      {"c1_control_is_no_key", "\x85" "a", {"a"}},
      {"missing_from_cp437", "\xa9" "a", {"a"}},  // (c)
      {"esc_then_e_acute", "\033\xe9", {kEscKey, "\x82"}},
      {"arrow_then_e_acute", "\033[A\xe9", {Ext(72), "\x82"}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDecodes(c, {c.bytes});
  }
}

// After a Flush the decoder starts clean: Esc and what follows are read anew.
TEST(KeyDecoderFlushTest, DecodingGoesOnAfterFlush) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("x\033"), Keys{"x"});
  EXPECT_EQ(decoder.Flush(), Keys{kEscKey});
  EXPECT_EQ(decoder.Feed("q"), Keys{"q"});  // not Alt+Q: the Esc was already given
  EXPECT_EQ(decoder.Feed("\033[1;"), Keys{});
  EXPECT_EQ(decoder.Flush(), Keys{});
  EXPECT_EQ(decoder.Feed("5A"), (Keys{"5", "A"}));  // the dropped sequence stays dropped
  EXPECT_EQ(decoder.Flush(), Keys{});              // nothing pending: nothing to give
  EXPECT_EQ(decoder.Feed("\033" "[" + std::string(100, '2')), Keys{});
  EXPECT_EQ(decoder.Flush(), Keys{});
  EXPECT_EQ(decoder.Feed("~\033OP"), (Keys{"~", Ext(59)}));  // no longer skipping the long one
}

}  // namespace
}  // namespace vantori
