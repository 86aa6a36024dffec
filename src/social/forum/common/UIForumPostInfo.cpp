#include "social/forum/common/UIForumPostInfo.h"

#include <algorithm>

#include "platform/base/Value.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

namespace forum_ui {

std::optional<std::vector<std::string>> pictureList(const std::optional<std::string>& imageList) {
  if (!imageList || imageList->empty()) return std::nullopt;
  std::vector<std::string> pictures;
  std::size_t start = 0;
  while (start <= imageList->size()) {
    const std::size_t end = std::min(imageList->find(',', start), imageList->size());
    if (end > start) pictures.push_back(imageList->substr(start, end - start));
    start = end + 1;
  }
  return pictures;
}

std::shared_ptr<QYVDocument> plainDocument(const std::string& text) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements = std::vector<QYVElementPtr>{QYVTextElement::elementWithText(text)};
  return document;
}

}  // namespace forum_ui

std::shared_ptr<UIForumPostInfo> UIForumPostInfo::initUIForumPostInfo(const ForumPostInfo& post) {
  auto model = std::make_shared<UIForumPostInfo>();
  model->postInfo = post;
  model->imageUrlArray = forum_ui::pictureList(post.imageList);
  model->document = forum_ui::plainDocument(post.summary.value_or(kDeletedPostText));
  return model;
}

std::shared_ptr<UIForumThreadInfo> UIForumThreadInfo::initWithForumThreadInfo(const ForumThreadInfo& thread) {
  auto model = std::make_shared<UIForumThreadInfo>();
  model->threadInfo = thread;
  model->document = forum_ui::plainDocument(thread.article.value_or(kDeletedThreadText));
  model->imageURLs = forum_ui::pictureList(thread.imageList);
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
  const std::string uid = std::to_string(comment.userID);
  model->userName = uid;
  model->content = "<M " + uid + ">" + uid + "</M>:" + comment.commentContent.value_or(kDeletedCommentText);
  model->document = forum_ui::plainDocument(model->content);
  return model;
}
