#include "runner/basic_interpreter.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>

#include "console/screen/program_errors.h"
#include "console/terminal/terminal_signals.h"
#include "runner/basic_limits.h"

namespace vantori::basic {
namespace {

// A loop that never polls the keyboard still shows its screen and follows
// resizes: every so many statements the screen is presented and the
// terminal is looked at. A signal that ends the run is looked for at every
// statement, a plain read of a flag.
constexpr int kStatementsBetweenLooks = 4096;
constexpr int kZoneWidth = 14;  // PRINT's comma moves to the next zone of 14 columns

struct Value {
  double number = 0;
  std::string text;
};

struct Array {
  int lower = 0;
  std::vector<Value> items;
};

struct Frame {
  std::vector<Value> scalars;
  std::vector<std::optional<Array>> arrays;
};

struct EndOfRun {
  int line;
};

class Machine {
 public:
  Machine(const Program& program, Console& console, const SubArguments& arguments)
      : program_(program), console_(console), arguments_(arguments) {}

  int Run() {
    try {
      try {
        levels_ = program_.module_levels;
        Frame module = NewFrame(program_.module_scope);
        Execute(program_.module, module);
      } catch (const RuntimeError& error) {
        Fail(error.message());
      } catch (const std::bad_alloc&) {
        Fail("Out of memory");
      } catch (const std::length_error&) {
        Fail("Out of memory");
      }
    } catch (const EndOfRun& end) {
      console_.Present();
      return end.line;
    }
    console_.Present();
    return last_line_;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw BasicError{message, line_}; }

  // --- memory ---------------------------------------------------------------
  Frame NewFrame(const Scope& scope) {
    TakeVariables(scope.scalar_names.size() + scope.array_names.size());
    Frame frame;
    frame.scalars.resize(scope.scalar_names.size());
    frame.arrays.resize(scope.array_names.size());
    return frame;
  }

  // Gives back what a SUB's frame held when the SUB returns.
  void DropFrame(const Frame& frame) {
    std::size_t variables = frame.scalars.size() + frame.arrays.size();
    for (const Value& value : frame.scalars) string_space_ -= value.text.size();
    for (const auto& array : frame.arrays) {
      if (!array) continue;
      variables += array->items.size();
      for (const Value& value : array->items) string_space_ -= value.text.size();
    }
    variable_space_ -= variables * sizeof(Value);
  }

  // Variables and array elements come out of one fixed space, as in QBasic,
  // so no file can make a run take the machine's memory.
  void TakeVariables(std::size_t count) {
    const std::size_t bytes = count * sizeof(Value);
    if (bytes > kMaxVariableSpace - variable_space_) Fail("Out of memory");
    variable_space_ += bytes;
  }

  // Stores a string into a variable or an element: the strings held by all
  // of them share the string space.
  void StoreText(std::string& place, std::string text) {
    const std::size_t others = string_space_ - place.size();
    if (text.size() > kMaxStringSpace - others) Fail("Out of string space");
    string_space_ = others + text.size();
    place = std::move(text);
  }

  // CINT: the nearest whole number, a half going to the even one.
  int ToInteger(double value) const {
    const std::optional<int> integer = BasicInteger(value);
    if (!integer) Fail("Overflow");
    return *integer;
  }

  double Stored(Type type, double value) const {
    if (type == Type::kInteger) return ToInteger(value);
    // Checked before the conversion, which is undefined past the range;
    // no infinity or NaN ever reaches a variable.
    if (!(std::fabs(value) <= FLT_MAX)) Fail("Overflow");
    return static_cast<double>(static_cast<float>(value));
  }

  Array& ArrayOf(int slot, Frame& frame) {
    auto& array = frame.arrays[static_cast<std::size_t>(slot)];
    // An array used without DIM has the elements 0 to 10.
    if (!array) {
      TakeVariables(11);
      array = Array{0, std::vector<Value>(11)};
    }
    return *array;
  }

  Value& Element(int slot, const Expr& index, Frame& frame) {
    Array& array = ArrayOf(slot, frame);
    const int i = ToInteger(Number(index, frame));
    const long offset = static_cast<long>(i) - array.lower;
    if (offset < 0 || offset >= static_cast<long>(array.items.size())) Fail("Subscript out of range");
    return array.items[static_cast<std::size_t>(offset)];
  }

