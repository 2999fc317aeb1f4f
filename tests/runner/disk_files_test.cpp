// BASIC's files on the program's disk: each statement's round trip, the
// byte layouts of records and MK$/CV, text as DOS wrote it, the errors
// with their numbers trapped by ON ERROR, and the reach of names: nothing
// outside the disk's directory is read, created or changed.
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pc/disk/dos_names.h"
#include "pc/disk/host_disk.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/temp_dir.h"

namespace vantori::runner_test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    names.insert(fs::relative(entry.path(), dir).string());
  }
  return names;
}

class DiskFiles : public testing::Test {
 protected:
  DiskFiles() {
    fs::create_directory(disk);
    fs::create_directory(outside);
    WriteFile(outside / "secret.txt", "SECRET\r\n");
  }

  struct Ran {
    std::optional<basic::BasicError> error;
    bool script_ended = false;
    std::vector<std::string> rows;  // rows 1 to 25, without trailing blanks
  };

  // Runs `lines` with the disk's directory as drive C:.
  Ran Run(const std::vector<std::string>& lines, const Keys& keys = {}) {
    pc::HostDisk host(disk.string());
    HeadlessRun run;
    run.term.AddKeys(keys);
    Ran ran;
    const basic::Program program = ReadLines(lines);
    basic::SubArguments arguments = ResolveArguments(program, {});
    arguments.disk = &host;
    try {
      basic::RunBasicProgram(program, run.con, arguments);
    } catch (const basic::BasicError& error) {
      ran.error = error;
    } catch (const ScriptEnded&) {
      ran.script_ended = true;
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      std::string text = run.screen().RowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      ran.rows.push_back(text);
    }
    return ran;
  }

  // Row 1 of a run that must end without an error.
  std::string FirstRow(const std::vector<std::string>& lines) {
    const Ran ran = Run(lines);
    EXPECT_FALSE(ran.error) << ran.error->message << " in line " << ran.error->line;
    return ran.rows[0];
  }

  TempDir root{"vantori-disk"};
  fs::path disk = root.path / "disk";
  fs::path outside = root.path / "outside";
};

