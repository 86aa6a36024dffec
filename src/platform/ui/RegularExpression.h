#pragma once
// Every match of a pattern in a text, as the platform's regular-expression helper gives it: ICU
// regular expressions over the text's UTF-16 units, matches found left to right and never
// overlapping, ranges in UTF-16 units. A matcher that runs too long (a pattern that backtracks
// without end) stops and keeps the matches found so far.

#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/Geometry.h"

namespace plat {

class RegularExpression {
 public:
  static constexpr const char* kErrorDomain = "RegularExpressionErrorDomain";
  enum ErrorCode : long long { kInvalidPattern = 1, kTimeLimit = 2 };

  enum Options : unsigned {
    kCaseInsensitive = 1u << 0,
    // The pattern is plain text: no character in it has a meaning of its own.
    kLiteral = 1u << 1,
    // "." also matches line ends.
    kDotMatchesLineSeparators = 1u << 2,
  };

  struct Match {
    Range range;
    // The range of each capture group (group 0 is the whole match); notFound for groups that
    // took no part in the match.
    std::vector<Range> groups;
  };

  // Ranges of every match; none, with kInvalidPattern, for a pattern ICU refuses.
  static std::vector<Range> matchesOfPattern(std::u16string_view text, std::u16string_view pattern,
                                             unsigned options = 0, Error* error = nullptr);
  static std::vector<Range> matchesOfPattern(std::string_view utf8Text, std::string_view utf8Pattern,
                                             unsigned options = 0, Error* error = nullptr);
  // The same with the capture groups of each match.
  static std::vector<Match> matchGroupsOfPattern(std::u16string_view text, std::u16string_view pattern,
                                                 unsigned options = 0, Error* error = nullptr);
};

}  // namespace plat
