#include "vantgen/edit_save_target.h"

#include "console/screen/program_errors.h"
#include "vantgen/program_file.h"

namespace vantori {

SaveTarget SaveBackInto(const std::string& file, const std::string& bytes, const MenuPlace& place,
                        bool closed_strings, std::shared_ptr<SaveReport> report) {
  // Whether the last SAVE found the program as the menu would make it.
  const auto unchanged = std::make_shared<bool>(false);
  SaveTarget target{file, [file, bytes, place, closed_strings, report,
                           unchanged](const std::vector<std::string>& lines) {
                      std::vector<std::string> dropped_now;
                      const ProgramFile now = ReadProgramFile(file);
                      // Gone or unreadable now: the program as it was read is
                      // the one to write, as the file was when the edit began.
                      if (!now.problem.empty() || now.bytes == bytes) {
                        std::string written =
                            ProgramWithMenu(SplitProgram(bytes), place, lines, closed_strings, &dropped_now);
                        if (report) report->dropped = std::move(dropped_now);
                        *unchanged = written == bytes;
                        return written;
                      }
                      const ProgramText current = SplitProgram(now.bytes);
                      const FoundMenu found = FindMenu(current, place.name);
                      if (now.too_long || found.outcome != FoundMenu::Outcome::kFound) {
                        throw RuntimeError("File changed since it was read, and SUB " + place.name +
                                               " is no longer a menu there; nothing written",
                                           file);
                      }
                      std::string written = ProgramWithMenu(current, found.place, lines, closed_strings, &dropped_now);
                      if (report) report->dropped = std::move(dropped_now);
                      *unchanged = written == now.bytes;
                      return written;
                    }};
  target.told = [file, name = place.name, unchanged, report] {
    // Told once the file is written and closed.
    if (report) report->written = true;
    return *unchanged ? " Nothing changed: " + file + " is as it was "
                      : " SUB " + name + " written back into " + file + " ";
  };
  return target;
}

}  // namespace vantori