// Each way of writing a file read back the way that matches it, and the
// bytes the file holds.
TEST_F(DiskFiles, EachStatementReadsBackWhatItsPartnerWrote) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string shown;  // row 1
    std::string bytes;  // of T.DAT, when not empty
  };
  const Case cases[] = {
      {"write_then_input",
       {"OPEN \"T.DAT\" FOR OUTPUT AS #1", "WRITE #1, \"a, b\", 3.5, -2", "WRITE #1, \"x\"", "CLOSE #1",
        "OPEN \"T.DAT\" FOR INPUT AS 1", "INPUT #1, a$, x, y%, b$", "PRINT a$; x; y%; b$; EOF(1)"},
       "a, b 3.5 -2 x-1",
       "\"a, b\",3.5,-2\r\n\"x\"\r\n"},
      {"print_then_line_input",
       {"OPEN \"T.DAT\" FOR OUTPUT AS #1", "PRINT #1, \"x\"; 5, \"y\"", "PRINT #1, TAB(4); \"z\"; SPC(2); \"w\";",
        "PRINT #1,", "CLOSE", "OPEN \"T.DAT\" FOR INPUT AS #2", "LINE INPUT #2, a$", "LINE INPUT #2, b$",
        "PRINT \"[\"; a$; \"][\"; b$; \"]\""},
       "[x 5           y][   z  w]",
       "x 5           y\r\n   z  w\r\n"},
      {"print_using_to_a_file",
       {"OPEN \"T.DAT\" FOR OUTPUT AS #1", "PRINT #1, USING \"##.#|\"; 3.14159; 2", "CLOSE"},
       "",
       " 3.1| 2.0|\r\n"},
      {"append_adds_at_the_end",
       {"OPEN \"T.DAT\" FOR OUTPUT AS #1: PRINT #1, \"one\": CLOSE", "OPEN \"T.DAT\" FOR APPEND AS #1",
        "PRINT #1, \"two\": CLOSE", "OPEN \"T.DAT\" FOR INPUT AS #1", "DO WHILE NOT EOF(1)",
        "LINE INPUT #1, l$: PRINT l$; \" \";", "LOOP"},
       "one two",
       "one\r\ntwo\r\n"},
      {"input_fields_by_basics_rules",
       {"OPEN \"T.DAT\" FOR OUTPUT AS #1", "PRINT #1, \"  left , \"; CHR$(34); \"q,q\"; CHR$(34); \" , 12 -3\"", "CLOSE",
        "OPEN \"T.DAT\" FOR INPUT AS #1", "INPUT #1, a$, b$, c, d", "PRINT \"[\"; a$; \"][\"; b$; \"]\"; c; d"},
       "[left][q,q] 12 -3",
       ""},
      {"type_record_put_then_get",
       {"TYPE Rec", "  n AS INTEGER", "  l AS LONG", "  s AS SINGLE", "  d AS DOUBLE", "  t AS STRING * 3",
        "END TYPE", "DIM r AS Rec, q AS Rec", "OPEN \"T.DAT\" FOR RANDOM AS #1 LEN = LEN(r)",
        "r.n = -2: r.l = 65536: r.s = 1: r.d = 1: r.t = \"ab\"", "PUT #1, 2, r", "GET #1, 2, q",
        "PRINT q.n; q.l; q.s; q.d; \"[\"; q.t; \"]\"; LOF(1); LOC(1)"},
       "-2  65536  1  1 [ab ] 42  2",
       std::string(21, '\0') + std::string("\xFE\xFF\x00\x00\x01\x00\x00\x00\x80\x3F", 10) +
           std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) + "ab "},
      {"field_buffers_put_then_get",
       {"OPEN \"T.DAT\" FOR RANDOM AS #1 LEN = 8", "FIELD #1, 3 AS a$, 5 AS b$", "LSET a$ = \"xy\": RSET b$ = \"z\"",
        "PUT #1, 1", "LSET a$ = \"\": LSET b$ = \"\"", "GET #1, 1", "PRINT \"[\"; a$; \"][\"; b$; \"]\""},
       "[xy ][    z]",
       "xy     z"},
      {"binary_at_seek_positions",
       {"OPEN \"T.DAT\" FOR BINARY AS #1", "a$ = \"HELLO\": PUT #1, , a$", "n% = 258: PUT #1, 3, n%",
        "SEEK #1, 5: b$ = \"!\": PUT #1, , b$", "c$ = SPACE$(3): GET #1, 2, c$", "GET #1, 1, k%",
        "PRINT c$; k%; SEEK(1); LOF(1); LOC(1)"},
       "E☻☺ 17736  3  5  2",
       "HE\x02\x01!"},
      {"short_form_open",
       {"OPEN \"O\", #1, \"T.DAT\"", "PRINT #1, \"hi\"", "CLOSE", "OPEN \"i\", 1, \"T.DAT\"", "INPUT #1, a$",
        "PRINT a$; FILEATTR(1, 1); FREEFILE"},
       "hi 1  2",
       "hi\r\n"},
      {"random_eof_past_the_last_record",
       {"DIM a AS STRING * 4", "OPEN \"T.DAT\" FOR RANDOM AS #1 LEN = 4", "a = \"abcd\": PUT #1, , a",
        "GET #1, 2, a: PRINT EOF(1);", "GET #1, 1, a: PRINT EOF(1); a; LOF(1); SEEK(1)"},
       "-1  0 abcd 4  2",
       "abcd"},
      {"mk_and_cv_byte_layouts",
       {"a$ = MKI$(-2) + MKL$(-65536) + MKS$(-1.5) + MKD$(.5)",
        "FOR i = 1 TO LEN(a$): PRINT HEX$(ASC(MID$(a$, i, 1))); \" \";: NEXT"},
       "FE FF 0 0 FF FF 0 0 C0 BF 0 0 0 0 0 0 E0 3F",
       ""},
      {"cv_reads_back_mk",
       {"PRINT CVI(MKI$(-12345)); CVL(MKL$(123456789)); CVS(MKS$(3.25)); CVD(MKD$(1.1#)); CVI(\"AB\" + \"C\")"},
       "-12345  123456789  3.25  1.1  16961",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(disk / "T.DAT");
    EXPECT_EQ(FirstRow(c.lines), c.shown);
    if (!c.bytes.empty()) {
      EXPECT_EQ(ReadBytes(disk / "T.DAT"), c.bytes);
    }
  }
}

