#pragma once
// What the composer's input panel, its tool bar and its more-function panel tell their host,
// and what a tool bar asks of the panel that holds it. Optional calls are made only when the
// receiver answers them (answers()); a host that overrides one answers it by default.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class ChatInputViewDelegate {
 public:
  enum class Method { ShowKeyboard, PickPic, TakePic, AtFriend, Smiley, Topic, More };

  virtual ~ChatInputViewDelegate() = default;
  // How far the panel's top edge moved (negative upwards).
  virtual void chatInputViewTopChange(double offset) = 0;
  virtual void chatInputViewSendMsg(const std::string& text) = 0;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void chatInputViewShowKeyboard() {}
  virtual void chatInputViewPickPic() {}
  virtual void chatInputViewTakePic() {}
  virtual void chatInputViewAtFriend() {}
  virtual void chatInputViewSmiley() {}
  virtual void chatInputViewTopic() {}
  virtual void chatInputViewMore() {}
};

// Implemented by the input panel: a bar's button wants its main panel shown (nullptr hides).
class MicroblogInputToolPanelDelegate {
 public:
  virtual ~MicroblogInputToolPanelDelegate() = default;
  virtual bool answersChangeMainPanel() const { return true; }
  virtual void changeMainPanel(const plat::ViewPtr& panel) { (void)panel; }
};

// Bits of the more-function panel, and the type each of its nodes reports.
enum MicroblogMoreFunctionType : std::uint64_t {
  kMicroblogMoreFunctionAudio = 1,
  kMicroblogMoreFunctionVideo = 2,
  kMicroblogMoreFunctionVote = 4,
};

class MicroblogInputMoreFunctionDelegate {
 public:
  virtual ~MicroblogInputMoreFunctionDelegate() = default;
  virtual void onClickMoreFunctionButtonWithType(std::uint64_t type) = 0;
};
