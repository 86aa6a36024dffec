#pragma once
// The host screen's side of the input bar and its container: every piece of text to send, every
// movement of the bar's top edge, the voice gestures and the taps the bar does not handle
// itself. Every call is made only while a host is set. Methods that answer bool where the
// platform's had none answer whether the host handled the call; the bar falls back to its own
// behaviour on false.

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"

class QYVChatInputViewDelegate {
 public:
  virtual ~QYVChatInputViewDelegate() = default;

  // How far the top edge of the bar and container moved, positive downwards.
  virtual void chatInputViewTopChange(double difference) = 0;
  // One piece of a message in code form.
  virtual void chatInputViewSendMsg(const std::string& message) = 0;

  // A send was refused by the word limit; false (not handled) lets the bar show its own message.
  virtual bool chatInputViewSendMsgLength(long length, long limit) {
    (void)length, (void)limit;
    return false;
  }
  virtual void chatInputMessageDidChanged(const std::string& text) { (void)text; }
  // Before every edit, the return key included (replacement "\n"); false refuses it.
  virtual bool chatInputShouldChangeTextInRange(plat::Range range, const std::string& replacement) {
    (void)range, (void)replacement;
    return true;
  }
  virtual void onClickHideButton(plat::Button& button) { (void)button; }
  // An item of the more-function panel was tapped; false (not handled) is only logged.
  virtual bool onClickMoreFunctionButtonWithIndex(long index) {
    (void)index;
    return false;
  }
  virtual void onClickMoreFunctionButtonExtraAction() {}
  virtual void onClickAudioButtonExtraAction() {}
  virtual void onClickSmileyButtonExtraAction() {}
  virtual void chatInputViewBeginRecordAudio() {}
  virtual void chatInputViewDragOutsideRecordAudio() {}
  virtual void chatInputViewDragInsideRecordAudio() {}
  virtual void chatInputViewUpOutsideRecordAudio() {}
  virtual void chatInputViewEndRecordAudio() {}
};