// A text file as DOS wrote it: CR LF or LF ends a line, a Ctrl+Z ends the
// file; a line too long for a string is refused as it is read.
TEST_F(DiskFiles, TextFilesAreReadAsDosWroteThem) {
  WriteFile(disk / "DOS.TXT", "one\r\ntwo\nthree\r\n\x1A" "after the end\r\n");
  EXPECT_EQ(FirstRow({"OPEN \"DOS.TXT\" FOR INPUT AS #1", "DO UNTIL EOF(1)", "LINE INPUT #1, l$: PRINT l$; \"|\";",
                      "LOOP", "PRINT LOF(1)"}),
            "one|two|three| 32");
  WriteFile(disk / "LONG.TXT", std::string(40000, 'x') + "\r\n");
  const Ran ran = Run({"OPEN \"LONG.TXT\" FOR INPUT AS #1", "LINE INPUT #1, l$"});
  ASSERT_TRUE(ran.error);
  EXPECT_EQ(ran.error->message, "Out of string space");
  EXPECT_EQ(FirstRow({"OPEN \"DOS.TXT\" FOR INPUT AS #1", "a$ = INPUT$(5, #1): b$ = INPUT$(2, 1)",
                      "PRINT LEN(a$); ASC(RIGHT$(a$, 1)); b$"}),
            " 5  10 tw");
}

