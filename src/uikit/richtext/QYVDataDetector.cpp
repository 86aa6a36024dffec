#include "uikit/richtext/QYVDataDetector.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/app/Device.h"
#include "platform/base/CostCache.h"
#include "platform/base/Text.h"
#include "platform/ui/RegularExpression.h"

namespace {

constexpr std::u16string_view kLinkPattern =
    u"(?i)(?:\\b(?:https?|ftp)://|\\bwww\\.)[^\\s<>\"'\\u3000-\\u303F\\uFF00-\\uFFEF\\u4E00-\\u9FFF]+";
constexpr std::u16string_view kTrailing = u".,;:!?)]}'\"";

std::string region() {
  const auto locale = plat::Device::current(&plat::DeviceFacts::localeIdentifier);
  const auto cut = locale.find_last_of("_-");
  if (cut != std::string::npos && locale.size() - cut == 3) return locale.substr(cut + 1);
  return "CN";
}

// The UTF-16 offset of a UTF-8 byte offset.
std::size_t unitsBefore(const std::string& utf8, int bytes) {
  return plat::text::utf16Length(
      std::string_view(utf8).substr(0, static_cast<std::size_t>(std::max(bytes, 0))));
}

// Whether a text holds what every link needs: "://" after its scheme, or "www." (in any case).
bool mayHoldLink(std::u16string_view text) {
  if (text.find(u"://") != std::u16string_view::npos) return true;
  for (std::size_t at = text.find(u'.'); at != std::u16string_view::npos; at = text.find(u'.', at + 1)) {
    if (at < 3) continue;
    const auto w = [&](std::size_t i) { return text[i] == u'w' || text[i] == u'W'; };
    if (w(at - 3) && w(at - 2) && w(at - 1)) return true;
  }
  return false;
}

// What was found in the texts detected last, by text and region: a chat shows the same messages
// again as it is reopened and scrolled back and forth, and the phone matcher is most of the cost of
// laying a message out. Bounded; the least recently used go first.
class RecentMatches {
 public:
  static constexpr std::size_t kLimit = 512;

  std::optional<std::vector<QYVDataDetector::Match>> find(const std::u16string& key) {
    std::lock_guard lock(mutex_);
    const auto* found = entries_.find(key);
    if (!found) return std::nullopt;
    return *found;
  }
  void keep(std::u16string key, const std::vector<QYVDataDetector::Match>& matches) {
    std::lock_guard lock(mutex_);
    if (entries_.contains(key)) return;
    entries_.put(key, matches, 1);
  }

 private:
  std::mutex mutex_;
  plat::CostCache<std::u16string, std::vector<QYVDataDetector::Match>> entries_{kLimit};
};

RecentMatches& recentMatches() {
  static RecentMatches matches;
  return matches;
}

}  // namespace

bool QYVDataDetector::hasDecimalDigit(std::u16string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), at, text.size(), c);
    if (isDecimalDigit(static_cast<char32_t>(c))) return true;
  }
  return false;
}

bool QYVDataDetector::isDecimalDigit(char32_t c) {
  // ASCII and the CJK ideographs, nearly every unit of a message, are told without the character
  // database (no ideograph is a digit).
  if (c < 0x80) return c >= U'0' && c <= U'9';
  if (c >= 0x3400 && c <= 0x9FFF) return false;
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

std::vector<QYVDataDetector::Match> QYVDataDetector::matches(const std::u16string& text) {
  // Text that needs neither pass is answered at once; the others are looked up first.
  const bool links = mayHoldLink(text);
  const bool digits = hasDecimalDigit(text);
  if (!links && !digits) return {};
  std::u16string key = plat::text::toUTF16(region());
  key += u'\n';
  key += text;
  if (auto known = recentMatches().find(key)) return std::move(*known);
  auto found = detect(text, links, digits);
  recentMatches().keep(std::move(key), found);
  return found;
}

std::vector<QYVDataDetector::Match> QYVDataDetector::detect(const std::u16string& text, bool links,
                                                            bool digits) {
  std::vector<Match> found;
  // Both detectors' patterns are costly passes; text that cannot hold what they look for skips them.
  if (links) appendLinks(text, found);
  if (digits) {
    // A number that starts inside a link loses to the link, so the phone matcher need not parse
    // the link's digits. Each link keeps its first and last unit, which a number beside it is
    // judged by; every other unit becomes a blank, so offsets stay as they were.
    if (found.empty()) {
      appendPhoneNumbers(text, found);
    } else {
      std::u16string outsideLinks = text;
      for (const auto& link : found)
        for (std::size_t at = link.range.location + 1; at + 1 < link.range.end(); ++at)
          outsideLinks[at] = u' ';
      appendPhoneNumbers(outsideLinks, found);
    }
  }
  if (found.size() < 2) return found;

  std::stable_sort(found.begin(), found.end(),
                   [](const Match& a, const Match& b) { return a.range.location < b.range.location; });
  std::vector<Match> out;
  for (auto& m : found) {
    if (!out.empty() && m.range.location < out.back().range.end()) continue;
    out.push_back(std::move(m));
  }
  return out;
}

void QYVDataDetector::appendLinks(const std::u16string& text, std::vector<Match>& found) {
  for (auto range : plat::RegularExpression::matchesOfPattern(text, kLinkPattern)) {
    while (range.length && kTrailing.find(text[range.end() - 1]) != std::u16string_view::npos)
      --range.length;
    if (!range.length) continue;
    std::string url = plat::text::fromUTF16(std::u16string_view(text).substr(range.location, range.length));
    if (plat::text::lowercase(url).rfind("www.", 0) == 0) url = "http://" + url;
    found.push_back({Type::Link, range, std::move(url), {}});
  }
}

void QYVDataDetector::appendPhoneNumbers(const std::u16string& text, std::vector<Match>& found) {
  const std::string utf8 = plat::text::fromUTF16(text);
  using i18n::phonenumbers::PhoneNumberMatch;
  using i18n::phonenumbers::PhoneNumberMatcher;
  using i18n::phonenumbers::PhoneNumberUtil;
  PhoneNumberMatcher matcher(*PhoneNumberUtil::GetInstance(), utf8, region(), PhoneNumberMatcher::VALID, 100);
  PhoneNumberMatch match;
  while (matcher.HasNext() && matcher.Next(&match)) {
    const std::size_t start = unitsBefore(utf8, match.start());
    const std::size_t end = unitsBefore(utf8, match.start() + match.length());
    found.push_back({Type::PhoneNumber, {start, end - start}, {}, plat::text::toUTF16(match.raw_string())});
  }
}
