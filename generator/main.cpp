// vantgen: the menu-code generator.
#include "console/program_runner.h"
#include "generator/vantgen.h"

int main() { return vantori::RunProgram("vantgen", vantori::RunVantgen); }