// Each of the disk's errors, trapped by ON ERROR with its number.
TEST_F(DiskFiles, EachErrorIsTrappedWithItsNumber) {
  WriteFile(disk / "THERE.TXT", "x\r\n");
  WriteFile(disk / "OTHER.TXT", "y\r\n");
  fs::create_directory(disk / "SUB");
  fs::create_symlink(outside / "secret.txt", disk / "LINK.TXT");
  struct Case {
    const char* statements;
    int err;
  };
  const Case cases[] = {
      {"FIELD #1, 200 AS a$", 50},
      {"PRINT #7, 1", 52},
      {"OPEN \"X\" FOR OUTPUT AS #256", 52},
      {"OPEN \"NOT THERE.TXT\" FOR INPUT AS #2", 53},
      {"KILL \"*.NONE\"", 53},
      {"OPEN \"THERE.TXT\" FOR OUTPUT AS #2: INPUT #2, a$", 54},
      {"OPEN \"THERE.TXT\" FOR INPUT AS #3: PUT #3, 1", 54},
      {"OPEN \"X\" FOR OUTPUT AS #1", 55},
      {"KILL \"R.DAT\"", 55},
      {"OPEN \"THERE.TXT\" FOR APPEND AS #2: OPEN \"there.txt\" FOR INPUT AS #4", 55},
      {"NAME \"R.DAT\" AS \"Q.DAT\"", 55},
      {"NAME \"THERE.TXT\" AS \"OTHER.TXT\"", 58},
      {"OPEN \"X\" FOR RANDOM AS #2 LEN = 0", 59},
      {"OPEN \"X\" FOR RANDOM AS #2 LEN = 32768", 59},
      {"OPEN \"THERE.TXT\" FOR INPUT AS #2: INPUT #2, a$, b$", 62},
      {"GET #1, 0", 63},
      {"OPEN \"\" FOR OUTPUT AS #2", 64},
      {"OPEN \"A\" + CHR$(0) FOR OUTPUT AS #2", 64},
      {"OPEN STRING$(300, \"A\") FOR OUTPUT AS #2", 64},
      {"FOR i = 2 TO 255: OPEN \"NUL\" FOR OUTPUT AS i: NEXT: f = FREEFILE", 67},
      {"OPEN \"COM1:9600,N,8,1\" FOR RANDOM AS #2", 68},
      {"OPEN \"LINK.TXT\" FOR INPUT AS #2", 70},
      {"MKDIR \"SUB\"", 75},
      {"RMDIR \"THERE.TXT\"", 76},
      {"OPEN \"SUB\" FOR INPUT AS #2", 75},
      {"CHDIR \"NOWHERE\"", 76},
      {"OPEN \"NOWHERE\\X.TXT\" FOR OUTPUT AS #2", 76},
      {"OPEN \"..\\X.TXT\" FOR OUTPUT AS #2", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    const Ran ran = Run({"ON ERROR GOTO Trap", "OPEN \"R.DAT\" FOR RANDOM AS #1 LEN = 100", c.statements,
                         "PRINT \"no error\"", "END", "Trap:", "PRINT \"ERR\"; ERR", "RESUME NEXT"});
    ASSERT_FALSE(ran.error) << ran.error->message;
    EXPECT_EQ(ran.rows[0], "ERR " + std::to_string(c.err));
    EXPECT_EQ(NamesIn(outside), std::set<std::string>{"secret.txt"});
  }
}

// Names that would lead out of the disk are refused and reach nothing
// there; drive letters and "\" are the disk's top; a name is matched
// without regard to case where only one entry matches, and a new file
// takes the name as written.
TEST_F(DiskFiles, NamesReachNothingOutsideTheDisk) {
  fs::create_directory(disk / "Games");
  WriteFile(disk / "Games" / "HighScores.dat", "42\r\n");
  fs::create_directory_symlink(outside, disk / "OUT");
  fs::create_symlink(outside / "secret.txt", disk / "SECRET.LNK");
  fs::create_symlink(outside / "new.txt", disk / "DANGLING.LNK");
  fs::create_symlink("Games/HighScores.dat", disk / "INSIDE.LNK");
  struct Case {
    std::string statements;
    std::string shown;  // row 1: what was read, or ERR n
  };
  const std::string absolute = (outside / "secret.txt").string();
  const Case cases[] = {
      {"OPEN \"..\\outside\\secret.txt\" FOR INPUT AS #1", "ERR 76"},
      {"OPEN \"Games\\..\\..\\outside\\new.txt\" FOR OUTPUT AS #1", "ERR 76"},
      {"OPEN \"" + absolute + "\" FOR INPUT AS #1", "ERR 76"},
      {"OPEN \"OUT\\secret.txt\" FOR INPUT AS #1", "ERR 70"},
      {"OPEN \"OUT\\new.txt\" FOR OUTPUT AS #1", "ERR 70"},
      {"OPEN \"OUT\\new.txt\" FOR APPEND AS #1", "ERR 70"},
      {"OPEN \"SECRET.LNK\" FOR INPUT AS #1", "ERR 70"},
      {"OPEN \"SECRET.LNK\" FOR OUTPUT AS #1", "ERR 70"},
      {"OPEN \"SECRET.LNK\" FOR BINARY AS #1", "ERR 70"},
      {"OPEN \"DANGLING.LNK\" FOR OUTPUT AS #1", "ERR 70"},
      {"OPEN \"DANGLING.LNK\" FOR RANDOM AS #1", "ERR 70"},
      {"CHDIR \"OUT\"", "ERR 70"},
      {"FILES \"OUT\\*.*\"", "ERR 70"},
      {"KILL \"OUT\\*.*\"", "ERR 70"},
      {"NAME \"SECRET.LNK\" AS \"..\\taken.txt\"", "ERR 76"},
      {"MKDIR \"..\\made\"", "ERR 76"},
      {"OPEN \"INSIDE.LNK\" FOR INPUT AS #1: LINE INPUT #1, a$: PRINT a$", "42"},
      {"OPEN \"C:\\GAMES\\HIGHSCORES.DAT\" FOR INPUT AS #1: LINE INPUT #1, a$: PRINT a$", "42"},
      {"CHDIR \"games\": OPEN \"\\Games/highscores.dat\" FOR INPUT AS #1: INPUT #1, a: PRINT a", " 42"},
      {"CHDIR \"D:\\GAMES\": OPEN \"D:HIGHSCORES.DAT\" FOR INPUT AS #1: INPUT #1, a: PRINT a", " 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    const Ran ran = Run({"ON ERROR GOTO Trap", c.statements, "END", "Trap:", "PRINT \"ERR\"; ERR", "RESUME NEXT"});
    ASSERT_FALSE(ran.error) << ran.error->message;
    EXPECT_EQ(ran.rows[0], c.shown);
    EXPECT_EQ(NamesIn(outside), std::set<std::string>{"secret.txt"});
    EXPECT_EQ(ReadBytes(outside / "secret.txt"), "SECRET\r\n");
    EXPECT_FALSE(fs::exists(root.path / "made"));
    EXPECT_FALSE(fs::exists(root.path / "taken.txt"));
  }
  // A new file is made with its name as the program wrote it, in the
  // directory the name leads to.
  EXPECT_EQ(FirstRow({"OPEN \"Games\\NewFile.Txt\" FOR OUTPUT AS #1", "PRINT #1, \"made\"", "CLOSE"}), "");
  EXPECT_EQ(ReadBytes(disk / "Games" / "NewFile.Txt"), "made\r\n");
}

