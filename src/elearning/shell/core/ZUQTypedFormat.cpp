/*
 * Walks the format once from left to right, copying plain text and replacing each recognised
 * specifier with the next argument. The specifier's letter and the type the argument holds
 * together choose writeInteger, writeFloat or plainText, so an argument is never read as a type it
 * does not hold. Flags, field widths and length letters are skipped and do not change the output.
 */
#include "elearning/shell/core/ZUQTypedFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kLengths = "hlqLzjt";
constexpr std::string_view kIntegerKinds = "diuDUoOxX";
constexpr std::string_view kFloatKinds = "fFeEgGaA";
constexpr std::string_view kTextKinds = "@sScC";

std::string writeInteger(long long value, std::optional<int> precision) {
  // The magnitude is formed without negating the lowest long long, which would overflow: -5
  // becomes 4 + 1 = 5.
  std::string digits =
      std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  // The precision counts digits without the sign, so -5 with precision 2 gives "-05".
  if (precision && static_cast<int>(digits.size()) < *precision)
    digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string writeFloat(double value, char kind, std::optional<int> precision) {
  // The largest double has 309 digits before the point in "f" form, so with sign, point and 20
  // decimals it still fits the buffer.
  const int decimals = precision ? std::min(*precision, 20) : 6;
  const char spec[] = {'%', '.', '*', kind == 'a' || kind == 'A' ? 'f' : kind, '\0'};
  char buffer[512];
  const int written = std::snprintf(buffer, sizeof buffer, spec, decimals, value);
  if (written < 0) return {};
  return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

}  // namespace

std::string ZUQTypedFormat::plainText(const Argument& argument) {
  if (const auto* integer = std::get_if<long long>(&argument)) return std::to_string(*integer);
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;
  const double value = std::get<double>(argument);
  // Infinities and NaN must leave here, since casting them to long long below is undefined.
  if (!std::isfinite(value)) return writeFloat(value, 'g', 6);
  // Whole numbers under 1e15 show no point or exponent: 90.0 gives "90", while 1e15 itself goes on
  // to the loop and gives "1e+15".
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char buffer[64];
  // The shortest form that reads back as the same number.
  for (int digits = 1; digits <= 17; ++digits) {
    // 2.5 fails with one digit and stops at two; 17 digits are enough for any finite double.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string ZUQTypedFormat::format(std::string_view format, const std::vector<Argument>& arguments) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    std::size_t j = i + 1;
    // A blank counts as a flag, so "100% done" contains the specifier "% d"; a literal percent
    // sign there has to be written "%%".
    while (j < format.size() && kFlags.find(format[j]) != std::string_view::npos)
      ++j;
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
      ++j;
    std::optional<int> precision;
    if (j < format.size() && format[j] == '.') {
      ++j;
      int p = 0;
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
        // The cap keeps a long run of digits from overflowing p. A "." without digits means
        // precision 0.
        p = std::min(p * 10 + (format[j] - '0'), 100);
        ++j;
      }
      precision = p;
    }
    while (j < format.size() && kLengths.find(format[j]) != std::string_view::npos)
      ++j;
    if (j >= format.size()) {
      // A lone "%" at the end (or a cut specifier) stays as written.
      out.append(format.substr(i));
      break;
    }
    const char kind = format[j];
    const bool integerKind = kIntegerKinds.find(kind) != std::string_view::npos;
    const bool floatKind = kFloatKinds.find(kind) != std::string_view::npos;
    const bool textKind = kTextKinds.find(kind) != std::string_view::npos;
    if (!integerKind && !floatKind && !textKind) {
      // Not a specifier: the text stays as written.
      out.append(format.substr(i, j + 1 - i));
      // No argument is used up here, so the next real specifier still gets its own.
      i = j + 1;
      continue;
    }
    if (next < arguments.size()) {
      const Argument& argument = arguments[next];
      if (integerKind && std::holds_alternative<long long>(argument))
        out += writeInteger(std::get<long long>(argument), precision);
      else if (floatKind && std::holds_alternative<double>(argument))
        out += writeFloat(std::get<double>(argument), kind, precision);
      else
        out += plainText(argument);
    }
    ++next;
    i = j + 1;
  }
  return out;
}
