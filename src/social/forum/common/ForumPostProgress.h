#pragma once
// The forum's text tools and jumps: relative times, count texts, cutting a text to a display
// width, post and comment text turned into rich-text elements (smileys, mentions, links), a
// whole smiley code removed by one backspace, the network test, whether an error means a post or
// reply is gone, and the pushes of the post detail, reply, section home and web pages.
//
// Everything but isNetworkAvaible runs on the main thread (the parser reads the smiley
// catalogue). The pages pushed are made through ForumScreenFactory under the class names below,
// with the argument keys named beside each; the web page through the "QYVWebViewController" maker
// when one is registered, else by the shared web page factory.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

class QYVElement;
class UIForumThreadInfo;
namespace plat {
class TextView;
}

class ForumPostProgress {
 public:
  using Elements = std::vector<std::shared_ptr<QYVElement>>;

  static constexpr const char* kYearMonthDayKey = "ForumPostProgress.YearMonthDay";
  static constexpr const char* kMonthDayKey = "ForumPostProgress.MonthDay";
  static constexpr const char* kYesterdayKey = "ForumPostProgress.Yesterday";
  static constexpr const char* kDayBeforeYesterdayKey = "ForumPostProgress.TheDayBeforeYesterday";
  static constexpr const char* kBeforeXHourKey = "ForumPostProgress.BeforeXHour";
  static constexpr const char* kBeforeXMinuteKey = "ForumPostProgress.BeforeXMinute";
  static constexpr const char* kMomentAgoKey = "ForumPostProgress.AMomentAgo";
  static constexpr const char* kCountLevelOneKey = "ForumCommon.CountLevelOne";
  static constexpr const char* kCountLevelTwoKey = "ForumCommon.CountLevelTwo";
  static constexpr const char* kCountLevelThreeKey = "ForumCommon.CountLevelThree";
  static constexpr const char* kCountLevelFourKey = "ForumCommon.CountLevelFour";
  static constexpr const char* kURLTipKey = "ForumCommon.URLTip";
  static constexpr const char* kPreferredLanguagesKey = "AppleLanguages";
  static constexpr const char* kLinkColorKey = "forum_postprogress_decorater";

  // Classes of the pages the jumps push, and their argument keys.
  static constexpr const char* kPostDetailClass =
      "PostDetailViewController";  // postId, isFromeSection, sectionId
  static constexpr const char* kPostReplyClass =
      "PostReplyViewController";  // threadInfo (the object) or threadId
  static constexpr const char* kSectionHomeClass = "SectionHomePageViewController";  // sectionId
  static constexpr const char* kWebPageClass = "QYVWebViewController";               // url

  // An ISO 8601 time as the time since it: a moment, minutes, hours, (the day before) yesterday,
  // month-day or the whole date in the bundle's formats; " " without a time.
  static std::string convertToTimeStringFromTimeInterval(const std::optional<std::string>& time);
  // "" for 0; in "zh-Hans" the ten-thousand and hundred-million levels of the bundle, elsewhere
  // the number, "<thousands>k" or "<hundred-millions>b".
  static std::string countConversion(std::uint64_t count);
  // The first entry of the user-defaults array "AppleLanguages" ("" without one).
  static std::string getPreferredLanguage();
  // The leading composed characters of the text up to a width of N, where a character whose
  // first unit is above 127 counts 2 and any other 1; it stops once the width reaches N.
  static std::string cutOutContent(const std::string& text, std::size_t length);

  // The whole parser and its stages; nothing for an empty text.
  static std::optional<Elements> parsePostComment(const std::string& text);
  static std::optional<Elements> separateFaceElements(const std::string& text);
  static std::optional<Elements> separateTopicElements(const std::string& text);
  static std::optional<Elements> separateAtElements(const std::string& text);
  static std::optional<Elements> separateUrlLinkElements(const std::string& text);

  // After an edit of the view: when that edit deleted the "]" of a known smiley code, the whole
  // code goes and the caret stands where its "[" stood.
  static void processDeleteSmilelyToTextView(plat::TextView& textView, const std::string& backupString);
  // The range of the nearest unit equal to the character at or before the range's location;
  // {notFound, 0} without one.
  static plat::Range findChar(char character, const std::string& text, plat::Range range);

  // Whether the network is reachable; when not and `showTip`, the no-network toast is queued on
  // the main queue. Any thread.
  static bool isNetworkAvaible(bool showTip);
  // NO for "FORUM/POST_NOT_FOUND" and "FORUM/POST_DEL"; YES otherwise, also without a body.
  static bool postExistsWithError(const plat::Error& error);
  // NO for "FORUM/THREAD_NOT_FOUND", "FORUM/THREAD_DEL" and "FORUM/INVALID_ARGUMENT".
  static bool threadExistsWithError(const plat::Error& error);

  // Each pushes its page, animated, with the bottom bar hidden, on the source page's navigation
  // controller; nothing without one.
  static void JumpToPostDetailWithPostID(const std::string& postId, const std::string& sectionId,
                                         const plat::ViewControllerPtr& from);
  static void JumpToPostCommentWithThreadInfo(const std::shared_ptr<UIForumThreadInfo>& threadInfo,
                                              const plat::ViewControllerPtr& from);
  static void JumpToSectionPageHomeWithSectionID(const std::string& sectionId, const std::string& sectionName,
                                                 const plat::ViewControllerPtr& from);
  // Only http and https addresses open: a link in a post never reaches other schemes.
  static void JumpToWebPageWithUrl(const std::string& url, const plat::ViewControllerPtr& from);
};
