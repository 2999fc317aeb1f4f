// vantgen: the menu-code generator.
#include "console/terminal/program_runner.h"
#include "generator/vantgen.h"
#include "vantgen/emitter_table.h"

int main() {
  return vantori::RunProgram("vantgen", [](vantori::Console& con) {
    vantori::RunVantgen(con, vantori::DefaultEmitters());
  });
}