  Value& Place(const Target& target, Frame& frame) {
    if (target.index) return Element(target.slot, *target.index, frame);
    return frame.scalars[static_cast<std::size_t>(target.slot)];
  }

  // --- expressions ------------------------------------------------------------
  double Number(const Expr& e, Frame& frame) {
    switch (e.kind) {
      case Expr::Kind::kNumber:
        return e.number;
      case Expr::Kind::kVariable:
        return frame.scalars[static_cast<std::size_t>(e.slot)].number;
      case Expr::Kind::kElement:
        return Element(e.slot, *e.args[0], frame).number;
      case Expr::Kind::kNegate:
        return Stored(e.type, -Number(*e.args[0], frame));
      case Expr::Kind::kBinary:
        return Binary(e, frame);
      case Expr::Kind::kBuiltin:
        return Asc(e, frame);
      case Expr::Kind::kText:
        break;
    }
    Fail("Type mismatch");
  }

  double Binary(const Expr& e, Frame& frame) {
    const Expr& left = *e.args[0];
    const Expr& right = *e.args[1];
    if (e.op == BinaryOp::kAdd || e.op == BinaryOp::kSubtract) {
      const double a = Number(left, frame);
      const double b = Number(right, frame);
      return Stored(e.type, e.op == BinaryOp::kAdd ? a + b : a - b);
    }
    int order = 0;  // <0, 0, >0 as left compares with right
    if (IsNumeric(left.type)) {
      const double a = Number(left, frame);
      const double b = Number(right, frame);
      order = a < b ? -1 : (a > b ? 1 : 0);
    } else {
      order = Text(left, frame).compare(Text(right, frame));
    }
    bool holds = false;
    switch (e.op) {
      case BinaryOp::kEqual: holds = order == 0; break;
      case BinaryOp::kNotEqual: holds = order != 0; break;
      case BinaryOp::kLess: holds = order < 0; break;
      case BinaryOp::kGreater: holds = order > 0; break;
      case BinaryOp::kLessEqual: holds = order <= 0; break;
      case BinaryOp::kGreaterEqual: holds = order >= 0; break;
      default: break;
    }
    return holds ? -1 : 0;  // BASIC's true is -1
  }

  double Asc(const Expr& e, Frame& frame) {
    const std::string text = Text(*e.args[0], frame);
    if (text.empty()) Fail("Illegal function call");
    return static_cast<unsigned char>(text[0]);
  }

  // A length: 0 to 32767.
  int Count(const Expr& e, Frame& frame) {
    const int n = ToInteger(Number(e, frame));
    if (n < 0) Fail("Illegal function call");
    return n;
  }

  std::string Text(const Expr& e, Frame& frame) {
    switch (e.kind) {
      case Expr::Kind::kText:
        return e.text;
      case Expr::Kind::kVariable:
        return frame.scalars[static_cast<std::size_t>(e.slot)].text;
      case Expr::Kind::kElement:
        return Element(e.slot, *e.args[0], frame).text;
      case Expr::Kind::kBinary: {
        std::string joined = Text(*e.args[0], frame) + Text(*e.args[1], frame);
        if (joined.size() > kMaxStringLength) Fail("Out of string space");
        return joined;
      }
      case Expr::Kind::kBuiltin:
        return Builtin(e, frame);
      default:
        break;
    }
    Fail("Type mismatch");
  }

  std::string Builtin(const Expr& e, Frame& frame) {
    switch (e.builtin) {
      case Builtin::kInkey:
        statements_since_look_ = 0;
        return console_.PollKey();
      case Builtin::kRight: {
        const std::string text = Text(*e.args[0], frame);
        const std::size_t n = static_cast<std::size_t>(Count(*e.args[1], frame));
        return n >= text.size() ? text : text.substr(text.size() - n);
      }
      case Builtin::kString: {
        const int n = Count(*e.args[0], frame);
        int code = 0;
        if (IsNumeric(e.args[1]->type)) {
          code = ToInteger(Number(*e.args[1], frame));
        } else {
          const std::string text = Text(*e.args[1], frame);
          if (text.empty()) Fail("Illegal function call");
          code = static_cast<unsigned char>(text[0]);
        }
        if (code < 0 || code > 255) Fail("Illegal function call");
        return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
      }
      case Builtin::kSpace:
        return std::string(static_cast<std::size_t>(Count(*e.args[0], frame)), ' ');
      case Builtin::kAsc:
        break;
    }
    Fail("Type mismatch");
  }

