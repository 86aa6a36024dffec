#include "im/ui/component/IMChatOpener.h"

#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/shell/CommonMethods.h"
#include "uikit/QYVToastHud.h"

namespace {

// A partner whose kind only the agent service's record tells, not yet told.
bool partnerNotYetKnown(const IMSConversation& conversation) {
  if (conversation.entityGroupType() != 0) return false;
  const auto contact = conversation.contactURI();
  if (!contact || !IMSURI::isLookedUpAgent(contact->uriString())) return false;
  return contact->uriType() == IMSURITypeUnknown || contact->uriType() == IMSURITypeUnknownAgent;
}

}  // namespace

void IMChatOpener::whenReady(const std::weak_ptr<plat::ViewController>& source,
                             const std::shared_ptr<IMSConversation>& conversation, Open open) {
  if (!open) return;
  if (!conversation || !partnerNotYetKnown(*conversation)) {
    if (const auto page = source.lock()) open(page, conversation);
    return;
  }
  IMSManager::currentManager().findConversation(
      conversation->conversationID(),
      [source, open = std::move(open)](const std::shared_ptr<IMSConversation>& found,
                                       const plat::Error& error) {
        const auto page = source.lock();
        if (!page) return;
        if (!found) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
          return;
        }
        open(page, found);
      });
}
