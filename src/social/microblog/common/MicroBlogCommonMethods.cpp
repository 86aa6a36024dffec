/*
 * Splits post text into rich-text elements and words times, counts and errors for display. The
 * content goes through the smiley pass whole; the topic, mention and link passes then run over the
 * text elements still left, through qyv_expandTextElements. Each pass hands qyv_splitMatches the
 * text, its match ranges and a function that builds the element for one match. Ranges count UTF-16
 * units, so text is converted before matching and back again when an element is filled. Words,
 * date formats, fonts and colours come from MicroBlogComponentHelper, so they follow its bundle,
 * skin and font level.
 */
#include "social/microblog/common/MicroBlogCommonMethods.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/RegularExpression.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVElementSplit.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using Elements = MicroBlogCommonMethods::Elements;
using plat::text::fromUTF16;
using plat::text::toUTF16;

// The lazy match ends at the nearest "]": "[a]b]" gives "[a]". A "<" inside stops it, so a bracket
// can't reach across a mention tag.
constexpr char16_t kFacePattern[] = u"\\[[^<]*?\\]";
// At least one character is needed, so "##" is no topic. A closing "#" is used up by its match:
// "#a#b#" gives "#a#" and leaves "b#".
constexpr char16_t kTopicPattern[] = u"#([^\\\\#\\$\\/\\[\\]\\{\\}\\(\\)@;<>\\-|.]){1,42}?#";
// The digits are optional here, so a tag without a uid still matches and becomes a mention with an
// empty friend id.
constexpr char16_t kAtPattern[] = u"<M[^>]*\\d*>[^<]*<\\/M>";
// A uid starts with 1 to 9, so leading zeros are skipped: "007" reads as "7".
constexpr char16_t kUidPattern[] = u"[1-9][0-9]*";
constexpr char16_t kLinkPattern[] =
    u"((http|https|rtsp):\\/\\/)[[A-Za-z0-9_]+\\-\\.]+[[A-Za-z0-9_]+\\-]([[A-Za-z0-9_]\\/"
    u"+=%&${}\\.~?!\\:\\-#\\,\\;]+)";

// Used for a date in an earlier year or more than 30 seconds ahead; kDateFormat2 serves older
// dates within the current year.
constexpr const char* kDateFormat1 = "MicroBlogEditDecorator.dateformatter1";
constexpr const char* kDateFormat2 = "MicroBlogEditDecorator.dateformatter2";
constexpr const char* kDayBefore = "MicroBlogEditDecorator.dateformatter3";
constexpr const char* kSameDay = "MicroBlogEditDecorator.dateformatter4";
constexpr const char* kMinutesAgo = "MicroBlogEditDecorator.dateformatter5";
constexpr const char* kMoment = "MicroBlogEditDecorator.dateformatter6";

