// vantrun: runs a menu that vantgen wrote into KORBELIN.BAS, in this terminal.
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "runner/terminal_run.h"
#include "runner/vantrun.h"

int main(int argc, char** argv) {
  // The character set only: numbers are read and printed in BASIC's own
  // form, whatever the user's locale writes them as.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return vantori::VantrunMain(args, std::cout, std::cerr, vantori::RunMenuOnTerminal, utf8);
  } catch (const std::exception& error) {
    // The last guard: no fault of vantrun's own ends it as an abort. The
    // terminal is already given back by the time anything gets here.
    std::cerr << "vantrun: Internal error (" << error.what() << ")\n";
    return vantori::kStatusBasicError;
  }
}
