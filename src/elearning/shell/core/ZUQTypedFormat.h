#pragma once
// Resource texts used as formats, filled from typed arguments. A translation is data, so it may
// carry other or more specifiers than the caller has arguments, and must never be able to crash
// the screen or leak memory through a wrong specifier:
// - "%d", "%i", "%u", "%ld", "%lld", "%lu" and the like take an integer, written in decimal (a
//   precision, as in "%0.2d", pads with zeros);
// - "%f", "%.Nf" (and "%e", "%g") take a floating-point number with that many decimals (6 for
//   plain "%f");
// - "%@" and "%s" take any argument as its plain text;
// - a specifier whose kind does not match its argument gets the argument's plain text;
// - arguments are taken in order; missing ones leave the place empty, extra ones are dropped;
// - "%%" becomes "%", and inserted text is never scanned again.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ZUQTypedFormat {
 public:
  using Argument = std::variant<long long, double, std::string>;

  static std::string format(std::string_view format, const std::vector<Argument>& arguments);
  // The argument as plain text: integers in decimal, floating-point numbers in their shortest
  // form ("2.5", "90"), texts as they are.
  static std::string plainText(const Argument& argument);
};