std::string text(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

// Font and colour over the element's whole text, with the microblog's line spacing.
void decorate(QYVElement& element, const char* fontKey, const char* colorKey) {
  // The range is measured from the element's present text, so the text must be set before this
  // call. A null key leaves that attribute unset, and equal minimum and maximum pin the line
  // spacing.
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->range = plat::Range{0, plat::text::utf16Length(element.text())};
  if (fontKey) attribute->font = MicroBlogComponentHelper::fontWithKey(fontKey);
  if (colorKey) attribute->textColor = MicroBlogComponentHelper::colorWithKey(colorKey);
  attribute->maximunLineSpacing = MicroBlogCommonMethods::kLineSpacing;
  attribute->minimunLineSpacing = MicroBlogCommonMethods::kLineSpacing;
  element.addSubElementAttribute(std::move(attribute));
}

std::string orZero(const std::string& value) {
  return value.empty() ? "0" : value;
}

std::string formatDate(plat::Date date, const std::string& format) {
  return plat::DateFormatter(format).stringFromDate(date);
}

// "<integer>.<first decimal>" of tenths: cut, never rounded.
std::string tenthsText(std::uint64_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The link pattern is matched on the lower-case copy; each match is found again in the text as
// written, so the link keeps its letter case.
std::vector<plat::Range> linkMatches(const std::string& content, const std::u16string& units) {
  const std::u16string lower = toUTF16(plat::text::lowercase(content));
  std::vector<plat::Range> matches = plat::RegularExpression::matchesOfPattern(lower, kLinkPattern);
  // With equal lengths the ranges found in the lower-case copy are used for the original text as
  // they are. Lower-casing can change the length (a letter such as "İ" may become two units), and
  // then every later range would be shifted.
  if (lower.size() == units.size()) return matches;
  std::vector<plat::Range> located;
  const std::u16string folded = toUTF16(plat::text::foldCase(content));
  // The folded copy can stand in for the original only while both have the same length; otherwise
  // no link is reported rather than one cut at the wrong place.
  if (folded.size() != units.size()) return located;
  std::size_t from = 0;
  for (const auto& match : matches) {
    const std::u16string needle =
        toUTF16(plat::text::foldCase(fromUTF16(lower.substr(match.location, match.length))));
    const std::size_t at = folded.find(needle, from);
    if (at == std::u16string::npos) continue;
    located.push_back({at, needle.size()});
    // Searching on from the end of the last hit makes a link that occurs twice resolve to its
    // second place, not to the first again.
    from = at + needle.size();
  }
  return located;
}

}  // namespace

std::optional<Elements> MicroBlogCommonMethods::parseWeiboTopicMessage(const std::string& content,
                                                                       bool isLongArticle,
                                                                       const std::string& scopeType,
                                                                       const std::string& scopeId) {
  // Encoding comes before the split because the smiley pass looks a bracketed run up by its tip.
  auto elements = separateFaceElements(QYVSmileyManager::encodeRichText(content));
  if (!elements) return std::nullopt;
  qyv_expandTextElements(*elements,
                         [&](const std::string& t) { return separateTopicElements(t, scopeType, scopeId); });
  // The order decides who gets a disputed run: a "#x#" inside a web address has already become a
  // topic when the link pass sees the text.
  qyv_expandTextElements(*elements, separateAtElements);
  qyv_expandTextElements(*elements, separateUrlLinkElements);
  if (isLongArticle) {
    // The tail is added after the passes, so its localized title is never searched for tokens.
    auto tail = QYVWeiboTextElement::elementWithText(text(kTextElementTitleKey));
    decorate(*tail, "character_13", "color_3");
    elements->push_back(std::move(tail));
  }
  return elements;
}

std::optional<Elements> MicroBlogCommonMethods::turnWeiboListContentToRichText(const UIMicroblogInfo& post) {
  // Type 1 is a share post, whose own words are in shareInputContent. A truncated post is passed
  // as a long article, which gives it the tail element.
  const std::string& content = post.microblogType == 1 ? post.shareInputContent : post.microblog.content;
  return parseWeiboTopicMessage(content, post.microblog.isTruncated, post.microblog.scopeType,
                                post.microblog.scopeID);
}

std::optional<Elements> MicroBlogCommonMethods::separateFaceElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  const auto manager = QYVSmileyManager::instance();
  // Read once for the pass, so the smileys of one text share a size: at font level 2 the side is
  // 20 + 2 = 22.
  const double side = kFaceSide + static_cast<double>(FONT_LEVEL_INDEX());
  return qyv_splitMatches(units, plat::RegularExpression::matchesOfPattern(units, kFacePattern),
                          [&](std::u16string_view match) -> std::shared_ptr<QYVElement> {
                            try {
                              // Cuts off the brackets: "[smile]" has 7 units, so substr(1, 5)
                              // gives "smile". An unknown tip yields no element.
                              const auto id =
                                  manager->smileyIdForTip(fromUTF16(match.substr(1, match.size() - 2)));
                              if (!id || id->empty()) return nullptr;
                              auto face = QYVFaceElement::elementWithKey(
                                  manager->smileyImageNameForStrId(*id).value_or(""), false);
                              face->image = manager->smileyForStrId(*id);
                              face->entitySize = plat::Size{side, side};
                              return face;
                            } catch (const std::exception& error) {
                              // Caught inside the callback, so a failing lookup costs this one
                              // smiley and the other matches are still handled.
                              ZXU_LOG_ERROR("separateFaceElements Error: {}", error.what());
                              return nullptr;
                            }
                          });
}

