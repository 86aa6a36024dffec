/*
 * Turns a friend, a uri or a conversation into a pushed chat page. openFriend() picks the route,
 * openWithUri() resolves the conversation first, and both end in pushChat(). The asking page
 * travels as a weak pointer throughout, so waiting for an answer does not keep it alive.
 */
#include "im/ui/addressbook/AddressBookChatOpener.h"

#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

void AddressBookChatOpener::pushChat(const std::weak_ptr<plat::ViewController>& weak,
                                     const std::shared_ptr<IMSConversation>& conversation) {
  // A null conversation ends here without a message; openWithUri() has already told its own
  // failure before it gets this far.
  if (!conversation) return;
  IMChatOpener::whenReady(
      weak, conversation,
      [](const std::shared_ptr<plat::ViewController>& page, const std::shared_ptr<IMSConversation>& ready) {
        // Pushes nothing when no chat page is supplied for the conversation.
        if (auto chat = IMScreens::shared().messageViewController(ready, plat::Value()))
          qyv_pushViewController(*page, chat, true, nullptr);
      });
}

void AddressBookChatOpener::openWithUri(const std::weak_ptr<plat::ViewController>& page,
                                        const std::string& uri) {
  AddressBookSDK::shared()->findConversationByEntity(
      uri, [page](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
        // Answered for every ask: a page no longer on show (left, or covered by the chat an
        // earlier answer opened) opens and tells nothing.
        const auto shown = page.lock();
        if (!shown || !IMChatOpener::isOnShow(*shown)) return;
        if (!conversation) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), shown->view());
          return;
        }
        // Passes the weak pointer on rather than the locked one, so the wait in whenReady() does
        // not hold the page.
        pushChat(page, conversation);
      });
}

void AddressBookChatOpener::openFriend(const std::weak_ptr<plat::ViewController>& page,
                                       const IMSFriend& contact) {
  // A known conversation id skips the lookup by uri.
  if (!contact.convId.empty())
    return pushChat(page, AddressBookSDK::shared()->getConversation(contact.convId));
  openWithUri(page, contact.uri);
}
