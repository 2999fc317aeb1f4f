#include "basic/interpreter/functions.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <variant>

#include "basic/builtins/math_functions.h"
#include "basic/builtins/radix_numbers.h"
#include "basic/builtins/record_bytes.h"
#include "basic/interpreter/interpreter.h"
#include "basic/interpreter/number_print.h"
#include "console/screen/console.h"

namespace vantori::basic {
namespace {


[[noreturn]] void IllegalCall() { throw BasicError{"Illegal function call", 0}; }

// A count or a position: a whole number in 16 bits, not below `lowest`.
std::size_t Whole(double value, int lowest) {
  const std::optional<int> n = BasicInteger(value);
  if (!n) throw BasicError{"Overflow", 0};
  if (*n < lowest) IllegalCall();
  return static_cast<std::size_t>(*n);
}

char Character(const Value& value, Type type) {
  int code = 0;
  if (IsNumeric(type)) {
    const std::optional<int> n = BasicInteger(value.number);
    if (!n) throw BasicError{"Overflow", 0};
    code = *n;
  } else {
    if (value.text.empty()) IllegalCall();
    code = static_cast<unsigned char>(value.text[0]);
  }
  if (code < 0 || code > 255) IllegalCall();
  return static_cast<char>(code);
}

std::string Cased(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// VAL: blanks, tabs and line feeds are passed over wherever they stand; then
// &H or &O and its digits, or a decimal number with an optional exponent;
// the first character that does not fit ends it. Nothing readable is 0.
double ValueOf(const std::string& text) {
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  }
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const bool hex = s[1] == 'H' || s[1] == 'h';
    std::size_t end = 2;
    while (end < s.size() && std::string_view(hex ? "0123456789ABCDEFabcdef" : "01234567").find(s[end]) !=
                                 std::string_view::npos) {
      ++end;
    }
    if (end == 2) return 0;
    // The value of the constant written with those digits: &HFFFF is -1.
    return RadixConstant(std::string_view(s).substr(2, end - 2), hex ? 16 : 8).value;
  }
  std::size_t end = 0;
  auto digits = [&] {
    std::size_t count = 0;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end, ++count;
    return count;
  };
  if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
  std::size_t count = digits();
  if (end < s.size() && s[end] == '.') {
    ++end;
    count += digits();
  }
  if (count == 0) return 0;
  std::string number = s.substr(0, end);
  if (end < s.size() && std::string_view("EeDd").find(s[end]) != std::string_view::npos) {
    std::size_t after = end + 1;
    if (after < s.size() && (s[after] == '+' || s[after] == '-')) ++after;
    const std::size_t exponent_start = after;
    while (after < s.size() && s[after] >= '0' && s[after] <= '9') ++after;
    if (after > exponent_start) number += "E" + s.substr(end + 1, after - end - 1);
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) throw BasicError{"Overflow", 0};
  return value;
}

}  // namespace

NumberType NumberTypeOf(Type type) {
  switch (type) {
    case Type::kInteger: return NumberType::kInteger;
    case Type::kLong: return NumberType::kLong;
    case Type::kDouble: return NumberType::kDouble;
    default: return NumberType::kSingle;
  }
}

Number NumberOf(double value, Type type) { return Number{value, NumberTypeOf(type)}; }

Value ValueFrom(BasicValue value) {
  if (const auto* number = std::get_if<Number>(&value)) return Value{number->value, {}};
  return Value{0, std::get<std::string>(std::move(value))};
}

