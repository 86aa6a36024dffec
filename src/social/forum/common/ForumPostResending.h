#pragma once
// What a page asks of the post editor to send a failed post again without showing the editor:
// the pages make the editor through ForumScreenFactory ("PostEditorViewController", with
// {"sectionId", "sectionName"}) and reach it through this interface, so they need not link it.
// An editor that is not one sends nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class UIForumSendingPostInfo;

class ForumPostResending {
 public:
  virtual ~ForumPostResending() = default;
  // fillPostContent:text: — the pictures as the sending post holds them (`imageArr`) and its text.
  virtual void fillPostContentForResend(const std::vector<plat::Value>& imageArr,
                                        const std::string& text) = 0;
  // resend: — posts "SendPostStart" with the same object and sends it.
  virtual void resendPost(const std::shared_ptr<UIForumSendingPostInfo>& post) = 0;
};
