/*
 * Builds the document of a post's text, finds the name to show for a user and makes a name fit to
 * stand inside post markup. The name look-up goes through the Me user service and is kept off the
 * main thread.
 */
#include "social/microblog/common/MicroblogPostText.h"

#include <cassert>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "uikit/richtext/QYVDocument.h"

std::shared_ptr<QYVDocument> MicroblogPostText::document(const std::string& text, bool isLongArticle,
                                                         const std::string& scopeType,
                                                         const std::string& scopeId) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements =
      MicroBlogCommonMethods::parseWeiboTopicMessage(text, isLongArticle, scopeType, scopeId);
  return document;
}

std::string MicroblogPostText::displayName(std::uint64_t uid) {
  assert(!plat::isMainThread() && "user names are looked up off the main thread");
  if (const auto service = MeServiceManager::currentManager()->userService()) {
    const MeUserNameItem item = service->getUserNameCache(uid);
    // A missing service and an empty cached name both fall through to the uid, so the result is
    // never an empty string.
    if (!zxu_isEmpty(item.name)) return item.name;
  }
  return std::to_string(uid);
}

std::string MicroblogPostText::markupSafeName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  // Going byte by byte is sound for UTF-8, because bytes of multi-byte characters are 0x80 or
  // above and cannot equal these three. Each replacement takes three bytes, so "a<b" grows from 3
  // to 5.
  for (const char c : name) {
    switch (c) {
      case '<':
        out += "\xEF\xBC\x9C";
        break;  // U+FF1C
      case '>':
        out += "\xEF\xBC\x9E";
        break;  // U+FF1E
      case '#':
        out += "\xEF\xBC\x83";
        break;  // U+FF03
      default:
        out += c;
    }
  }
  return out;
}
