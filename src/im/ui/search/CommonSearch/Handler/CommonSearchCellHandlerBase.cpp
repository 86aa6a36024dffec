/*
 * Gives the search row handlers two shared services: pushing pages from the host controller, and
 * passing a row that a handler does not recognise along the chain. The controller is fetched anew
 * for each push, and without one nothing happens.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"

#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMScreens.h"
#include "uikit/QYVNavigationExtensions.h"

// The message page factory is checked before the conversation is prepared and read again once it
// is ready; if it is unset or returns null by then, nothing is pushed. The callback uses the page
// handed to it, so it need not capture owner.
void CommonSearchCellHandlerBase::pushChatPage(const std::shared_ptr<IMSConversation>& conversation) const {
  const auto owner = controller();
  if (!owner || !IMScreens::shared().messageViewController) return;
  IMChatOpener::whenReady(
      owner, conversation,
      [](const std::shared_ptr<plat::ViewController>& page, const std::shared_ptr<IMSConversation>& ready) {
        const auto& factory = IMScreens::shared().messageViewController;
        if (const auto chat = factory ? factory(ready, plat::Value()) : nullptr)
          qyv_pushViewController(*page, chat, true, nullptr);
      });
}

void CommonSearchCellHandlerBase::pushPage(const plat::ViewControllerPtr& page) const {
  const auto owner = controller();
  if (owner && page) qyv_pushViewController(*owner, page, true, nullptr);
}

// At the end of the chain an unclaimed row gets height 0, a null cell from nextCell, and no action
// from nextSelect.
double CommonSearchCellHandlerBase::nextHeight(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) const {
  return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

plat::TableViewCellPtr CommonSearchCellHandlerBase::nextCell(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) const {
  return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
}

void CommonSearchCellHandlerBase::nextSelect(plat::TableView& tableView, plat::IndexPath indexPath,
                                             const plat::Value& data) const {
  if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
