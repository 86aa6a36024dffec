/*
 * Decides when a conversation's chat may open: at once if its partner is known, otherwise after
 * findConversation has answered. Both paths end in the same test, that the asking screen still
 * exists and is on show, so a late answer neither opens a chat nor shows a toast over another
 * page.
 */
#include "im/ui/component/IMChatOpener.h"

#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVToastHud.h"

namespace {

// A partner whose kind only the agent service's record tells, not yet told.
bool partnerNotYetKnown(const IMSConversation& conversation) {
  // Three tests must all pass before a lookup is made: no entity group type, a contact URI of the
  // looked-up agent form, and a type still unknown.
  if (conversation.entityGroupType() != 0) return false;
  const auto contact = conversation.contactURI();
  if (!contact || !IMSURI::isLookedUpAgent(contact->uriString())) return false;
  return contact->uriType() == IMSURITypeUnknown || contact->uriType() == IMSURITypeUnknownAgent;
}

}  // namespace

bool IMChatOpener::isOnShow(plat::ViewController& screen) {
  if (!screen.isViewLoaded() || !screen.view()->window()) return false;
  // The page the screen is part of: the controller a navigation controller holds, or the top one.
  const plat::ViewController* page = &screen;
  // Climbs to the controller directly under a navigation controller, because that one, not a
  // nested child, is compared with the top of the stack below.
  for (auto* parent = page->parentViewController();
       parent && !dynamic_cast<const plat::NavigationController*>(parent);
       parent = parent->parentViewController())
    page = parent;
  if (page->presentedViewController()) return false;
  const auto navigation = page->navigationController();
  return !navigation || navigation->topViewController().get() == page;
}

void IMChatOpener::whenReady(const std::weak_ptr<plat::ViewController>& source,
                             const std::shared_ptr<IMSConversation>& conversation, Open open) {
  if (!open) return;
  // A null conversation also takes the immediate path and reaches `open` as null, so `open` has to
  // cope with it.
  if (!conversation || !partnerNotYetKnown(*conversation)) {
    if (const auto page = source.lock(); page && isOnShow(*page)) open(page, conversation);
    return;
  }
  IMSManager::currentManager().findConversation(
      conversation->conversationID(),
      [source, open = std::move(open)](const std::shared_ptr<IMSConversation>& found,
                                       const plat::Error& error) {
        const auto page = source.lock();
        // Tested again here because the user may have moved on while the lookup ran; this also
        // silences the failure toast.
        if (!page || !isOnShow(*page)) return;
        if (!found) {
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
          return;
        }
        open(page, found);
      });
}
