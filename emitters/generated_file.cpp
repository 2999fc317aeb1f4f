#include "emitters/generated_file.h"

#include "emitters/generated_line.h"

namespace vantori {

Next WriteGeneratedFile(Vantgen& v, const std::vector<std::string>& lines) {
  // FileBytes is the one place that says what the file holds (CR LF after
  // every line, nothing after the last), for the writer and the tests alike.
  v.con.File().PrintItem(FileBytes(lines));
  v.con.CloseFile();
  return Go(MainMenu);
}

}  // namespace vantori
