#pragma once
// One praise of the user's post, or one mention of the user, with the display model of the item
// it concerns: the praised or mentioning post, the mentioning reply, or the mentioning comment.
// At most one model is set, and none when the item did not come back. Models made by the
// message-box service are shared with other records through its caches; the convenience
// constructors make models of their own.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class UIMessageBoxInterAction : public plat::Object {
 public:
  UIMessageBoxInterAction() = default;
  // initWithInterAction:postInfo:, initWithInterAction:threadInfo:, initWithInterAction:commentInfo:
  UIMessageBoxInterAction(const CmtIrtInterAction& interAction, const ForumPostInfo& postInfo);
  UIMessageBoxInterAction(const CmtIrtInterAction& interAction, const ForumThreadInfo& threadInfo);
  UIMessageBoxInterAction(const CmtIrtInterAction& interAction, const CmtIrtComment& commentInfo);
  std::string className() const override { return "UIMessageBoxInterAction"; }

  CmtIrtInterAction interAction;
  std::shared_ptr<UIForumPostInfo> uiForumPostInfo;
  std::shared_ptr<UIForumThreadInfo> uiForumThreadInfo;
  std::shared_ptr<UIForumCommentInfo> uiForumCommentInfo;
};
