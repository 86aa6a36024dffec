// The composer's text rules: mentions as display names while writing and as markup when stored,
// the first texts of a forward and a reply, the weighted length and the one-backspace smiley
// delete. Every position here is a UTF-16 unit, as the text view counts them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/RegularExpression.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using plat::text::fromUTF16;
using plat::text::toUTF16;

// Matches one stored mention, such as "<M 42>@Ann</M>". The name part stops at the first "<", so a
// match can't run on into a following token.
constexpr const char* kTokenPattern = "<M[^>]*\\d*>[^<]*<\\/M>";

std::string markup(std::uint64_t uid, const std::string& name) {
  return "<M " + std::to_string(uid) + ">@" + name + "</M>";
}

// Blanks above the ASCII range: the space separators, which is what the wide blank class holds.
bool isWideBlank(char16_t unit) {
  return unit == 0x00A0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

// The uid of a token, read only from its opening tag, so digits in a name never become the uid.
std::string tokenUid(std::u16string_view token) {
  // The number starts at the first digit from 1 to 9, so "<M 42>" gives "42" and "<M 007>" gives
  // "7". A token with no ">" or no such digit gives an empty string, which preparePastString takes
  // as having no uid.
  const std::size_t close = token.find(u'>');
  const std::u16string_view tag = token.substr(0, close == std::u16string_view::npos ? 0 : close);
  std::size_t start = 0;
  while (start < tag.size() && !(tag[start] >= u'1' && tag[start] <= u'9'))
    ++start;
  std::size_t end = start;
  while (end < tag.size() && tag[end] >= u'0' && tag[end] <= u'9')
    ++end;
  return fromUTF16(tag.substr(start, end - start));
}

}  // namespace

// Registers a display name with its markup so that processAtMsg can swap it back, and returns the
// key to show in the text. If "@Ann" is already registered, mentioning Ann with uid 43 yields
// "@Ann(43)"; this also happens when the same user is mentioned twice.
std::string MicroBlogEditViewController::addMention(std::uint64_t uid, const std::string& name) {
  std::string key = "@" + name;
  if (atNamesDictionary_.contains(key)) key = "@" + name + "(" + std::to_string(uid) + ")";
  atNamesDictionary_[key] = markup(uid, name);
  return key;
}

void MicroBlogEditViewController::didSelectedAtComplete(std::uint64_t uid, const std::string& userName) {
  const std::string inserted = addMention(uid, userName) + " ";
  if (inputAreaView_) {
    const std::u16string units = toUTF16(inputAreaView_->text());
    const plat::Range selection = inputAreaView_->selectedRange();
    // Both ends are clamped to the text's length, because substr throws on a start beyond the end.
    // Selected text is replaced by the mention.
    const std::size_t start = std::min(selection.location, units.size());
    const std::size_t end = std::min(selection.end(), units.size());
    inputAreaView_->setText(fromUTF16(units.substr(0, start)) + inserted + fromUTF16(units.substr(end)));
    // Counted in UTF-16 units, not bytes: with the caret at 3, inserting "@Ann " leaves it at 8,
    // after the trailing blank.
    inputAreaView_->setSelectedRange({start + plat::text::utf16Length(inserted), 0});
    refreshInputStringCount();
    setSendButtonCouldBeUse();
    backUpInputStr_ = inputAreaView_->text();
  }
}

std::string MicroBlogEditViewController::forwardBlog() {
  if (!microblog_ || microblog_->rootMicroBlogStatus == 0) return "";
  // The author is registered before the content is converted, so the author gets the plain name
  // first. With author Ann and another Ann, uid 43, mentioned in the content, the result starts
  // "//@Ann:" and the mention inside becomes "@Ann(43)".
  const std::string display = addMention(uid_, userName_);
  return "//" + display + ":" + preparePastString(QYVSmileyManager::encodeRichText(microblog_->content));
}

std::string MicroBlogEditViewController::replyComment() {
  const std::string display = addMention(uid_, userName_);
  return plat::formatText("%@:%@ ", {MicroBlogComponentHelper::localizedString(kReplyPrefixKey), display});
}

// Turns stored tokens into display names and fills atNamesDictionary_ on the way, so a call
// changes state as well as returning text. Text without tokens comes back unchanged.
std::string MicroBlogEditViewController::preparePastString(const std::string& text) {
  if (text.empty()) return "";
  const std::u16string units = toUTF16(text);
  const auto tokens = plat::RegularExpression::matchesOfPattern(units, toUTF16(kTokenPattern));
  if (tokens.empty()) return text;
  std::u16string result;
  std::size_t position = 0;
  for (const auto& range : tokens) {
    if (range.location < position) continue;
    result += units.substr(position, range.location - position);
    const std::u16string token = units.substr(range.location, range.length);
    const std::size_t open = token.find(u'>');
    const std::size_t close = token.rfind(u'<');
    const std::string inner = fromUTF16(token.substr(open + 1, close > open ? close - open - 1 : 0));
    const std::string uid = tokenUid(token);
    std::string display = inner;
    // A token without a uid keeps its name alone, and its entry replaces the earlier one.
    if (atNamesDictionary_.contains(inner) && !uid.empty()) display = inner + "(" + uid + ")";
    // The whole original token is kept as the value, so processAtMsg restores it exactly as it was
    // stored.
    atNamesDictionary_[display] = fromUTF16(token);
    result += toUTF16(display);
    position = range.end();
  }
  result += units.substr(position);
  return fromUTF16(result);
}

