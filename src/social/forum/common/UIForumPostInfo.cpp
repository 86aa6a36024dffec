/*
 * Turns forum records into the models the views draw from: each builder keeps a copy of the
 * record, parses its text into a rich-text document and converts its time to milliseconds, and
 * posts and threads also get their picture list split. Comments take one more step, because their
 * text is put together from a mention of the writer, a colon and the comment. That text is kept
 * without the relative time, which contentAsShown adds just before parsing, so a model rebuilt
 * from another does not gather a second time.
 */
#include "social/forum/common/UIForumPostInfo.h"

#include <algorithm>

#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/forum/common/ForumPostProgress.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// A relative time ("15分钟前") read as one word: word joiners between its characters keep a line
// from breaking inside it when it ends a comment's text; the joiners take no room and show
// nothing.
std::string unbrokenTime(const std::string& time) {
  // Working in UTF-16 units rather than UTF-8 bytes keeps a joiner from landing inside a
  // multi-byte character.
  const std::u16string units = plat::text::toUTF16(time);
  std::u16string joined;
  for (std::size_t i = 0; i < units.size(); ++i) {
    joined += units[i];
    // A lead surrogate and the unit after it form one character, so no joiner may come between
    // them. The last unit gets none either: three plain characters take two joiners.
    const bool leadSurrogate = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    if (i + 1 < units.size() && !leadSurrogate) joined += u'\u2060';
  }
  return plat::text::fromUTF16(joined);
}

}  // namespace

namespace forum_ui {

// Missing or empty text gives nothing, while text of commas alone gives a list with no pictures.
// Empty pieces are skipped: "a,,b" yields "a" and "b".
std::optional<std::vector<std::string>> pictureList(const std::optional<std::string>& imageList) {
  if (!imageList || imageList->empty()) return std::nullopt;
  std::vector<std::string> pictures;
  std::size_t start = 0;
  while (start <= imageList->size()) {
    // Without a further comma, find returns npos; clamping it to the size makes the next start
    // size + 1, which ends the loop, where npos + 1 would wrap round to 0 and start over.
    const std::size_t end = std::min(imageList->find(',', start), imageList->size());
    if (end > start) pictures.push_back(imageList->substr(start, end - start));
    start = end + 1;
  }
  return pictures;
}

// The text becomes a single element without going through the parser, so markup in it is not
// interpreted.
std::shared_ptr<QYVDocument> plainDocument(const std::string& text) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements = std::vector<QYVElementPtr>{QYVTextElement::elementWithText(text)};
  return document;
}

std::shared_ptr<QYVDocument> parsedDocument(const std::string& text) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements = ForumPostProgress::parsePostComment(text);
  return document;
}

// Zero stands for both a missing and an unreadable time. Multiplying before the cast keeps the
// fraction: 1.5 seconds become 1500.
std::int64_t millisecondsOf(const std::optional<std::string>& time) {
  if (!time) return 0;
  const auto date = zxu_ISO8601DateFormatter().dateFromString(*time);
  return date ? static_cast<std::int64_t>(date->secondsSince1970 * 1000.0) : 0;
}

// The name is placed between mention tags, where an angle bracket could open or close one: "a<b>"
// becomes "ab". Going byte by byte is sound for UTF-8, whose multi-byte characters contain no
// ASCII bytes.
std::string markupSafeName(const std::string& name) {
  std::string out;
  for (const char c : name)
    if (c != '<' && c != '>') out.push_back(c);
  return out;
}

}  // namespace forum_ui

std::shared_ptr<UIForumPostInfo> UIForumPostInfo::initUIForumPostInfo(const ForumPostInfo& post) {
  auto model = std::make_shared<UIForumPostInfo>();
  model->postInfo = post;
  model->sectionInfo = ForumSectionInfo();
  model->imageUrlArray = forum_ui::pictureList(post.imageList);
  // The fallback text is used only when the summary is absent; an empty summary is parsed as it
  // is.
  model->document = forum_ui::parsedDocument(post.summary.value_or(kDeletedPostText));
  model->minActiveAt = forum_ui::millisecondsOf(post.activeAt);
  return model;
}

