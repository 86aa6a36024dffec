#pragma once
// The display models the forum lists draw instead of the service records: a post, a reply
// (thread) and a comment, each with its text as a rich-text document ready for layout.
//
// Each is made by its initialiser from the record and holds a copy of it. The text comes into the
// document as one text element (mention, topic and smiley runs are the forum parser's, which
// these models take once it exists).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/interaction/CmtIrtCommentModels.h"

class QYVDocument;

namespace forum_ui {
// The picture ids of an `imageList` text: split at ",", empty entries dropped; none for an
// empty or missing text.
std::optional<std::vector<std::string>> pictureList(const std::optional<std::string>& imageList);
// A document holding the text as one text element.
std::shared_ptr<QYVDocument> plainDocument(const std::string& text);
}  // namespace forum_ui

class UIForumPostInfo : public plat::Object {
 public:
  static constexpr const char* kDeletedPostText = "原帖子已被删除~";

  // initUIForumPostInfo: a post of a list; a post without summary shows the deleted-post text.
  static std::shared_ptr<UIForumPostInfo> initUIForumPostInfo(const ForumPostInfo& post);
  std::string className() const override { return "UIForumPostInfo"; }

  ForumPostInfo postInfo;
  std::optional<std::vector<std::string>> imageUrlArray;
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
  std::optional<std::string> forumId;
  std::shared_ptr<QYVDocument> document;
};

class UIForumCommentInfo : public plat::Object {
 public:
  static constexpr const char* kDeletedCommentText = "原评论已被删除~";

  // initWithcmtIrtComment: `content` is the author mention "<M uid>uid</M>", ":" and the text
  // (the deleted-comment text when it has none); `userName` the uid in decimal.
  static std::shared_ptr<UIForumCommentInfo> initWithcmtIrtComment(const CmtIrtComment& comment);
  std::string className() const override { return "UIForumCommentInfo"; }

  CmtIrtComment commentInfo;
  std::string content;
  std::string userName;
  std::shared_ptr<QYVDocument> document;
};