Value CallFunction(const Expr& e, const std::vector<Value>& args) {
  auto text = [&](std::size_t i) -> const std::string& { return args.at(i).text; };
  auto number = [&](std::size_t i) { return args.at(i).number; };
  Value result;
  switch (e.builtin) {
    case Builtin::kInkey:
      break;
    case Builtin::kAsc:
      if (text(0).empty()) IllegalCall();
      result.number = static_cast<unsigned char>(text(0)[0]);
      break;
    case Builtin::kChr:
      result.text = std::string(1, Character(args[0], Type::kInteger));
      break;
    case Builtin::kLen:
      result.number = static_cast<double>(text(0).size());
      break;
    case Builtin::kLeft:
      result.text = text(0).substr(0, Whole(number(1), 0));
      break;
    case Builtin::kRight: {
      const std::size_t n = Whole(number(1), 0);
      result.text = n >= text(0).size() ? text(0) : text(0).substr(text(0).size() - n);
      break;
    }
    case Builtin::kMid: {
      const std::size_t start = Whole(number(1), 1);
      const std::size_t length = args.size() > 2 ? Whole(number(2), 0) : std::string::npos;
      result.text = start > text(0).size() ? std::string() : text(0).substr(start - 1, length);
      break;
    }
    case Builtin::kUcase:
    case Builtin::kLcase:
      result.text = Cased(text(0), e.builtin == Builtin::kUcase);
      break;
    case Builtin::kLtrim: {
      const std::size_t first = text(0).find_first_not_of(' ');
      result.text = first == std::string::npos ? std::string() : text(0).substr(first);
      break;
    }
    case Builtin::kRtrim: {
      const std::size_t last = text(0).find_last_not_of(' ');
      result.text = last == std::string::npos ? std::string() : text(0).substr(0, last + 1);
      break;
    }
    case Builtin::kStr:
      result.text = NumberText(number(0), e.args[0]->type);
      result.text.pop_back();  // no blank after the digits
      break;
    case Builtin::kVal:
      result.number = ValueOf(text(0));
      break;
    case Builtin::kString:
      result.text = std::string(Whole(number(0), 0), Character(args[1], e.args[1]->type));
      break;
    case Builtin::kSpace:
      result.text = std::string(Whole(number(0), 0), ' ');
      break;
    case Builtin::kInt:
      result.number = std::floor(number(0));
      break;
    case Builtin::kFix:
      result.number = std::trunc(number(0));
      break;
    case Builtin::kAbs:
      result.number = std::fabs(number(0));
      break;
    case Builtin::kSgn:
      result.number = number(0) > 0 ? 1 : (number(0) < 0 ? -1 : 0);
      break;
    case Builtin::kInstr: {
      // INSTR([start,] text, part): where part first stands in text from
      // start on, 0 when nowhere; an empty part is found at start.
      const bool with_start = args.size() == 3;
      const std::size_t start = with_start ? Whole(number(0), 1) : 1;
      const std::string& haystack = text(with_start ? 1 : 0);
      const std::string& needle = text(with_start ? 2 : 1);
      if (start > haystack.size()) break;
      if (needle.empty()) {
        result.number = static_cast<double>(start);
        break;
      }
      const std::size_t found = haystack.find(needle, start - 1);
      result.number = found == std::string::npos ? 0 : static_cast<double>(found + 1);
      break;
    }
    case Builtin::kSqr:
    case Builtin::kSin:
    case Builtin::kCos:
    case Builtin::kTan:
    case Builtin::kAtn:
    case Builtin::kLog:
    case Builtin::kExp: {
      constexpr MathFunction kMath[] = {MathFunction::kSqr, MathFunction::kSin, MathFunction::kCos,
                                        MathFunction::kTan, MathFunction::kAtn, MathFunction::kLog,
                                        MathFunction::kExp};
      const auto which = static_cast<int>(e.builtin) - static_cast<int>(Builtin::kSqr);
      result.number = CallMath(kMath[which], NumberOf(number(0), e.args[0]->type)).value;
      break;
    }
    case Builtin::kCint: result.number = Cint(NumberOf(number(0), e.args[0]->type)).value; break;
    case Builtin::kClng: result.number = Clng(NumberOf(number(0), e.args[0]->type)).value; break;
    case Builtin::kCsng: result.number = Csng(NumberOf(number(0), e.args[0]->type)).value; break;
    case Builtin::kCdbl: result.number = Cdbl(NumberOf(number(0), e.args[0]->type)).value; break;
    case Builtin::kMki: result.text = NumberBytes(number(0), NumberType::kInteger); break;
    case Builtin::kMkl: result.text = NumberBytes(number(0), NumberType::kLong); break;
    case Builtin::kMks: result.text = NumberBytes(number(0), NumberType::kSingle); break;
    case Builtin::kMkd: result.text = NumberBytes(number(0), NumberType::kDouble); break;
    case Builtin::kCvi: result.number = NumberFromBytes(text(0), NumberType::kInteger); break;
    case Builtin::kCvl: result.number = NumberFromBytes(text(0), NumberType::kLong); break;
    case Builtin::kCvs: result.number = NumberFromBytes(text(0), NumberType::kSingle); break;
    case Builtin::kCvd: result.number = NumberFromBytes(text(0), NumberType::kDouble); break;
    case Builtin::kHex: result.text = HexText(NumberOf(number(0), e.args[0]->type)); break;
    case Builtin::kOct: result.text = OctText(NumberOf(number(0), e.args[0]->type)); break;
    default:
      IllegalCall();
  }
  return result;
}

}  // namespace vantori::basic