std::optional<Elements> MicroBlogCommonMethods::separateTopicElements(const std::string& content,
                                                                      const std::string& scopeType,
                                                                      const std::string& scopeId) {
  const std::u16string units = toUTF16(content);
  return qyv_splitMatches(units, plat::RegularExpression::matchesOfPattern(units, kTopicPattern),
                          [&](std::u16string_view match) -> std::shared_ptr<QYVElement> {
                            // The topic is built from the whole match, both "#" signs included. It
                            // gets a colour but no font of its own.
                            auto topic = QYVTopicElement::elementWithTopic(fromUTF16(match));
                            topic->GUID = orZero(scopeId);
                            topic->linkString = orZero(scopeType);
                            decorate(*topic, nullptr, "color_3");
                            return topic;
                          });
}

std::optional<Elements> MicroBlogCommonMethods::separateAtElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  return qyv_splitMatches(
      units, plat::RegularExpression::matchesOfPattern(units, kAtPattern),
      [](std::u16string_view match) -> std::shared_ptr<QYVElement> {
        // In "<M 123>@ann</M>" the first ">" is at 6 and the last "<" at 11, so the name is the 4
        // units from 7, "@ann". The pattern allows no "<" in the name, so the last one belongs to
        // the closing tag.
        const std::size_t open = match.find(u'>');
        const std::size_t close = match.rfind(u'<');
        const std::u16string_view name =
            close > open ? match.substr(open + 1, close - open - 1) : std::u16string_view();
        // The uid is read only from the tag itself, never from the name after it.
        const std::u16string_view tag = match.substr(2, open - 2);
        const auto uid = plat::RegularExpression::matchesOfPattern(tag, kUidPattern);
        auto mention = QYVAtFriendElement::elementWithFriendId(
            uid.empty() ? "" : fromUTF16(tag.substr(uid[0].location, uid[0].length)), fromUTF16(name));
        decorate(*mention, "character_13", "color_3");
        return mention;
      });
}

std::optional<Elements> MicroBlogCommonMethods::separateUrlLinkElements(const std::string& content) {
  const std::u16string units = toUTF16(content);
  // Looked up once and shared by the links of this text.
  const std::string title = text(kLinkElementTitleKey);
  return qyv_splitMatches(units, linkMatches(content, units),
                          [&](std::u16string_view match) -> std::shared_ptr<QYVElement> {
                            auto link = QYVLinkElement::elementWithLinkText(title);
                            // linkText is set to the address as the author typed it, after the
                            // element has been built with the localized title.
                            link->linkText = fromUTF16(match);
                            decorate(*link, "character_13", "color_3");
                            return link;
                          });
}

std::string MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(
    const std::optional<std::string>& time) {
  if (!time) return "";
  const auto date = transformTime(*time);
  if (!date) return "";
  const plat::Date now = plat::Date::now();
  // A time up to 30 seconds ahead is not treated as a future date, so small clock differences
  // don't print a full date.
  if (date->secondsSince1970 - now.secondsSince1970 > 30) return formatDate(*date, text(kDateFormat1));
  const ZXUCalendar& calendar = zxu_currentCalendar();
  // Both measures are needed: delta is the time elapsed, d and n are calendar dates. From 23:00 to
  // 01:00 only 2 hours pass, yet the day number has moved by 1 and the text must say the day
  // before.
  const auto delta = calendar.difference(*date, now);
  const auto d = calendar.components(*date);
  const auto n = calendar.components(now);
  const auto word = [&](const char* key) { return text(key) + " " + formatDate(*date, "HH:mm"); };
  // The year is compared first, so a post from 31 December read on 1 January shows the full date
  // although it is hours old.
  if (d.year < n.year) return formatDate(*date, text(kDateFormat1));
  // The day numbers catch what the elapsed time misses: from the 10th at 23:00 to the 12th at
  // 01:00 delta.days is 1, but the dates are 2 apart.
  if (delta.months > 0 || delta.days > 1 || n.day - d.day >= 2) return formatDate(*date, text(kDateFormat2));
  // A full day that crosses into a new month, such as 30 April 10:00 to 1 May 11:00, takes the
  // date format instead of the day-before word.
  if (delta.days == 1 || n.day - d.day == 1)
    return n.month - d.month == 1 ? formatDate(*date, text(kDateFormat2)) : word(kDayBefore);
  // Across a month's end the day difference is negative (1 - 30 = -29) and slips past the checks
  // above, so the month difference picks the day-before word here.
  if (delta.hours >= 1 && delta.hours <= 23) return word(n.month - d.month == 1 ? kDayBefore : kSameDay);
  if (delta.minutes >= 1 && delta.minutes <= 59)
    return plat::formatText(text(kMinutesAgo), {std::to_string(delta.minutes)});
  // Reached for less than a minute, and for the few seconds ahead allowed above.
  return text(kMoment);
}

