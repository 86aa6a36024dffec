#pragma once
// What the forum input panel and its tool bars tell their host screen, and what a bar asks of
// the panel that holds it. Optional calls are made only when the receiver answers them
// (answers()); a host that overrides one of them answers it by default.

#include <memory>
#include <string>

#include "platform/ui/View.h"

class ForumChatInputViewDelegate {
 public:
  enum class Method { PickPic, TakePic, AtFriend, Smiley };

  virtual ~ForumChatInputViewDelegate() = default;
  // How far the panel's top edge moved (negative upwards).
  virtual void chatInputViewTopChange(double offset) = 0;
  virtual void chatInputViewSendMsg(const std::string& text) = 0;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void chatInputViewPickPic() {}
  virtual void chatInputViewTakePic() {}
  virtual void chatInputViewAtFriend() {}
  virtual void chatInputViewSmiley() {}
};

// Implemented by ForumInputPanel: a bar's button wants its main panel shown (nullptr closes).
class ForumInputToolPanelDelegate {
 public:
  virtual ~ForumInputToolPanelDelegate() = default;
  virtual void changeMainPanel(const plat::ViewPtr& panel) = 0;
};
