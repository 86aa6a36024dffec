/*
 * Runs ICU regular expressions over UTF-16 text and returns ranges of the matches and their
 * groups. The overloads that return plain ranges both end in matchGroupsOfPattern, which takes a
 * compiled pattern from a process-wide cache, makes a matcher for this call and collects matches
 * until none is left or ICU reports a failure. The cache is the one piece of shared state and has
 * its own mutex.
 */
#include "platform/ui/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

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

// The result points into the caller's characters, so it must not outlive them.
icu::UnicodeString alias(std::u16string_view text) {
  // A read-only alias: no copy of the text.
  return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

// Compiled patterns by text and flags: compiling (case closures above all) costs far more than a
// match, and the same few patterns run over every message. A compiled pattern is immutable and
// may serve several threads; each call makes its own matcher.
class PatternCache {
 public:
  static constexpr std::size_t kLimit = 64;

  std::shared_ptr<const icu::RegexPattern> get(std::u16string_view pattern, uint32_t flags,
                                               UErrorCode& status) {
    // The key owns a copy of the pattern, because the entry outlives the caller's view.
    Key key{std::u16string(pattern), flags};
    {
      // Held for the lookup only, so a slow compile does not block other threads. Two threads may
      // then compile the same pattern; emplace keeps the first, and each returns a usable one.
      std::lock_guard lock(mutex_);
      if (const auto it = patterns_.find(key); it != patterns_.end()) return it->second;
    }
    UParseError parseError{};
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(alias(pattern), flags, parseError, status));
    // A pattern that fails to compile is not stored, so each later call compiles it again and
    // reports its own status.
    if (U_FAILURE(status) || !compiled) return nullptr;
    std::lock_guard lock(mutex_);
    // The whole cache is dropped when full: a new pattern arriving at 64 entries leaves just
    // itself. Calls still matching with a dropped pattern keep it alive through their shared_ptr.
    if (patterns_.size() >= kLimit) patterns_.clear();
    patterns_.emplace(std::move(key), compiled);
    return compiled;
  }

 private:
  using Key = std::pair<std::u16string, uint32_t>;
  std::mutex mutex_;
  std::map<Key, std::shared_ptr<const icu::RegexPattern>> patterns_;
};

PatternCache& patternCache() {
  static PatternCache cache;
  return cache;
}

}  // namespace

std::vector<RegularExpression::Match> RegularExpression::matchGroupsOfPattern(std::u16string_view text,
                                                                              std::u16string_view pattern,
                                                                              unsigned options,
                                                                              Error* error) {
  std::vector<Match> matches;
  UErrorCode status = U_ZERO_ERROR;
  const auto compiled = patternCache().get(pattern, icuFlags(options), status);
  if (U_FAILURE(status) || !compiled) {
    if (error) *error = Error::withDescription(kErrorDomain, kInvalidPattern, u_errorName(status));
    return matches;
  }
  // Named, not passed as a temporary: the matcher refers to this string and does not copy it, so
  // it must live as long as the matcher.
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
    // groupCount() leaves out group 0, the whole match, hence the <=.
    for (int32_t g = 0; g <= groups; ++g) {
      const int32_t start = matcher->start(g, status);
      const int32_t end = matcher->end(g, status);
      if (U_FAILURE(status)) break;
      // ICU gives -1 for a group that took no part. (a)|(b) on "b" yields {0, 1}, then notFound,
      // then {0, 1}, so group numbers keep their places.
      match.groups.push_back(
          start < 0 ? Range{Range::notFound, 0}
                    : Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    // The break above leaves only the group loop; this one drops the half-read match.
    if (U_FAILURE(status)) break;
    match.range = match.groups.front();
    matches.push_back(std::move(match));
  }
  // Matches found before the time ran out are still returned along with the error.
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
  // The ranges count UTF-16 units, not bytes of the UTF-8 given: "1" in "é1" is found at 1, though
  // its byte offset is 2.
  return matchesOfPattern(text::toUTF16(utf8Text), text::toUTF16(utf8Pattern), options, error);
}

}  // namespace plat
