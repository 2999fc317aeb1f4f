#include "emitters/generated_file.h"

#include "emitters/closed_strings.h"
#include "emitters/generated_line.h"

namespace vantori {

Next WriteGeneratedFile(Vantgen& v, const std::vector<std::string>& lines, const SaveTarget& target) {
  // FileBytes is the one place that says what the file holds (CR LF after
  // every line, nothing after the last), for the writer and the tests alike.
  const std::string bytes =
      target.content ? target.content(lines) : FileBytes(v.closed_strings ? WithClosedStrings(lines) : lines);
  v.con.File().PrintItem(bytes);
  v.con.CloseFile();
  if (target.told) v.hint_note = target.told();
  return Go(MainMenu);
}

}  // namespace vantori
