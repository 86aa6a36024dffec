/*
 * Lets the user change the organisation a search runs in: the row tap opens a picker, and the
 * choice made there comes back through a callback set on the picker. That callback works in a
 * fixed order: rename the row, copy the host's callback, pop back, then report. Data that is not
 * an organisation-switch row goes to the next handler in the chain.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchOrgSwitchCellHandler.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSearch/View/CommonSearchOrgSwitchCell.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "usercenter/sdk/UCOrganization.h"

void CommonSearchOrgSwitchCellHandler::popToCurrentViewController() const {
  const auto owner = controller();
  if (!owner) return;
  // Climbs until the parent is a navigation controller or there is no parent. With a search
  // controller S inside a page P on navigation N, `page` moves from S to P and stops there,
  // because P's parent is N.
  plat::ViewController* page = owner.get();
  while (page->parentViewController() &&
         !dynamic_cast<plat::NavigationController*>(page->parentViewController()))
    page = page->parentViewController();
  const auto navigation = owner->navigationController();
  // The climb also stops at a root without a parent, so the parent is tested again; in that case
  // nothing is popped.
  if (!navigation || !dynamic_cast<plat::NavigationController*>(page->parentViewController())) return;
  // Returning at the first match ends the walk before the pop can change the stack being walked.
  for (const auto& stacked : navigation->viewControllers())
    if (stacked.get() == page) return qyv_popToViewController(*navigation, stacked, true, nullptr);
}

double CommonSearchOrgSwitchCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  if (!rowOf<CommonSearchOrgSwitchCellViewMdoel>(data)) return nextHeight(tableView, indexPath, data);
  return kRowHeight;
}

plat::TableViewCellPtr CommonSearchOrgSwitchCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                               plat::IndexPath indexPath,
                                                                               const plat::Value& data) {
  const auto row = rowOf<CommonSearchOrgSwitchCellViewMdoel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchOrgSwitchCell>(
      tableView.dequeueReusableCell(CommonSearchOrgSwitchCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchOrgSwitchCell>();
  cell->setViewModel(row);
  return cell;
}

void CommonSearchOrgSwitchCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  const auto row = rowOf<CommonSearchOrgSwitchCellViewMdoel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  const auto& factory = IMScreens::shared().virtualOrgViewController;
  // A missing factory and a factory that makes nothing both end the tap quietly.
  const auto picker = factory ? factory() : nullptr;
  if (!picker) return;
  // Held weakly so that the picker does not keep the row model alive. When the row is gone by the
  // time of the choice, nothing is renamed, popped or reported.
  const std::weak_ptr<CommonSearchOrgSwitchCellViewMdoel> weakRow = row;
  picker->organizationTap = whileAlive([this, weakRow](const std::shared_ptr<UCOrganization>& organization) {
    const auto chosen = weakRow.lock();
    if (!chosen || !organization) return;
    chosen->setOrgName(organization->orgName);
    // Taken before the pop, which may end the page that holds this handler.
    const auto switched = onSwichOrgBlock_;
    // The last use of the handler; what follows works only on the copied callback and the
    // organisation.
    popToCurrentViewController();
    callCopy(switched, organization);
  });
  pushPage(picker);
}
