#include "vantgen/edit_command.h"

#include <memory>
#include <optional>
#include <string>

#include "console/options/program_options.h"
#include "console/terminal/program_runner.h"
#include "menu_files/menu_in_program.h"
#include "vantgen/edit_save_target.h"
#include "vantgen/edit_start.h"
#include "vantgen/emitter_table.h"
#include "vantgen/make_command.h"

namespace vantori {
namespace {

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
    joined += names[i];
  }
  return joined;
}

}  // namespace

int EditMenuFile(const EditRequest& request, std::FILE* err) {
  // Say shows the control codes of the names and lines it quotes, so they
  // cannot drive the terminal.
  const std::string& file = request.file;
  int status = 0;
  const std::optional<std::string> bytes = ProgramBytesOrSay(file, err, status);
  if (!bytes) return status;
  // The program is read as an editor left it: in CP437 or UTF-8, with CR LF
  // or LF line ends; SAVE writes the menu back the same way.
  const ProgramText program = SplitProgram(*bytes);
  const FoundMenu found = FindMenu(program, request.name);
  switch (found.outcome) {
    case FoundMenu::Outcome::kFound: break;
    case FoundMenu::Outcome::kNotAMenu:
      Say(err, file + ":" + std::to_string(found.problem.line) + ": " + found.problem.message);
      return kStatusBadData;
    case FoundMenu::Outcome::kNoSuchSub:
      Say(err, file + " has no SUB " + *request.name);
      return kStatusBadData;
    case FoundMenu::Outcome::kNoMenu:
      Say(err, file + " holds no menu that vantgen writes");
      return kStatusBadData;
    case FoundMenu::Outcome::kSeveral:
      Say(err, file + " holds " + std::to_string(found.names.size()) + " menus, " +
                   JoinedNames(found.names) + "; name the one to change: vantgen --edit " + file +
                   " NAME");
      return kStatusUsage;
  }

  // SAVE puts the changed SUB back in place of the old one; every other
  // line of the program is written back as it was. The form found is kept
  // unless closed strings are asked for.
  const bool closed = found.closed_strings || request.closed_strings;
  // The actions a smaller count dropped are told once the terminal is given
  // back, where they can be read and copied.
  const auto report = std::make_shared<SaveReport>();
  const SaveTarget target = SaveBackInto(file, *bytes, found.place, closed, report);
  const int ended = RunProgram("vantgen", [&](Console& con) {
    RunVantgen(con, DefaultEmitters(), EditStart(*found.content, target), request.closed_strings);
  });
  SayDroppedActions(err, report->dropped);
  // A menu that a DEFtype line breaks is mended by SAVE; left unsaved, it
  // still does not work, which the exit status must not hide.
  if (ended == 0 && !report->written && found.place.breaking_def_type) {
    Say(err, file + ":" + std::to_string(*found.place.breaking_def_type + 1) +
                 ": this DEFtype line gives the plain names of SUB " + found.place.name +
                 " another type than single, and the menu does not work so; SAVE in --edit puts DEFSNG A-Z "
                 "before it");
    return kStatusBadData;
  }
  return ended;
}

}  // namespace vantori
