#include "basic/builtins/using_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "basic/builtins/significant_digits.h"

namespace vantori::basic {
namespace {

// A number's magnitude as decimal digits: 0.d1d2d3... times 10^exponent,
// with no leading zero digit; no digits for zero. Only the digits its type
// holds are significant (7 for a single, 16 for a double), as BASIC rounds
// the number to them before it fits them into a field: "##.#" shows 2.45
// (a single just above 2.45) and 1.25 both rounded up.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal DecimalOf(Number number) {
  const double magnitude = std::fabs(number.value);
  if (magnitude == 0) return {};
  char text[64];
  if (number.type == NumberType::kInteger || number.type == NumberType::kLong) {
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    Decimal d{text, static_cast<int>(std::string_view(text).size())};
    while (d.digits.back() == '0') d.digits.pop_back();
    return d;
  }
  SignificantDigits d = RoundedDigits(magnitude, number.type == NumberType::kDouble ? 16 : 7);
  return {std::move(d.digits), d.exponent + 1};
}

// Keeps the first `keep` digits, rounding half away from zero; a carry out
// of the first digit (9.96 to 10.0) moves the exponent up.
void RoundTo(Decimal& d, int keep) {
  if (keep < 0) {
    d = {};
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// The digits from position `from` (0 is the first significant one) for
// `count` positions, zeros where the number has none.
std::string DigitsAt(const Decimal& d, int from, int count) {
  std::string out;
  for (int i = from; i < from + count; ++i) {
    out += i >= 0 && static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  return out;
}

std::string WithCommas(const std::string& whole) {
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

// The field's text from the number's parts: the sign and $ go just before
// the digits, the fill before them; a part before the point too wide for
// the field's places is printed whole after a %.
std::string Assemble(const UsingField& field, bool negative, std::string whole, const std::string& after_point) {
  if (field.commas) whole = WithCommas(whole);
  std::string left;
  if (field.leading_plus) left += negative ? '-' : '+';
  if (negative && !field.leading_plus && field.trailing_sign == 0) left += '-';
  if (field.dollar) left += '$';
  left += whole;
  const std::size_t room = static_cast<std::size_t>(field.places) + (field.leading_plus ? 1 : 0);
  // A number below 1 shows a 0 before the point where the field has room.
  if (whole.empty() && left.size() < room) left += '0';
  std::string text;
  if (left.size() > room) {
    text = "%" + left;
  } else {
    text = std::string(room - left.size(), field.star_fill ? '*' : ' ') + left;
  }
  text += after_point;
  if (field.trailing_sign == '-') text += negative ? '-' : ' ';
  if (field.trailing_sign == '+') text += negative ? '-' : '+';
  return text;
}

std::string Fixed(Number number, const UsingField& field) {
  Decimal d = DecimalOf(number);
  RoundTo(d, d.exponent + field.decimals);
  // A negative number that rounds to zero keeps its sign: -0.001 through
  // "##.##" is -0.00, as BASIC prints it.
  const bool negative = number.value < 0;
  const std::string whole = d.exponent > 0 ? DigitsAt(d, 0, d.exponent) : "";
  std::string after_point;
  if (field.point) after_point = "." + DigitsAt(d, d.exponent, field.decimals);
  return Assemble(field, negative, whole, after_point);
}

std::string Exponential(Number number, const UsingField& field) {
  // Without a + or - of its own the field keeps its first place for the
  // sign, so "##.##^^^^" shows one digit before the point.
  const bool sign_place = !field.leading_plus && field.trailing_sign == 0;
  int before = field.places - (sign_place ? 1 : 0) - (field.dollar ? 1 : 0);
  if (before < 0) before = 0;
  if (before + field.decimals == 0) before = 1;
  Decimal d = DecimalOf(number);
  RoundTo(d, before + field.decimals);
  const int exponent = d.digits.empty() ? 0 : d.exponent - before;
  std::string after_point;
  if (field.point) after_point = "." + DigitsAt(d, before, field.decimals);
  char power[16];
  std::snprintf(power, sizeof power, "%c%c%0*d", number.type == NumberType::kDouble ? 'D' : 'E',
                exponent < 0 ? '-' : '+', field.exponent_digits, std::abs(exponent));
  // Zero has no digits before the point; it shows the one 0 that a number
  // below 1 shows.
  const std::string whole = d.digits.empty() ? "" : DigitsAt(d, 0, before);
  std::string text = Assemble(field, number.value < 0 && !d.digits.empty(), whole, after_point);
  // An exponent wider than the field's ^s does not fit either.
  if (std::string_view(power).size() > static_cast<std::size_t>(field.exponent_digits) + 2 && text[0] != '%') {
    text.insert(text.begin(), '%');
  }
  const std::size_t sign_after = field.trailing_sign != 0 ? 1 : 0;
  text.insert(text.size() - sign_after, power);
  return text;
}

}  // namespace

std::string FormatUsingNumber(Number number, const UsingField& field) {
  return field.exponent_digits > 0 ? Exponential(number, field) : Fixed(number, field);
}

}  // namespace vantori::basic
