#pragma once
// How the address-book pages open a person's chat: the chat page of the conversation pushed on
// the page that asked, once the conversation is known. A conversation that has to be resolved
// from the person's uri may ask the server, so that happens off the main thread; nothing is
// pushed when the page is gone by then or no conversation came back.

#include <memory>
#include <string>

#include "im/sdk/contacts/model/FriendModels.h"
#include "platform/ui/ViewController.h"

class IMSConversation;

class AddressBookChatOpener {
 public:
  static void pushChat(const std::weak_ptr<plat::ViewController>& page,
                       const std::shared_ptr<IMSConversation>& conversation);
  // The person's conversation resolved from the uri on a global queue, then pushed on the main one.
  static void openWithUri(const std::weak_ptr<plat::ViewController>& page, const std::string& uri);
  // The friend's known conversation at once; without a conversation id, by the friend's uri.
  static void openFriend(const std::weak_ptr<plat::ViewController>& page, const IMSFriend& contact);
};