// Unlike the list model, this one parses the full article, and an absent article gives an empty
// text instead of the deleted-post line.
std::shared_ptr<UIForumPostInfo> UIForumPostInfo::initUIForumPostInfoOnDetaiPage(const ForumPostInfo& post) {
  auto model = std::make_shared<UIForumPostInfo>();
  model->postInfo = post;
  model->imageUrlArray = forum_ui::pictureList(post.imageList);
  model->document = forum_ui::parsedDocument(post.article.value_or(""));
  model->minActiveAt = forum_ui::millisecondsOf(post.activeAt);
  return model;
}

std::shared_ptr<UIForumThreadInfo> UIForumThreadInfo::initWithForumThreadInfo(const ForumThreadInfo& thread) {
  auto model = std::make_shared<UIForumThreadInfo>();
  model->threadInfo = thread;
  model->document = forum_ui::parsedDocument(thread.article.value_or(kDeletedThreadText));
  model->imageURLs = forum_ui::pictureList(thread.imageList);
  // Threads take this value from their creation time, where posts use the time of last activity.
  model->minActiveAt = forum_ui::millisecondsOf(thread.createdAt);
  // The section id is optional: an addition that is no dictionary, or whose sectionId is not text,
  // leaves forumId at its default.
  if (thread.addition && !thread.addition->empty()) {
    const plat::Value addition = plat::Value::fromJSON(*thread.addition);
    if (addition.isDictionary()) {
      if (const std::string* section = addition["sectionId"].asString()) model->forumId = *section;
    }
  }
  return model;
}

std::shared_ptr<UIForumCommentInfo> UIForumCommentInfo::initWithcmtIrtComment(const CmtIrtComment& comment) {
  auto model = std::make_shared<UIForumCommentInfo>();
  model->commentInfo = comment;
  const std::string uid = std::to_string(static_cast<long long>(comment.userID));
  plat::Error error;
  std::shared_ptr<UCUser> user;
  // The synchronous lookup is refused on the main thread; a comment made there shows the uid.
  if (!plat::isMainThread())
    user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(comment.userID, &error);
  // A failed lookup and a name made up only of angle brackets both end as an empty name, and so
  // fall back to the uid below.
  const std::string name =
      user && !error ? forum_ui::markupSafeName(user->uce_displayName().value_or("")) : "";
  std::string mention;
  if (!name.empty()) {
    // For uid 7 and the name "abc", the content becomes "<M 7>abc</M>:" followed by the comment.
    mention = "<M " + uid + ">" + name + "</M>";
    model->userName = name;
  } else {
    mention = "<M " + uid + ">" + uid + "</M>";
    model->userName = uid;
  }
  model->minActiveAt = forum_ui::millisecondsOf(comment.operationTime);
  model->content = mention + ":" + comment.commentContent.value_or(kDeletedCommentText);
  // contentAsShown reads both content and commentInfo, so they have to be set before this.
  model->document = forum_ui::parsedDocument(model->contentAsShown());
  return model;
}

// Empty content stays empty and a comment without a time gets no suffix; otherwise two spaces set
// the time apart from the text.
std::string UIForumCommentInfo::contentAsShown() const {
  if (content.empty() || !commentInfo.operationTime) return content;
  return content + "  " +
         unbrokenTime(ForumPostProgress::convertToTimeStringFromTimeInterval(commentInfo.operationTime));
}

std::shared_ptr<UIForumCommentInfo> UIForumCommentInfo::initWithNewContent(const UIForumCommentInfo& source) {
  auto model = std::make_shared<UIForumCommentInfo>();
  model->commentInfo = source.commentInfo;
  model->content = source.content;
  // The text is parsed again instead of sharing the source's document, so the relative time is
  // worked out anew. Empty content gets no document here.
  if (!source.content.empty()) model->document = forum_ui::parsedDocument(model->contentAsShown());
  return model;
}
