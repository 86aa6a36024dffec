#include "platform/ui/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/base/Text.h"

namespace plat {

namespace {

// ICU's time limit counts match steps, so the bound is the same on every machine.
constexpr int32_t kTimeLimitSteps = 200;

uint32_t icuFlags(unsigned options) {
  uint32_t flags = 0;
  if (options & RegularExpression::kCaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options & RegularExpression::kLiteral) flags |= UREGEX_LITERAL;
  if (options & RegularExpression::kDotMatchesLineSeparators) flags |= UREGEX_DOTALL;
  return flags;
}

icu::UnicodeString alias(std::u16string_view text) {
  // A read-only alias: no copy of the text.
  return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace

std::vector<RegularExpression::Match> RegularExpression::matchGroupsOfPattern(std::u16string_view text,
                                                                              std::u16string_view pattern,
                                                                              unsigned options,
                                                                              Error* error) {
  std::vector<Match> matches;
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(alias(pattern), icuFlags(options), parseError, status));
  if (U_FAILURE(status) || !compiled) {
    if (error) *error = Error::withDescription(kErrorDomain, kInvalidPattern, u_errorName(status));
    return matches;
  }
  const icu::UnicodeString subject = alias(text);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
  if (U_FAILURE(status) || !matcher) {
    if (error) *error = Error::withDescription(kErrorDomain, kInvalidPattern, u_errorName(status));
    return matches;
  }
  matcher->setTimeLimit(kTimeLimitSteps, status);
  while (matcher->find(status) && U_SUCCESS(status)) {
    Match match;
    const int32_t groups = matcher->groupCount();
    for (int32_t g = 0; g <= groups; ++g) {
      const int32_t start = matcher->start(g, status);
      const int32_t end = matcher->end(g, status);
      if (U_FAILURE(status)) break;
      match.groups.push_back(
          start < 0 ? Range{Range::notFound, 0}
                    : Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    if (U_FAILURE(status)) break;
    match.range = match.groups.front();
    matches.push_back(std::move(match));
  }
  if (status == U_REGEX_TIME_OUT && error)
    *error = Error::withDescription(kErrorDomain, kTimeLimit, u_errorName(status));
  return matches;
}

std::vector<Range> RegularExpression::matchesOfPattern(std::u16string_view text, std::u16string_view pattern,
                                                       unsigned options, Error* error) {
  std::vector<Range> ranges;
  for (const auto& match : matchGroupsOfPattern(text, pattern, options, error))
    ranges.push_back(match.range);
  return ranges;
}

std::vector<Range> RegularExpression::matchesOfPattern(std::string_view utf8Text,
                                                       std::string_view utf8Pattern, unsigned options,
                                                       Error* error) {
  return matchesOfPattern(text::toUTF16(utf8Text), text::toUTF16(utf8Pattern), options, error);
}

}  // namespace plat
