#pragma once
// One reply to one of the user's posts: the user's post (a display model shared through the
// message-box service's cache) and the reply (a model of its own). The service makes one only
// when both are known.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "social/forum/common/UIForumPostInfo.h"

class UIMessageBoxThread : public plat::Object {
 public:
  UIMessageBoxThread() = default;
  // initWithPostInfo:threadInfo:
  UIMessageBoxThread(const ForumPostInfo& postInfo, const ForumThreadInfo& threadInfo);
  std::string className() const override { return "UIMessageBoxThread"; }

  std::shared_ptr<UIForumPostInfo> uiForumPostInfo;
  std::shared_ptr<UIForumThreadInfo> uiForumThreadInfo;
};
