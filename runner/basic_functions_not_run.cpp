#include "runner/basic_functions_not_run.h"

#include <algorithm>
#include <iterator>

namespace vantori::basic {
namespace {

// Every function of the language but the five a generated menu uses (ASC,
// INKEY$, RIGHT$, SPACE$, STRING$). A function vantrun learns to run leaves
// this table.
constexpr std::string_view kFunctionsNotRun[] = {
    "ABS",     "ATN",     "CDBL",    "CHR$",    "CINT",    "CLNG",     "COMMAND$", "COS",    "CSNG",
    "CSRLIN",  "CVD",     "CVDMBF",  "CVI",     "CVL",     "CVS",      "CVSMBF",   "DATE$",  "ENVIRON$",
    "EOF",     "ERDEV",   "ERDEV$",  "ERL",     "ERR",     "EXP",      "FILEATTR", "FIX",    "FRE",
    "FREEFILE", "HEX$",   "INP",     "INPUT$",  "INSTR",   "INT",      "IOCTL$",   "LBOUND", "LCASE$",
    "LEFT$",   "LEN",     "LOC",     "LOF",     "LOG",     "LPOS",     "LTRIM$",   "MID$",   "MKD$",
    "MKDMBF$", "MKI$",    "MKL$",    "MKS$",    "MKSMBF$", "OCT$",     "PEEK",     "PEN",    "PLAY",
    "PMAP",    "POINT",   "POS",     "RND",     "RTRIM$",  "SADD",     "SCREEN",   "SEEK",   "SETMEM",
    "SGN",     "SIN",     "SPC",     "SQR",     "STICK",   "STR$",     "STRIG",    "TAB",    "TAN",
    "TIME$",   "TIMER",   "UBOUND",  "UCASE$",  "VAL",     "VARPTR",   "VARPTR$",  "VARSEG",
};

}  // namespace

bool IsFunctionNotRun(std::string_view upper) {
  return std::find(std::begin(kFunctionsNotRun), std::end(kFunctionsNotRun), upper) != std::end(kFunctionsNotRun);
}

}  // namespace vantori::basic
