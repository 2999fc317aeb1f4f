#include "console/options/program_options.h"

#include <cstdio>
#include <sstream>

namespace vantori {

std::string VersionLine(std::string_view program) {
  return std::string(program) + " (Vantori) " + std::string(kVantoriVersion) + "\n";
}

std::string PlainUsage(std::string_view program) {
  return "usage: " + std::string(program) + " [--help | --version]";
}

std::optional<int> AnswerCommandLine(std::string_view program, std::string_view help,
                                     const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << help;
    out.flush();
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << VersionLine(program);
    out.flush();
    return 0;
  }
  // Name the first word that is wrong: with "--help extra" that is "extra".
  const auto known = [](const std::string& word) { return word == "--help" || word == "-h" || word == "--version"; };
  const std::string& wrong = args.size() > 1 && known(args[0]) ? args[1] : args[0];
  const bool option = wrong.size() > 1 && wrong[0] == '-' && !known(wrong);
  err << program << ": " << (option ? "unknown option " : "unexpected argument ") << wrong << "; "
      << PlainUsage(program) << "\n";
  return kStatusUsage;
}

std::optional<int> AnswerCommandLine(std::string_view program, std::string_view help, int argc,
                                     char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty()) return std::nullopt;
  // Written with stdio: <iostream>'s standard streams would set up every
  // locale facet at start-up, which costs each program about 600 kB of
  // resident memory for the few runs that print anything.
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = AnswerCommandLine(program, help, args, out, err);
  const std::string out_text = out.str();
  const std::string err_text = err.str();
  std::fwrite(out_text.data(), 1, out_text.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err_text.data(), 1, err_text.size(), stderr);
  return status;
}

}  // namespace vantori