std::string MicroBlogEditViewController::processAtMsg(const std::string& text) const {
  std::vector<std::pair<std::u16string, std::u16string>> keys;
  for (const auto& [key, value] : atNamesDictionary_)
    keys.emplace_back(toUTF16(key), toUTF16(value));
  // Shorter keys are replaced first, so "@Ann" is tried while "@Ann(43)" is still plain text; the
  // check on the following unit below keeps the short key from consuming the start of the long
  // one.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
  std::u16string converted = toUTF16(text);
  for (const auto& [key, value] : keys) {
    if (key.empty()) continue;
    const auto found = rangesOfString(fromUTF16(key), fromUTF16(converted));
    std::size_t replaced = 0;
    for (const auto& range : found) {
      // The ranges were found before any replacement, so each is moved by the growth so far. With
      // "@Ann" (4 units) becoming "<M 42>@Ann</M>" (14 units), a second hit found at 10 is now at
      // 20. Skipped hits don't count, as they change nothing.
      const auto shift = static_cast<long long>(replaced) *
                         (static_cast<long long>(value.size()) - static_cast<long long>(key.size()));
      const auto at = static_cast<std::size_t>(static_cast<long long>(range.location) + shift);
      const std::size_t after = at + key.size();
      // Three units is the shortest uid suffix, as in "(7)", so the next unit is examined only
      // when at least that many follow the key.
      if (converted.size() >= after + 3) {
        const char16_t next = converted[after];
        if ((next >= u'0' && next <= u'9') || next == u'(') continue;
      }
      converted.replace(at, key.size(), value);
      ++replaced;
    }
  }
  // Line feeds become carriage returns one for one, so the length stays the same.
  std::replace(converted.begin(), converted.end(), u'\n', u'\r');
  return fromUTF16(converted);
}

// Wide units count one each, ASCII units and blanks half, with the half sum rounded up; text made
// only of blanks counts 0. "ab c" plus one Chinese character gives 1 + (3 + 1 + 1) / 2 = 3. A line
// feed counts as ASCII, not as a blank, and a character outside the basic plane counts as two wide
// units.
std::uint64_t MicroBlogEditViewController::lengthOfContentInMicroBlog(const std::string& text) {
  std::uint64_t blanks = 0, ascii = 0, wide = 0;
  for (const char16_t unit : toUTF16(text)) {
    if (unit == u' ' || unit == u'\t' || (unit > 127 && isWideBlank(unit)))
      ++blanks;
    else if (unit < 128)
      ++ascii;
    else
      ++wide;
  }
  if (ascii + wide == 0) return 0;
  return wide + (ascii + blanks + 1) / 2;
}

void MicroBlogEditViewController::processDeleteSmilelyToTextView(plat::TextView& textView,
                                                                 const std::string& backupString) {
  const std::u16string previous = toUTF16(backupString);
  const std::u16string now = toUTF16(textView.text());
  const std::size_t s = textView.selectedRange().location;
  // Acts only when the text is exactly one unit shorter than the backup and the unit missing at
  // the caret was "]", which is what one backspace behind a smiley leaves.
  if (previous.size() != now.size() + 1 || s >= previous.size() || previous[s] != u']') return;
  const plat::Range open = findChar(u'[', backupString, {s, 0});
  if (open.location == plat::Range::notFound) return;
  const std::size_t closing = previous.find(u']', open.location);
  const std::u16string tip = previous.substr(open.location + 1, closing - open.location - 1);
  const auto id = QYVSmileyManager::instance()->smileyIdForTip(fromUTF16(tip));
  // A bracketed text that is no known smiley loses only its "]", as with an ordinary backspace.
  if (!id || id->empty()) return;
  // Cuts from "[" through "]" out of the backup. For a smiley "[ok]" in "hi[ok]", the caret is at
  // 5 after the backspace, the text becomes "hi" and the caret moves to 5 - 2 - 1 = 2.
  textView.setText(fromUTF16(previous.substr(0, open.location) + previous.substr(s + 1)));
  textView.setSelectedRange({s - tip.size() - 1, 0});
}

std::vector<plat::Range> MicroBlogEditViewController::rangesOfString(const std::string& needle,
                                                                     const std::string& text) {
  std::vector<plat::Range> ranges;
  const std::u16string n = toUTF16(needle);
  const std::u16string t = toUTF16(text);
  // An empty needle would match without advancing, and the loop below would never end.
  if (n.empty()) return ranges;
  // Ranges come in rising order and don't overlap, which the shift in processAtMsg relies on: "aa"
  // in "aaa" gives one range, at 0.
  for (std::size_t at = t.find(n); at != std::u16string::npos; at = t.find(n, at + n.size()))
    ranges.push_back({at, n.size()});
  return ranges;
}

// True for empty text and for a single ASCII digit, so "7" passes and "12" doesn't.
bool MicroBlogEditViewController::isMatchRegex(const std::string& text) {
  return text.empty() || (text.size() == 1 && text[0] >= '0' && text[0] <= '9');
}

// Searches backwards from range.location, that unit included, to the start of the text; the
// range's length is not used. A location past the end starts at the last unit.
plat::Range MicroBlogEditViewController::findChar(char16_t character, const std::string& text,
                                                  plat::Range range) {
  const std::u16string units = toUTF16(text);
  // Must come before the clamp below, where size() - 1 would wrap around for empty text.
  if (units.empty()) return {plat::Range::notFound, 0};
  for (std::size_t i = std::min(range.location, units.size() - 1) + 1; i-- > 0;)
    if (units[i] == character) return {i, 1};
  return {plat::Range::notFound, 0};
}