  // --- statements -------------------------------------------------------------
  // One statement or one turn of a loop (an empty loop runs no statement).
  void CountStep() {
    if (const int sig = PendingEndSignal(); sig != 0) throw Interrupted{sig};
    if (++statements_since_look_ < kStatementsBetweenLooks) return;
    statements_since_look_ = 0;
    console_.Present();
    console_.KeyWaiting();
  }

  void Execute(const Block& block, Frame& frame) {
    for (const Stmt& stmt : block) Execute(stmt, frame);
  }

  void Execute(const Stmt& stmt, Frame& frame) {
    line_ = stmt.line;
    last_line_ = stmt.line;
    CountStep();
    std::visit([&](const auto& body) { Do(body, frame); }, stmt.body);
  }

  void Do(const AssignStmt& s, Frame& frame) {
    if (IsNumeric(s.target.type)) {
      const double value = Stored(s.target.type, Number(*s.value, frame));
      Place(s.target, frame).number = value;
    } else {
      std::string value = Text(*s.value, frame);
      StoreText(Place(s.target, frame).text, std::move(value));
    }
  }

  void Do(const ClsStmt&, Frame&) { console_.ClearScreen(); }

  void Do(const ColorStmt& s, Frame& frame) {
    const int fg = s.fg ? ToInteger(Number(*s.fg, frame)) : fg_;
    const int bg = s.bg ? ToInteger(Number(*s.bg, frame)) : bg_;
    console_.SetColor(fg, bg);  // "Illegal function call" outside the colours
    fg_ = fg;
    bg_ = bg;
  }

  void Do(const LocateStmt& s, Frame& frame) {
    const TextScreen& screen = console_.screen();
    const int row = s.row ? ToInteger(Number(*s.row, frame)) : screen.cursor_row;
    const int col = s.col ? ToInteger(Number(*s.col, frame)) : std::min(screen.cursor_col, kScreenCols);
    // The console refuses a place off the screen with "Illegal function call".
    if (s.cursor) {
      const int cursor = ToInteger(Number(*s.cursor, frame));
      if (cursor != 0 && cursor != 1) Fail("Illegal function call");
      console_.Locate(row, col, cursor == 1);
    } else {
      console_.Locate(row, col);
    }
  }

  void Do(const PrintStmt& s, Frame& frame) {
    char last = 0;
    for (const PrintPart& part : s.parts) {
      if (part.value) {
        if (IsNumeric(part.value->type)) {
          console_.PrintItem(NumberText(Number(*part.value, frame)));
        } else {
          console_.PrintItem(Text(*part.value, frame));
        }
      }
      if (part.separator == ',') NextZone();
      last = part.separator;
    }
    if (last == 0) console_.EndLine();
  }

