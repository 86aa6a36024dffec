#pragma once
// Forwarding content to a contact: the user picks a person, group or assistant account in the
// contact picker pushed over the calling page, confirms, and the chat with that recipient opens
// in place of the picker while the rebuilt messages go out in order on the IM UI serial queue.
// The picker owns the flow (it is held weakly), so closing it ends the flow; a confirmation that
// comes after the picker is gone still sends but changes no navigation stack. Main thread.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class MessageForwardWrapper {
 public:
  static constexpr unsigned kPickerOptions = 35;
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  // `context` holds the calling page under "KEY_CMP_SRC_CONTROLLER"; `content` the forward
  // request {"message": [entries]}.
  static void messageForward(const plat::Value& context, const plat::Value& content);
  // Opens the chat of the conversation over the picker and sends the request's messages; nothing
  // at all without the conversation.
  static void sendConvsationMessage(const plat::ViewControllerPtr& picker, const plat::Value& content,
                                    const std::string& convId);
  // The picker's stack with the chat in its place: everything below the picker and the chat on
  // top, or, without the picker in it, the top replaced by the chat. An empty stack stays empty.
  static std::vector<plat::ViewControllerPtr> stackWithChat(std::vector<plat::ViewControllerPtr> stack,
                                                            const plat::ViewControllerPtr& picker,
                                                            const plat::ViewControllerPtr& chat);
};
