#pragma once
// The one way a screen opens the chat of a conversation it holds. A chat page is laid out by what
// its partner is (a person, an official account, another agent); an official account or another
// agent the device holds no record of is asked of the agent service first, off the main thread,
// so no screen waits for it: the chat opens on the main queue once the record came, once for two
// quick taps; when none came the failure is told on the screen that asked, in the words of the
// other openers. Every other conversation opens at once. Several asks for one person are all
// answered; only a screen still on show opens the chat, so the one that asked last opens it once.

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

class IMSConversation;

class IMChatOpener {
 public:
  using Open = std::function<void(const std::shared_ptr<plat::ViewController>& source,
                                  const std::shared_ptr<IMSConversation>& conversation)>;
  // Runs `open` with the screen and the conversation once its chat can be laid out; nothing when
  // the screen has gone by then.
  // Nothing either when the screen is no longer on show by then (gone from its window, or a page
  // pushed or presented over it: an earlier answer opened the chat already).
  static void whenReady(const std::weak_ptr<plat::ViewController>& source,
                        const std::shared_ptr<IMSConversation>& conversation, Open open);
  // Whether the screen (or the page it is part of) is in a window with nothing pushed or
  // presented over it: an answer that comes for a screen not on show opens and tells nothing.
  static bool isOnShow(plat::ViewController& screen);
};