// A file opened FOR OUTPUT keeps its old text until it is closed: a run
// stopped before (here by the end of the keys it waits for, as by Ctrl+C)
// leaves it whole; END puts the new text in place.
TEST_F(DiskFiles, OutputReplacesTheOldTextOnlyWhenClosed) {
  WriteFile(disk / "SAVE.DAT", "OLD TEXT\r\n");
  const Ran stopped = Run({"OPEN \"SAVE.DAT\" FOR OUTPUT AS #1", "PRINT #1, \"NEW TEXT\"", "k$ = INPUT$(1)"});
  EXPECT_TRUE(stopped.script_ended);
  EXPECT_EQ(ReadBytes(disk / "SAVE.DAT"), "OLD TEXT\r\n");
  EXPECT_EQ(NamesIn(disk), std::set<std::string>{"SAVE.DAT"}) << "no temporary file is left";

  EXPECT_EQ(FirstRow({"OPEN \"SAVE.DAT\" FOR OUTPUT AS #1", "PRINT #1, \"NEW TEXT\"", "END"}), "");
  EXPECT_EQ(ReadBytes(disk / "SAVE.DAT"), "NEW TEXT\r\n");

  // A run-time error's end closes the files as END does.
  const Ran failed = Run({"OPEN \"SAVE.DAT\" FOR OUTPUT AS #1", "PRINT #1, \"AFTER\"", "x = 1 / 0"});
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(ReadBytes(disk / "SAVE.DAT"), "AFTER\r\n");

  // Written in place, an APPEND file has its lines even when the run stops.
  const Ran appended = Run({"OPEN \"SAVE.DAT\" FOR APPEND AS #1", "PRINT #1, \"MORE\"", "k$ = INPUT$(1)"});
  EXPECT_TRUE(appended.script_ended);
  EXPECT_EQ(ReadBytes(disk / "SAVE.DAT"), "AFTER\r\nMORE\r\n");
}

