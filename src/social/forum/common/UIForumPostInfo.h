#pragma once
// The display models the forum lists draw instead of the service records: a post, a reply
// (thread) and a comment, each with its text as a rich-text document ready for layout (the forum
// parser's smileys, mentions and links), its pictures as a list and a sort key in milliseconds
// since 1970 (0 for an unreadable time), plus what the lists add per user.
//
// The initialisers are pure and run on any thread, except initWithcmtIrtComment, which looks the
// author up synchronously and so runs off the main thread. The parser reads the smiley
// catalogue, made on first use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/interaction/CmtIrtCommentModels.h"

class QYVDocument;

namespace forum_ui {
// The picture ids of an `imageList` text: split at ",", empty entries dropped; none for an
// empty or missing text.
std::optional<std::vector<std::string>> pictureList(const std::optional<std::string>& imageList);
// A document holding the text as one text element.
std::shared_ptr<QYVDocument> plainDocument(const std::string& text);
// A document of the forum parser's elements of the text (none for an empty text).
std::shared_ptr<QYVDocument> parsedDocument(const std::string& text);
// Milliseconds since 1970 of an ISO 8601 time, cut to an integer; 0 for none or an unreadable one.
std::int64_t millisecondsOf(const std::optional<std::string>& time);
// A display name as it may stand inside mention markup: "<" and ">" removed.
std::string markupSafeName(const std::string& name);
}  // namespace forum_ui

class UIForumPostInfo : public plat::Object {
 public:
  static constexpr const char* kDeletedPostText = "原帖子已被删除~";

  // initUIForumPostInfo: a post of a list, with an empty section; a post without summary shows
  // the deleted-post text.
  static std::shared_ptr<UIForumPostInfo> initUIForumPostInfo(const ForumPostInfo& post);
  // A post of the detail page: no section until the page sets it, the whole article (an empty
  // document without one).
  static std::shared_ptr<UIForumPostInfo> initUIForumPostInfoOnDetaiPage(const ForumPostInfo& post);
  std::string className() const override { return "UIForumPostInfo"; }

  ForumPostInfo postInfo;
  std::optional<ForumSectionInfo> sectionInfo;
  std::uint32_t sectionRole = 0;
  std::optional<std::vector<std::string>> imageUrlArray;
  std::uint64_t praiseNum = 0;
  double hotScore = 0;
  bool isPraised = false;
  std::int64_t minActiveAt = 0;
  std::shared_ptr<QYVDocument> document;
};

class UIForumThreadInfo : public plat::Object {
 public:
  static constexpr const char* kDeletedThreadText = "原跟帖已被删除~";

  // initWithForumThreadInfo: a reply without article shows the deleted-reply text; `forumId` is
  // the "sectionId" of the reply's addition when that is a JSON object holding a text there.
  static std::shared_ptr<UIForumThreadInfo> initWithForumThreadInfo(const ForumThreadInfo& thread);
  std::string className() const override { return "UIForumThreadInfo"; }

  ForumThreadInfo threadInfo;
  std::optional<std::vector<std::string>> imageURLs;
  std::uint64_t commentNum = 0;
  std::int64_t minActiveAt = 0;
  std::vector<std::shared_ptr<class UIForumCommentInfo>> commentArray;
  std::optional<std::string> forumId;
  std::shared_ptr<QYVDocument> document;
};

class UIForumCommentInfo : public plat::Object {
 public:
  static constexpr const char* kDeletedCommentText = "原评论已被删除~";

  // initWithcmtIrtComment: `content` is the author mention "<M uid>name</M>" (the uid for an
  // author not found or without a name), ":" and the text (the deleted-comment text when it has
  // none); `document` is `contentAsShown` as of now; `userName` the name, else the uid in
  // decimal. Looks the author up synchronously: never on the main thread.
  static std::shared_ptr<UIForumCommentInfo> initWithcmtIrtComment(const CmtIrtComment& comment);
  // A fresh model for measuring and drawing: the same comment, a document parsed anew from the
  // model's `contentAsShown` as of now, no `minActiveAt`, no user name.
  static std::shared_ptr<UIForumCommentInfo> initWithNewContent(const UIForumCommentInfo& model);
  // `content` and, when the comment has an operation time, "  " with that time as relative text
  // ("刚刚", "5分钟前") worked out now: the time stays a value, so a row drawn again says how old
  // the comment is at that moment.
  std::string contentAsShown() const;
  std::string className() const override { return "UIForumCommentInfo"; }

  CmtIrtComment commentInfo;
  std::int64_t minActiveAt = 0;
  std::string content;
  std::string userName;
  std::shared_ptr<QYVDocument> document;
};
