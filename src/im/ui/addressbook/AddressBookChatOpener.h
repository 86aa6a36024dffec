#pragma once
// How the address-book pages open a person's chat: the chat page of the conversation pushed on
// the page that asked, once the conversation is known. A conversation that has to be resolved
// from the person's uri may ask the server, which the main thread never waits for: the chat is
// pushed on the answer, once for two quick taps; when no conversation came back the failure is
// told on the page, in the words every chat opener uses. Nothing when the page is gone by then.

#include <memory>
#include <string>

#include "im/sdk/contacts/model/FriendModels.h"
#include "platform/ui/ViewController.h"

class IMSConversation;

class AddressBookChatOpener {
 public:
  static void pushChat(const std::weak_ptr<plat::ViewController>& page,
                       const std::shared_ptr<IMSConversation>& conversation);
  // The person's conversation asked by the uri, then pushed on the main queue, or the failure told.
  static void openWithUri(const std::weak_ptr<plat::ViewController>& page, const std::string& uri);
  // The friend's known conversation at once; without a conversation id, by the friend's uri.
  static void openFriend(const std::weak_ptr<plat::ViewController>& page, const IMSFriend& contact);
};