// KILL with wildcards, NAME, MKDIR, CHDIR and RMDIR, and FILES listing the
// directory as the drive sees it.
TEST_F(DiskFiles, NamesAndDirectoriesChangeAsTheStatementsSay) {
  for (const char* name : {"a1.txt", "A2.TXT", "b.txt", "keep.dat", "notes"}) WriteFile(disk / name, "x");
  const Ran ran = Run({"KILL \"A?.TXT\"", "NAME \"b.txt\" AS \"c.txt\"", "MKDIR \"Sub\"", "CHDIR \"SUB\"",
                       "OPEN \"in.txt\" FOR OUTPUT AS #1: CLOSE", "CHDIR \"..\"", "FILES",
                       "FILES \"*.TXT\"", "KILL \"SUB\\*.*\"", "RMDIR \"sub\"", "KILL \"*.\""});
  ASSERT_FALSE(ran.error) << ran.error->message;
  EXPECT_EQ(NamesIn(disk), (std::set<std::string>{"c.txt", "keep.dat"}));
  const std::string free_line = ran.rows[2];
  EXPECT_EQ(ran.rows[0], "C:\\");
  EXPECT_EQ(ran.rows[1], "c.txt             keep.dat          notes             Sub <DIR>");
  EXPECT_TRUE(free_line.starts_with(" ") && free_line.ends_with(" Bytes free")) << free_line;
  EXPECT_EQ(ran.rows[3], "C:\\");
  EXPECT_EQ(ran.rows[4], "c.txt");
}

// The devices BASIC names: the screen, NUL, the printers as files in the
// disk's top directory, the serial ports not there.
TEST_F(DiskFiles, DevicesAreOpenedByTheirNames) {
  const Ran ran = Run({"OPEN \"SCRN:\" FOR OUTPUT AS #1", "PRINT #1, \"on the screen\"", "OPEN \"NUL\" FOR OUTPUT AS #2",
                       "PRINT #2, \"gone\"", "OPEN \"NUL\" FOR INPUT AS #3", "PRINT EOF(3)",
                       "OPEN \"LPT2:\" FOR OUTPUT AS #4", "PRINT #4, \"printed\"", "LPRINT \"first\"; 1",
                       "LPRINT \"second\"", "OPEN \"KYBD:\" FOR INPUT AS #5", "PRINT INPUT$(2, #5)"},
                      {"h", "i"});
  ASSERT_FALSE(ran.error) << ran.error->message;
  EXPECT_EQ(ran.rows[0], "on the screen");
  EXPECT_EQ(ran.rows[1], "-1");
  EXPECT_EQ(ran.rows[2], "hi");
  EXPECT_EQ(ReadBytes(disk / "LPT2.PRN"), "printed\r\n");
  EXPECT_EQ(ReadBytes(disk / "LPT1.PRN"), "first 1 \r\nsecond\r\n");
}

// DOS names apart from any disk: wildcards without regard to case, with
// DOS's rules for a name without an extension, and the device names.
TEST(DosNames, WildcardsAndDevicesMatchAsDosMatchesThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "notes", true},       {"*.*", "a.b.c", true},        {"*.TXT", "read.me.txt", true},
      {"A?.TXT", "a1.txt", true},    {"A?.TXT", "a12.txt", false},  {"*.", "notes", true},
      {"*.", "notes.txt", false},    {"NOTES.*", "notes", true},    {"high*", "HighScores.dat", true},
      {"*s*s*s", "sss", true},       {"*s*s*s", "ss", false},       {"?", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
  EXPECT_EQ(pc::DeviceNamed("scrn:")->device, pc::Device::kScreen);
  EXPECT_EQ(pc::DeviceNamed("LPT3:")->number, 3);
  EXPECT_EQ(pc::DeviceNamed("COM2:1200,N,8,1")->device, pc::Device::kSerial);
  EXPECT_FALSE(pc::DeviceNamed("SCRN"));
  EXPECT_FALSE(pc::DeviceNamed("CONSOLE.TXT"));
  const pc::DosPath path = pc::SplitDosPath("C:\\games/saves\\");
  EXPECT_TRUE(path.from_top);
  EXPECT_EQ(path.parts, (std::vector<std::string>{"games", "saves"}));
  EXPECT_FALSE(pc::SplitDosPath("d:notes").from_top);
}

}  // namespace
}  // namespace vantori::runner_test
