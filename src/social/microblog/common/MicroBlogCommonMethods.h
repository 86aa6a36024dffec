#pragma once
// The microblog's post text markup and text tools.
//
// Post, forward and comment texts carry four kinds of token: smileys "[group:id]" (shown by
// their tip "[tip]"), topics "#name#" (1 to 42 characters, none of \ | # $ / [ ] { } ( ) @ ; < > -
// .), mentions "<M uid>@name</M>" and http, https and rtsp links. The parser turns a text into the
// rich-text elements the microblog views draw, smileys first, then topics, mentions and links,
// each pass splitting only the plain text the earlier ones left; a long article gets its tail
// element last. The parser holds no state and may run on any queue; the network hint and the
// error toast are main-thread calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"

class QYVElement;
class UIMicroblogInfo;

class MicroBlogCommonMethods {
 public:
  using Elements = std::vector<std::shared_ptr<QYVElement>>;

  static constexpr const char* kTextElementTitleKey = "MicroBlogEditDecorator.textElementTitle";
  static constexpr const char* kLinkElementTitleKey = "MicroBlogEditDecorator.linkElementTitle";
  static constexpr const char* kNetworkErrorKey = "MicroBlogEditDecorator.networkError";
  static constexpr const char* kPreferredLanguagesKey = "AppleLanguages";
  static constexpr const char* kIMComponentId = "zad.av.uvariz.ed";
  static constexpr double kFaceSide = 20;  // plus FONT_LEVEL_INDEX
  static constexpr double kLineSpacing = 6;

  // The elements of the text; nothing for an empty text (also for a long article). A topic's
  // GUID and link string are the scope id and type ("0" when empty).
  static std::optional<Elements> parseWeiboTopicMessage(const std::string& text, bool isLongArticle,
                                                        const std::string& scopeType,
                                                        const std::string& scopeId);
  // The elements of a post in a list: a share post's own words, else the post's content.
  static std::optional<Elements> turnWeiboListContentToRichText(const UIMicroblogInfo& post);
  // One pass each (the parser's steps).
  static std::optional<Elements> separateFaceElements(const std::string& text);
  static std::optional<Elements> separateTopicElements(const std::string& text, const std::string& scopeType,
                                                       const std::string& scopeId);
  static std::optional<Elements> separateAtElements(const std::string& text);
  static std::optional<Elements> separateUrlLinkElements(const std::string& text);

  // The time of an ISO 8601 text relative to now, in the bundle's date formats and words; "" for
  // nothing and for a text that does not parse.
  static std::string convertToTimeStringFromTimeInterval(const std::optional<std::string>& time);
  static std::optional<plat::Date> transformTime(const std::string& time);
  // Large counts cut (not rounded) to the bundle's ten-thousand and hundred-million units; in
  // English (exactly "en") thousands as "k" and hundreds of millions as "b".
  static std::string countConversion(std::uint64_t count);
  // The first entry of the user-defaults array "AppleLanguages" ("" without one).
  static std::string getPreferredLanguage();

  // Whether the network is reachable; when not and `showTip`, the no-network hint shows for 1 s.
  static bool isNetworkAvaible(bool showTip);
  // NO exactly when the error's server code says the post is gone.
  static bool microblogExistsWithError(const plat::Error& error);
  // The user text of the error (a blank one becomes the network-error text), shown as a toast in
  // the view when one is given.
  static std::string showMicroblogError(const plat::Error& error, const plat::ViewPtr& view);
  // Whether the IM component is in the container.
  static bool isIMSComponentIn();
};