std::optional<plat::Date> MicroBlogCommonMethods::transformTime(const std::string& time) {
  return zxu_ISO8601DateFormatter().dateFromString(time);
}

std::string MicroBlogCommonMethods::countConversion(std::uint64_t c) {
  constexpr std::uint64_t kTenThousand = 10'000;
  constexpr std::uint64_t kHundredMillion = 100'000'000;
  // Below ten thousand the number is written out in every language.
  if (c < kTenThousand) return std::to_string(c);
  if (getPreferredLanguage() == "en") {
    // Cut to whole units: 12,345 gives "12k", and 250,000,000 gives "2b" below.
    if (c < kHundredMillion) return std::to_string(c / 1000) + "k";
    return std::to_string(c / kHundredMillion) + "b";
  }
  if (c < kHundredMillion) {
    // From 10,000 to 10,999 the decimal would be 0, so the whole-number format is used, as it is
    // for exact multiples such as 20,000.
    if (c <= 10'999 || c % kTenThousand == 0)
      return plat::formatText(text("MicroBlogDetailViewController.countConversion1"),
                              {std::to_string(c / kTenThousand)});
    // 12,345 / 1000 is 12 tenths, shown as "1.2"; 20,500 gives 20 tenths and shows "2.0".
    return plat::formatText(text("MicroBlogDetailViewController.countConversion2"), {tenthsText(c / 1000)});
  }
  // The same rule one unit up: 105,000,000 shows 1, while 234,567,890 / 10,000,000 is 23 tenths
  // and shows "2.3".
  if (c < 110'000'000 || c % kHundredMillion == 0)
    return plat::formatText(text("MicroBlogDetailViewController.countConversion3"),
                            {std::to_string(c / kHundredMillion)});
  return plat::formatText(text("MicroBlogDetailViewController.countConversion4"),
                          {tenthsText(c / 10'000'000)});
}

std::string MicroBlogCommonMethods::getPreferredLanguage() {
  const plat::Value languages = plat::UserDefaults::standard()->arrayForKey(kPreferredLanguagesKey);
  // A missing setting, an empty array and a first entry that is not text all end as "", which
  // countConversion treats as not English.
  const std::string* first = languages.isArray() && !languages.empty() ? languages[0].asString() : nullptr;
  return first ? *first : "";
}

bool MicroBlogCommonMethods::isNetworkAvaible(bool showTip) {
  const bool reachable = plat::Reachability::shared()->isReachable();
  if (!reachable && showTip) QYVMessageHud::instance()->showMsg(text(kNetworkErrorKey), false, 1.0);
  return reachable;
}

bool MicroBlogCommonMethods::microblogExistsWithError(const plat::Error& error) {
  // An error without server details, such as a lost connection, says nothing about the post, so it
  // counts as still there. True therefore means "not known to be gone".
  if (!vxr_VQJErrorInfo(error)) return true;
  const std::string code = vxr_errorCode(error).value_or("");
  return code != "MBLOG/MICROBLOG_NOT_FOUND" && code != "MBLOG/USER_DEL_MICROBLOG" &&
         code != "MBLOG/MICROBLOG_STATUS_NOT_NORMAL" && code != "MBLOG/MICROBLOG_NOT_EXIST";
}

std::string MicroBlogCommonMethods::showMicroblogError(const plat::Error& error, const plat::ViewPtr& view) {
  const std::string message = vxr_errorText(error, {[](const std::string& key) { return text(key.c_str()); },
                                                    kNetworkErrorKey,
                                                    MicroBlogComponentHelper::kUnknownErrorKey,
                                                    {"MBLOG/OUT_OF_SERVICE", "INTERACTION/OUT_OF_SERVICE",
                                                     "WAF/OUT_OF_SERVICE", "CS/OUT_OF_SERVICE"},
                                                    nullptr,
                                                    true});
  // The message is returned with or without a view, so a caller that passes none can show it in
  // its own way.
  if (view) QYVToastHud::instance()->show(true, message, view);
  return message;
}

bool MicroBlogCommonMethods::isIMSComponentIn() {
  return KQPWendel::instance()->getComponent(kIMComponentId) != nullptr;
}
