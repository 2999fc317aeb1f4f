#include "vantgen/command_line.h"

namespace vantori {
namespace {

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

[[noreturn]] void Refuse(std::string message) { throw CommandLineError{std::move(message)}; }

EditRequest ParseEdit(const std::vector<std::string>& args) {
  EditRequest edit;
  if (args.size() > 2) Refuse("unexpected argument " + args[2]);
  if (args.size() == 2) {
    if (IsOption(args[1]) || args[1] == "-") Refuse("unknown option " + args[1]);
    edit.file = args[1];
  }
  return edit;
}

// "1,3,2": one position per entry.
std::vector<int> ParseHot(const std::string& list) {
  std::vector<int> positions;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos) {
      Refuse("--hot takes a position for each entry, such as 1,3,2, not " + list);
    }
    positions.push_back(std::stoi(item));
    if (comma == std::string::npos) return positions;
    start = comma + 1;
  }
}

MakeRequest ParseMake(const std::vector<std::string>& args) {
  if (args.size() < 2 || IsOption(args[1])) Refuse("--make needs a KIND: " + MenuKindNames());
  const auto kind = MenuKindNamed(args[1]);
  if (!kind) Refuse("unknown menu kind " + args[1] + "; KIND is " + MenuKindNames());

  MakeRequest make;
  make.kind = *kind;
  bool only_entries = false;  // after "--"
  bool dash = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& word = args[i];
    auto value = [&](const std::string& option) {
      if (i + 1 >= args.size() || args[i + 1].empty()) Refuse(option + " needs a value");
      return args[++i];
    };
    if (only_entries) {
      make.entries.push_back(word);
    } else if (word == "--") {
      only_entries = true;
    } else if (word == "-") {
      dash = true;
    } else if (word == "-o") {
      make.output = value("-o");
    } else if (word == "--hot") {
      make.hot = ParseHot(value("--hot"));
    } else if (word.starts_with("--hot=")) {
      make.hot = ParseHot(word.substr(6));
    } else if (IsOption(word)) {
      Refuse("unknown option " + word);
    } else {
      make.entries.push_back(word);
    }
  }
  if (dash && !make.entries.empty()) Refuse("- (entries from standard input) together with entries");
  if (make.hot && make.kind != MenuKind::kAltKey) Refuse("--hot is for altkey menus only");
  make.entries_from_input = make.entries.empty();
  return make;
}

}  // namespace

bool IsFileCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "--edit" || args[0] == "--make");
}

VantgenCommand ParseVantgenCommand(const std::vector<std::string>& args) {
  VantgenCommand command;
  if (!IsFileCommand(args)) Refuse("unexpected argument " + (args.empty() ? std::string() : args[0]));
  if (args[0] == "--edit") command.edit = ParseEdit(args);
  else command.make = ParseMake(args);
  return command;
}

}  // namespace vantori
