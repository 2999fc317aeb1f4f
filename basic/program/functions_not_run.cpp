#include "basic/program/functions_not_run.h"

#include <algorithm>
#include <iterator>

namespace vantori::basic {
namespace {

// Every function of the language but those vantrun runs (basic_functions).
// A function vantrun learns to run leaves this table.
constexpr std::string_view kFunctionsNotRun[] = {
                                            "CVD",
    "CVDMBF",  "CVI",     "CVL",     "CVS",     "CVSMBF",     "ENVIRON$", "EOF",     "ERDEV",
    "ERDEV$",                 "FILEATTR",      "FREEFILE",     "INP",
         "IOCTL$",    "LOC",     "LOF",          "LPOS",    "MKD$",
    "MKDMBF$", "MKI$",    "MKL$",    "MKS$",    "MKSMBF$",     "PEEK",    "PEN",     "PLAY",
    "PMAP",    "POINT",             "SADD",      "SEEK",    "SETMEM",  
              "STICK",   "STRIG",                   
    "VARPTR",  "VARPTR$", "VARSEG",
};

}  // namespace

bool IsFunctionNotRun(std::string_view upper) {
  return std::find(std::begin(kFunctionsNotRun), std::end(kFunctionsNotRun), upper) != std::end(kFunctionsNotRun);
}

}  // namespace vantori::basic
