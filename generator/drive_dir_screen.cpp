// The drive and directory screen: the current drive, directory and free
// space, and an answer that changes the drive and directory, and with them
// where the next KORBELIN.BAS is written.
#include <string>
#include <string_view>

#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "generator/tools_screens.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kBoxAttr = 112;  // black on light grey

// The directory is shown from column 44 up to the box's right side at
// column 71.
constexpr int kDirCol = 44;
constexpr int kDirWidth = 71 - kDirCol;

// Today's directories are often longer than the box: such a one is shown by
// its tail, "..." in front, so that the frame stays whole and the end of the
// path, the part that tells where files go, stays readable.
std::string FitDirectory(const std::string& dir) {
  if (static_cast<int>(dir.size()) <= kDirWidth) return dir;
  constexpr std::string_view kEllipsis = "...";
  const std::size_t tail = kDirWidth - kEllipsis.size();
  return std::string(kEllipsis) + dir.substr(dir.size() - tail);
}

}  // namespace

Next DriveDirScreen(Vantgen& v) {
  TextScreen& s = v.screen;
  Console& con = v.con;
  ClearRect(s, 10, 20, 20, 71, kBoxAttr);
  DrawBox(s, 10, 20, 20, 71, 1, kBoxAttr);
  DrawBox(s, 15, 22, 17, 69, 1, kBoxAttr);  // the answer field
  PrintAt(s, "Current directory:", 14, 23, kBoxAttr);
  PrintAt(s, "NEW DRIVE/DIR/PATH(S)", 16, 23, kBoxAttr);
  PrintAt(s, "Drive or Directory switched to:", 18, 23, kBoxAttr);

  const std::string drive(1, static_cast<char>(CurrentDrive()));
  PrintAt(s, drive + ":", 14, 42, kBoxAttr);
  PrintAt(s, FitDirectory(CurrentDir(drive)), 14, kDirCol, kBoxAttr);

  con.Locate(12, 23);
  con.SetColor(0, 15);
  con.PrintItem("Drive " + drive + " has");
  con.PrintItem(FreeDiskBytes(drive));
  con.PrintItem("bytes remaining");
  con.EndLine();

  con.Locate(16, 44);
  const std::string answer = con.ReadLine();
  if (answer.empty()) return Go(MainMenu);

  // The first character is always tried as a drive letter, then the whole
  // answer as a path; a bad drive or path leaves things as they were.
  ChangeDrive(answer);
  ChangeDir(answer);
  PrintAt(s, answer, 18, 55, kBoxAttr);
  // A key that ends the pause stays for the menu bar.
  con.Pause(2);
  return Go(MainMenu);
}

}  // namespace vantori