  void NextZone() {
    const int col = console_.screen().cursor_col;
    const int next = ((col - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > kScreenCols) {
      console_.EndLine();
    } else {
      console_.PrintItem(std::string(static_cast<std::size_t>(next - col), ' '));
    }
  }

  void Do(const EndStmt&, Frame&) { throw EndOfRun{line_}; }

  void Do(const IfStmt& s, Frame& frame) {
    Execute(Number(*s.condition, frame) != 0 ? s.then_block : s.else_block, frame);
  }

  void Do(const SelectStmt& s, Frame& frame) {
    const bool numeric = IsNumeric(s.selector->type);
    const double number = numeric ? Number(*s.selector, frame) : 0;
    const std::string text = numeric ? std::string() : Text(*s.selector, frame);
    for (const CaseClause& clause : s.clauses) {
      bool matches = clause.is_else;
      for (const ExprPtr& value : clause.values) {
        line_ = clause.line;
        if (numeric ? Number(*value, frame) == number : Text(*value, frame) == text) {
          matches = true;
          break;
        }
      }
      if (matches) {
        Execute(clause.body, frame);
        return;
      }
    }
  }

  bool Passes(LoopTest test, const ExprPtr& condition, Frame& frame) {
    if (test == LoopTest::kNone) return true;
    const bool holds = Number(*condition, frame) != 0;
    return test == LoopTest::kWhile ? holds : !holds;
  }

  void Do(const DoStmt& s, Frame& frame) {
    for (;;) {
      if (!Passes(s.pre, s.pre_condition, frame)) return;
      CountStep();
      Execute(s.body, frame);
      line_ = s.loop_line;
      if (!Passes(s.post, s.post_condition, frame)) return;
    }
  }

  void Do(const ForStmt& s, Frame& frame) {
    // The limit and the step are worked out once, before the first pass.
    const double from = Number(*s.from, frame);
    const double to = Number(*s.to, frame);
    const double step = s.step ? Number(*s.step, frame) : 1;
    Place(s.counter, frame).number = Stored(s.counter.type, from);
    for (;;) {
      const double counter = Place(s.counter, frame).number;
      if (step >= 0 ? counter > to : counter < to) return;
      CountStep();
      Execute(s.body, frame);
      line_ = s.next_line;
      Value& place = Place(s.counter, frame);
      place.number = Stored(s.counter.type, place.number + step);
    }
  }

  void Do(const DimStmt& s, Frame& frame) {
    for (const DimArray& array : s.arrays) {
      auto& slot = frame.arrays[static_cast<std::size_t>(array.slot)];
      if (slot) Fail("Array already dimensioned");
      const int lower = array.lower ? ToInteger(Number(*array.lower, frame)) : 0;
      const int upper = ToInteger(Number(*array.upper, frame));
      if (upper < lower) Fail("Subscript out of range");
      TakeVariables(static_cast<std::size_t>(upper - lower + 1));
      slot = Array{lower, std::vector<Value>(static_cast<std::size_t>(upper - lower + 1))};
    }
  }

  void Do(const CallStmt& s, Frame&) {
    const SubProgram& sub = program_.subs.at(static_cast<std::size_t>(s.sub));
    // Running recurses once per level of nesting: the levels of every active
    // SUB together stay within what the stack holds, as a call nests too.
    const int levels = sub.levels + 1;
    if (levels > kMaxRunLevels - levels_) Fail("Out of stack space");
    Frame frame = NewFrame(sub.scope);
    const std::vector<double> none;
    const auto& values =
        static_cast<std::size_t>(s.sub) < arguments_.size() ? arguments_[static_cast<std::size_t>(s.sub)] : none;
    for (std::size_t i = 0; i < sub.params.size() && i < values.size(); ++i) {
      frame.scalars[i].number = Stored(sub.params[i].type, values[i]);
    }
    levels_ += levels;
    Execute(sub.body, frame);
    levels_ -= levels;
    DropFrame(frame);
    last_line_ = sub.end_line;
  }

  const Program& program_;
  Console& console_;
  const SubArguments& arguments_;
  int line_ = 0;
  int last_line_ = 0;
  int fg_ = 7;
  int bg_ = 0;
  int levels_ = 0;                  // of nesting in the active SUBs and the module
  std::size_t string_space_ = 0;    // bytes of text held by variables and elements
  std::size_t variable_space_ = 0;  // bytes of the variables and elements themselves
  int statements_since_look_ = 0;
};

}  // namespace

std::string NumberText(double value) {
  const char* sign = value < 0 ? "-" : " ";
  const double magnitude = std::fabs(value);
  if (magnitude == std::trunc(magnitude) && magnitude < 1e7) return PrintForm(static_cast<long long>(value));
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.7G", magnitude);
  std::string digits = buffer;
  const std::size_t exponent = digits.find('E');
  std::string mantissa = digits.substr(0, exponent);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa.rfind("0.", 0) == 0) mantissa.erase(0, 1);  // .5, not 0.5
  return sign + mantissa + (exponent == std::string::npos ? "" : digits.substr(exponent)) + " ";
}

int RunBasicProgram(const Program& program, Console& console, const SubArguments& arguments) {
  return Machine(program, console, arguments).Run();
}

}  // namespace vantori::basic
