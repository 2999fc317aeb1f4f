#include "basic/builtins/record_bytes.h"

#include <cstdint>
#include <cstring>

#include "basic/builtins/builtin_error.h"

namespace vantori::basic {
namespace {

template <typename T>
std::string LittleEndian(T value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  std::string bytes(sizeof value, '\0');
  for (std::size_t i = 0; i < sizeof value; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

template <typename T>
T FromLittleEndian(std::string_view bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::size_t NumberSize(NumberType type) {
  switch (type) {
    case NumberType::kInteger: return 2;
    case NumberType::kLong: return 4;
    case NumberType::kSingle: return 4;
    case NumberType::kDouble: return 8;
  }
  return 8;
}

std::string NumberBytes(double value, NumberType type) {
  const double stored = StoreAs(value, type).value;  // Overflow past the type
  switch (type) {
    case NumberType::kInteger: return LittleEndian(static_cast<std::int16_t>(stored));
    case NumberType::kLong: return LittleEndian(static_cast<std::int32_t>(stored));
    case NumberType::kSingle: return LittleEndian(static_cast<float>(stored));
    case NumberType::kDouble: return LittleEndian(stored);
  }
  return {};
}

double NumberFromBytes(std::string_view bytes, NumberType type) {
  if (bytes.size() < NumberSize(type)) throw BuiltinError{ErrorCode::kIllegalFunctionCall};
  switch (type) {
    case NumberType::kInteger: return FromLittleEndian<std::int16_t>(bytes);
    case NumberType::kLong: return FromLittleEndian<std::int32_t>(bytes);
    case NumberType::kSingle: {
      const float value = FromLittleEndian<float>(bytes);
      // Bytes that are no number (an infinity or a NaN from a file that
      // never held a single) read as an overflow: BASIC never holds one.
      if (value != value || value - value != 0) throw BuiltinError{ErrorCode::kOverflow};
      return value;
    }
    case NumberType::kDouble: {
      const double value = FromLittleEndian<double>(bytes);
      if (value != value || value - value != 0) throw BuiltinError{ErrorCode::kOverflow};
      return value;
    }
  }
  return 0;
}

}  // namespace vantori::basic
