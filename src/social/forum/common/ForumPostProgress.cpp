/*
 * Gathers the helpers that forum pages share: texts for times and counts, rich text parsing,
 * deletion of a whole smiley, checks on the network and on failed requests, and jumps to other
 * pages. Parsing runs in passes: faces are split off first, then the resulting list goes through
 * the topic, mention and link splitters. The jumps build a page and hand it to push, which does
 * nothing without a page or a navigation controller. The functions keep no state of their own, but
 * read the clock, the language setting and shared managers on each call.
 */
#include "social/forum/common/ForumPostProgress.h"

#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URL.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RegularExpression.h"
#include "platform/ui/TextView.h"
#include "rest/NSError+VXRHelper.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumLogic.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/richtext/QYVElementSplit.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "web/plain/QYVWebViewControllerFactory.h"

namespace {

using Elements = ForumPostProgress::Elements;
using plat::text::fromUTF16;
using plat::text::toUTF16;

// The match is the shortest one and can't contain a `<`, so "[a][b]" gives two matches and a
// bracket never reaches across a mention tag.
constexpr char16_t kFacePattern[] = u"\\[[^<]*?\\]";
constexpr char16_t kAtPattern[] = u"<M[^>]*\\d*>[^<]*<\\/M>";
// A match starts at a digit other than zero, so leading zeros are dropped: "0012" gives "12".
constexpr char16_t kUidPattern[] = u"[1-9][0-9]*";
constexpr char16_t kLinkPattern[] =
    u"((http|https|rtsp):\\/\\/)[[A-Za-z0-9_]+\\-\\.]+[[A-Za-z0-9_]+\\-]([[A-Za-z0-9_]\\/"
    u"+=%&${}\\.~?!\\:\\-#\\,\\;]+)";
constexpr double kFaceSide = 20;
constexpr double kLineSpacing = 6;
constexpr double kLinkFontSize = 14;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

std::string formatDate(plat::Date date, const std::string& format) {
  // A new formatter each time, in the device's zone: the zone may have changed since the last.
  return plat::DateFormatter(format).stringFromDate(date);
}

// Takes a count already divided into tenths of the unit and cuts instead of rounding: 19,999 in
// units of ten thousand comes in as 19 and gives "1.9".
std::string oneDecimalCut(std::uint64_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Mentions and links share the colour and the line spacing, whose least and greatest values are
// equal so that it stays at 6. Only links get a font of their own.
std::shared_ptr<QYVElementAttribute> decoration(bool link) {
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->textColor = ForumComponentHelper::colorWithKey(ForumPostProgress::kLinkColorKey);
  attribute->maximunLineSpacing = kLineSpacing;
  attribute->minimunLineSpacing = kLineSpacing;
  if (link) attribute->font = plat::Font::named("Helvetica", kLinkFontSize);
  return attribute;
}

bool knownTip(std::u16string_view tip) {
  const auto id = QYVSmileyManager::instance()->smileyIdForTip(fromUTF16(tip));
  return id && !id->empty();
}

void push(const plat::ViewControllerPtr& page, const plat::ViewControllerPtr& from) {
  const auto navigation = from ? from->navigationController() : nullptr;
  if (!page || !navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

}  // namespace

// The tests run from the coarsest unit to the finest and the first fit returns, so each one relies
// on the larger units being ruled out. A missing or unreadable time gives a single blank, not an
// empty string.
std::string ForumPostProgress::convertToTimeStringFromTimeInterval(const std::optional<std::string>& time) {
  if (!time) return " ";
  const auto date = zxu_ISO8601DateFormatter().dateFromString(*time);
  if (!date) return " ";
  const plat::Date now = plat::Date::now();
  // A time more than 30 seconds ahead of the device's clock is shown as a full date. A smaller
  // lead passes every later test and ends as the "moment ago" text.
  if (date->secondsSince1970 - now.secondsSince1970 > 30) return formatDate(*date, text(kYearMonthDayKey));
  const ZXUCalendar& calendar = zxu_currentCalendar();
  const auto difference = calendar.difference(*date, now);
  const auto then = calendar.components(*date);
  const auto today = calendar.components(now);
  // Calendar years are compared, not elapsed time: a post from 23:00 on 31 December read at 00:30
  // on 1 January gets the full date.
  if (then.year < today.year) return formatDate(*date, text(kYearMonthDayKey));
  if (difference.months > 0 || difference.days >= 2) return formatDate(*date, text(kMonthDayKey));
  // One elapsed day means 24 to 48 hours, which can touch two midnights. A post from 23:00 on the
  // 10th read at 01:00 on the 12th is 26 hours old, and 12 - 10 = 2 makes it the day before
  // yesterday. Posts under 24 hours old are counted in hours, even if written yesterday.
  if (difference.days == 1)
    return text(today.day - then.day == 2 ? kDayBeforeYesterdayKey : kYesterdayKey) +
           formatDate(*date, "hh:mm");
  if (difference.hours >= 1 && difference.hours <= 23)
    return plat::formatText(text(kBeforeXHourKey), {std::to_string(difference.hours)});
  if (difference.minutes >= 1 && difference.minutes <= 59)
    return plat::formatText(text(kBeforeXMinuteKey), {std::to_string(difference.minutes)});
  return text(kMomentAgoKey);
}

std::string ForumPostProgress::countConversion(std::uint64_t c) {
  constexpr std::uint64_t kTenThousand = 10'000;
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  // Zero gives an empty string, not "0".
  if (c == 0) return "";
  if (c < kTenThousand) return std::to_string(c);
  // Thousands are cut, not rounded: 12,999 gives "12k".
  if (getPreferredLanguage() != "zh-Hans") {
    if (c < kHundredMillion) return std::to_string(c / 1000) + "k";
    return std::to_string(c / kHundredMillion) + "b";
  }
  if (c < kHundredMillion) {
    // Below 11,000 the decimal would be 0, and an exact multiple has none, so both take the text
    // with a whole number: 10,900 gives 1 and 20,000 gives 2. Otherwise one decimal is kept:
    // 25,999 becomes 25 tenths, shown as 2.5.
    if (c < 11'000 || (c % kTenThousand == 0 && c < 99'999'999))
      return plat::formatText(text(kCountLevelOneKey), {std::to_string(c / kTenThousand)});
    return plat::formatText(text(kCountLevelTwoKey), {oneDecimalCut(c / 1000)});
  }
  // The same rule one unit up: 109,000,000 gives 1 and 250,000,000 gives 2.5.
  if (c < 110'000'000 || c % kHundredMillion == 0)
    return plat::formatText(text(kCountLevelThreeKey), {std::to_string(c / kHundredMillion)});
  return plat::formatText(text(kCountLevelFourKey), {oneDecimalCut(c / 10'000'000)});
}

// Reads the setting anew on each call. A missing list, an empty one or a first entry that isn't a
// string gives "", which countConversion treats like any language other than "zh-Hans".
std::string ForumPostProgress::getPreferredLanguage() {
  const plat::Value languages = plat::UserDefaults::standard()->arrayForKey(kPreferredLanguagesKey);
  if (!languages.isArray() || languages.size() == 0) return "";
  const std::string* first = languages[0].asString();
  return first ? *first : "";
}

// Measures in columns: a character whose first unit is above 127 counts as 2, others as 1. Whole
// composed sequences are added, so no character is split. The one that reaches the limit is kept,
// so the result may be one column too wide: "abé" with a length of 3 counts 1, 2, 4 and comes back
// whole. Even a length of 0 keeps the first character.
std::string ForumPostProgress::cutOutContent(const std::string& content, std::size_t length) {
  std::u16string out;
  std::size_t width = 0;
  for (const std::u16string& sequence : plat::text::composedSequences(toUTF16(content))) {
    out += sequence;
    width += sequence.front() > 127 ? 2 : 1;
    if (width >= length) break;
  }
  return fromUTF16(out);
}

// The face pass decides whether there is a result at all, and its nullopt is handed on. Each later
// pass works on the list the one before it left, so changing the order can change how a text is
// split.
std::optional<Elements> ForumPostProgress::parsePostComment(const std::string& content) {
  auto elements = separateFaceElements(QYVSmileyManager::encodeRichText(content));
  if (!elements) return std::nullopt;
  qyv_expandTextElements(*elements, separateTopicElements);
  qyv_expandTextElements(*elements, separateAtElements);
  qyv_expandTextElements(*elements, separateUrlLinkElements);
  return elements;
}

std::optional<Elements> ForumPostProgress::separateFaceElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  const auto manager = QYVSmileyManager::instance();
  return qyv_splitMatches(units, plat::RegularExpression::matchesOfPattern(units, kFacePattern),
                          [&](std::u16string_view match) -> std::shared_ptr<QYVElement> {
                            // The pattern guarantees both brackets, so the subtraction can't go
                            // below zero: "[smile]" is looked up as "smile". A tip without a
                            // smiley id yields no element.
                            const auto id =
                                manager->smileyIdForTip(fromUTF16(match.substr(1, match.size() - 2)));
                            if (!id || id->empty()) return nullptr;
                            auto face = QYVFaceElement::elementWithKey(
                                manager->smileyImageNameWithBundlePathForStrId(*id).value_or(""), false);
                            face->entitySize = plat::Size{kFaceSide, kFaceSide};
                            return face;
                          });
}

// Has the same signature as the other splitters so that parsePostComment can pass it on in the
// same way. The text comes back as one element, and empty text as nullopt.
std::optional<Elements> ForumPostProgress::separateTopicElements(const std::string& content) {
  if (content.empty()) return std::nullopt;
  // Forum texts mark no topics.
  return Elements{QYVWeiboTextElement::elementWithText(content)};
}

std::optional<Elements> ForumPostProgress::separateAtElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  return qyv_splitMatches(
      units, plat::RegularExpression::matchesOfPattern(units, kAtPattern),
      [](std::u16string_view match) -> std::shared_ptr<QYVElement> {
        // From `<M 10023>abc</M>` the first run of digits gives the id "10023". The name lies
        // between the first `>`, which ends the opening tag, and the last `<`, which starts the
        // closing one: "abc".
        const auto uid = plat::RegularExpression::matchesOfPattern(match, kUidPattern);
        const std::size_t open = match.find(u'>');
        const std::size_t close = match.rfind(u'<');
        const std::u16string_view name =
            open != std::u16string_view::npos && close != std::u16string_view::npos && close > open
                ? match.substr(open + 1, close - open - 1)
                : std::u16string_view();
        auto mention = QYVAtFriendElement::elementWithFriendId(
            uid.empty() ? "" : fromUTF16(match.substr(uid[0].location, uid[0].length)), fromUTF16(name));
        mention->attribute = decoration(false);
        return mention;
      });
}

std::optional<Elements> ForumPostProgress::separateUrlLinkElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  const std::u16string lower = toUTF16(plat::text::lowercase(content));
  std::vector<plat::Range> matches = plat::RegularExpression::matchesOfPattern(lower, kLinkPattern);
  if (lower.size() != units.size()) {
    // Lower-casing changed the length: find each match again in the text as written.
    std::size_t from = 0;
    std::vector<plat::Range> located;
    const std::u16string folded = toUTF16(plat::text::foldCase(content));
    for (const auto& match : matches) {
      const std::u16string needle =
          toUTF16(plat::text::foldCase(fromUTF16(lower.substr(match.location, match.length))));
      // Offsets in the folded text fit the original only if the lengths agree; if not, each match
      // is dropped and the addresses stay plain text.
      const std::size_t at = folded.size() == units.size() ? folded.find(needle, from) : std::u16string::npos;
      if (at == std::u16string::npos) continue;
      located.push_back({at, needle.size()});
      // The next search starts behind this match, so an address that occurs twice is found at both
      // places and the ranges stay in order.
      from = at + needle.size();
    }
    matches = std::move(located);
  }
  const std::string tip = text(kURLTipKey);
  return qyv_splitMatches(units, matches, [&](std::u16string_view match) -> std::shared_ptr<QYVElement> {
    auto link = QYVLinkElement::elementWithLinkText(tip);
    // The address is taken as written, not from the lowered copy, because the path of an address
    // can be case sensitive.
    link->linkText = fromUTF16(match);
    link->attribute = decoration(true);
    return link;
  });
}

// Called after a deletion, with the text from before it in backupString. If the deleted character
// closed a known smiley, the rest of that smiley goes too. Example: "hi [ok]" loses its "]", so
// the caret is at 6; the "[" is found at 3 and the tip is "ok". If that is known, the text becomes
// "hi " with the caret at 6 - 2 - 1 = 3.
void ForumPostProgress::processDeleteSmilelyToTextView(plat::TextView& textView,
                                                       const std::string& backupString) {
  const std::u16string backup = toUTF16(backupString);
  const std::size_t caret = textView.selectedRange().location;
  // Goes on only if the text is exactly one UTF-16 unit shorter than before and the unit now
  // missing at the caret was a "]". The bound on the caret comes before the indexing and must stay
  // there.
  if (backup.size() != plat::text::utf16Length(textView.text()) + 1 || caret >= backup.size() ||
      backup[caret] != u']')
    return;
  const plat::Range open = findChar('[', backupString, plat::Range{caret, 0});
  if (open.location == plat::Range::notFound) return;
  const std::u16string_view tip =
      std::u16string_view(backup).substr(open.location + 1, caret - open.location - 1);
  if (!knownTip(tip)) return;
  textView.setText(fromUTF16(backup.substr(0, open.location) + backup.substr(caret + 1)));
  // Set after the text, since the position, that of the removed "[", belongs to the new text.
  textView.setSelectedRange(plat::Range{caret - tip.size() - 1, 0});
}

// Searches backwards from range.location, that unit included, and ignores the range's length: in
// "[a][b]" a search for "[" from 5 gives 3. Positions are UTF-16 units, as in the text view's
// selection.
plat::Range ForumPostProgress::findChar(char character, const std::string& content, plat::Range range) {
  const std::u16string units = toUTF16(content);
  if (!units.empty()) {
    const unsigned char wanted = static_cast<unsigned char>(character);
    // A start beyond the end is clamped to the last unit. The index is tested before it is
    // lowered, so the loop also looks at unit 0 and ends without wrapping the unsigned value.
    for (std::size_t i = std::min(range.location, units.size() - 1) + 1; i-- > 0;)
      if (units[i] == wanted) return plat::Range{i, 1};
  }
  return plat::Range{plat::Range::notFound, 0};
}

namespace {
// Whether a list on the screen already says `words` under it (QYVLoadFailureView): one failure
// is told once, not by the list and a toast over it.
bool saidByAListOnScreen(const plat::View& view, const std::string& words) {
  // A hidden view hides all it contains, so its subviews are not searched.
  if (view.isHidden()) return false;
  if (const auto* failure = dynamic_cast<const QYVLoadFailureView*>(&view))
    return failure->isVisibleOnScreen() && failure->messageLabel()->text() == words;
  for (const auto& sub : view.subviews())
    if (saidByAListOnScreen(*sub, words)) return true;
  return false;
}
}  // namespace

// The answer returns at once and only the toast waits for the main queue. The queued block
// captures nothing, so it doesn't depend on the caller still being there.
bool ForumPostProgress::isNetworkAvaible(bool showTip) {
  if (plat::Reachability::shared()->isReachable()) return true;
  if (showTip) {
    // Shown once the caller is done: by then a list that says why it is empty says it already.
    plat::DispatchQueue::main()->async([] {
      const std::string words = ForumComponentHelper::localizedString(ForumComponentHelper::kNoNetworkKey);
      const auto window = QYVToastHud::applicationWindow();
      // Without a window there is nothing to search, and the toast is requested anyway.
      if (window && saidByAListOnScreen(*window, words)) return;
      QYVToastHud::instance()->show(true, words);
    });
  }
  return false;
}

// Only the two codes listed mean that the post is gone. An error without error info, or with
// another code, says nothing about the post, so it counts as existing and a passing failure isn't
// taken for a deletion.
bool ForumPostProgress::postExistsWithError(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  if (!info) return true;
  const std::string code = vxr_errorCode(error).value_or("");
  return code != "FORUM/POST_NOT_FOUND" && code != "FORUM/POST_DEL";
}

// Works like the post check, but an invalid argument also counts as a missing thread.
bool ForumPostProgress::threadExistsWithError(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  if (!info) return true;
  const std::string code = vxr_errorCode(error).value_or("");
  return code != "FORUM/THREAD_NOT_FOUND" && code != "FORUM/THREAD_DEL" && code != "FORUM/INVALID_ARGUMENT";
}

void ForumPostProgress::JumpToPostDetailWithPostID(const std::string& postId, const std::string& sectionId,
                                                   const plat::ViewControllerPtr& from) {
  // The page is made from its class name and a dictionary of parameters. The result needs no check
  // here, because push ignores a null page.
  push(ForumScreenFactory::create(
           kPostDetailClass, plat::Value::dictionary(
                                 {{"postId", postId}, {"isFromeSection", false}, {"sectionId", sectionId}})),
       from);
}

void ForumPostProgress::JumpToPostCommentWithThreadInfo(const std::shared_ptr<UIForumThreadInfo>& threadInfo,
                                                        const plat::ViewControllerPtr& from) {
  push(ForumScreenFactory::create(kPostReplyClass,
                                  plat::Value::dictionary({{"threadInfo", plat::Value(threadInfo)}})),
       from);
}

void ForumPostProgress::JumpToSectionPageHomeWithSectionID(const std::string& sectionId, const std::string&,
                                                           const plat::ViewControllerPtr& from) {
  push(ForumScreenFactory::create(kSectionHomeClass, plat::Value::dictionary({{"sectionId", sectionId}})),
       from);
}

void ForumPostProgress::JumpToWebPageWithUrl(const std::string& url, const plat::ViewControllerPtr& from) {
  // Checked here as well as in push, so that no address or page is built for nothing.
  if (!from || !from->navigationController()) return;
  const std::string address = ForumLogic::getZXUAuthURL(plat::text::trimWhitespace(url));
  const auto parsed = plat::URL::parse(address);
  // The scheme is tested on the final address, the one that would be opened. An address with
  // another scheme, such as file:, opens nothing.
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https")) return;
  // The registered web screen is preferred, and the factory's plain web page serves when there is
  // none.
  plat::ViewControllerPtr page =
      ForumScreenFactory::hasScreen(kWebPageClass)
          ? ForumScreenFactory::create(kWebPageClass, plat::Value::dictionary({{"url", address}}))
          : QYVWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(address);
  // Returning here keeps the back item of `from` unchanged when no page will cover it.
  if (!page) return;
  // The back button of a pushed page is taken from the page below, so the item is set on `from`
  // before the push. Its title is a blank, so no words stand beside the arrow.
  from->navigationItem().setBackBarButtonItem(
      std::make_shared<plat::BarButtonItem>(" ", plat::BarButtonItem::Style::Plain));
  push(page, from);
}
