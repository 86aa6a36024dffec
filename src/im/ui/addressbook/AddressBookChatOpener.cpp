#include "im/ui/addressbook/AddressBookChatOpener.h"

#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/component/IMScreens.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/QYVNavigationExtensions.h"

void AddressBookChatOpener::pushChat(const std::weak_ptr<plat::ViewController>& weak,
                                     const std::shared_ptr<IMSConversation>& conversation) {
  const auto page = weak.lock();
  if (!page || !conversation) return;
  if (auto chat = IMScreens::shared().messageViewController(conversation, plat::Value()))
    qyv_pushViewController(*page, chat, true, nullptr);
}

void AddressBookChatOpener::openWithUri(const std::weak_ptr<plat::ViewController>& page,
                                        const std::string& uri) {
  plat::DispatchQueue::global()->async([page, uri] {
    auto conversation = AddressBookSDK::shared()->getConversationByEntity(uri);
    plat::DispatchQueue::main()->async([page, conversation] { pushChat(page, conversation); });
  });
}

void AddressBookChatOpener::openFriend(const std::weak_ptr<plat::ViewController>& page,
                                       const IMSFriend& contact) {
  if (!contact.convId.empty())
    return pushChat(page, AddressBookSDK::shared()->getConversation(contact.convId));
  openWithUri(page, contact.uri);
}
