#pragma once
// One comment on one of the user's replies: the comment (a display model of its own) and the
// reply it answers (shared through the message-box service's cache). The service makes one only
// when both are known.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "social/forum/common/UIForumPostInfo.h"

class UIMessageBoxComment : public plat::Object {
 public:
  UIMessageBoxComment() = default;
  // initWithCommentInfo:forumThreadInfo:
  UIMessageBoxComment(const CmtIrtComment& commentInfo, const ForumThreadInfo& threadInfo);
  std::string className() const override { return "UIMessageBoxComment"; }

  std::shared_ptr<UIForumCommentInfo> uiCommentInfo;
  std::shared_ptr<UIForumThreadInfo> uiThreadInfo;
};
