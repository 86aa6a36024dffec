/*
 * Answers the table for public-account rows and hands other data to the next handler in the chain.
 * The subscription state of the row model steers it: it decides whether the cell gets a follow
 * action, and whether a row tap leads to the chat or to the detail page. A host callback, when
 * set, takes over both row and avatar taps but not the follow button. Following runs
 * asynchronously and shows its progress and errors as a toast over the controller's view.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchPublicAccountCellHandler.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVToastHud.h"

double CommonSearchPublicAccountCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                     plat::IndexPath indexPath,
                                                                     const plat::Value& data) {
  if (!rowOf<CommonSearchPublicAccountCellViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchPublicAccountCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                   plat::IndexPath indexPath,
                                                                                   const plat::Value& data) {
  const auto row = rowOf<CommonSearchPublicAccountCellViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchCell>(
      tableView.dequeueReusableCell(CommonSearchCell::identifier()));
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchCell>();
  cell->avatar()->setOfficialAccountAvatarWith(row->officialAccount, kAvatarSize);
  cell->setViewModel(row);
  // Each bind replaces the avatar action, so a reused cell acts on the row it shows now and not on
  // an earlier one.
  cell->setOnAvatarClick(whileAlive([this, row](CommonSearchCell&) {
    if (onPublicAccountsCellClickBlock_)
      return callCopy(onPublicAccountsCellClickBlock_, row->officialAccount);
    // Unlike a row tap, this opens the detail page for subscribed accounts too.
    pushDetailPage(*row);
  }));
  // A reused cell must not keep the follow action of the row it showed before.
  if (row->isSubscribed)
    cell->setOnRightButtonClick(nullptr);
  else
    cell->setOnRightButtonClick(whileAlive([this, row](CommonSearchCell&) { subscribe(row); }));
  return cell;
}

void CommonSearchPublicAccountCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  const auto row = rowOf<CommonSearchPublicAccountCellViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  // The order decides the outcome: the host's callback wins, then an account not subscribed gets
  // its detail page, and only a subscribed one reaches the chat below.
  if (onPublicAccountsCellClickBlock_) return callCopy(onPublicAccountsCellClickBlock_, row->officialAccount);
  if (!row->isSubscribed) return pushDetailPage(*row);
  // The controller may be gone; the navigation controller is then passed as null.
  const auto owner = controller();
  PublicAccountCoordinatingController::sharedInstance()
      .openPublicAccountConversationViewControllerWithConversationId(
          row->conversationId, true, owner ? owner->navigationController() : nullptr);
}

void CommonSearchPublicAccountCellHandler::pushDetailPage(
    const CommonSearchPublicAccountCellViewModel& row) const {
  pushPage(PublicAccountCoordinatingController::sharedInstance()
               .createPublicAccountDetailViewControllerWithOfficialAccount(row.officialAccount));
}

// Sends the follow request for the row's account. Without a controller there is no view for the
// toast, and the request is not sent either. The two replies hold the toast and the view but not
// `this`, so they may arrive after the handler has been freed.
void CommonSearchPublicAccountCellHandler::subscribe(
    const std::shared_ptr<CommonSearchPublicAccountCellViewModel>& row) const {
  const auto owner = controller();
  if (!owner) return;
  // Kept by shared pointer in both replies, so the toast is hidden on the same view it was shown
  // on even if the page has closed.
  const plat::ViewPtr view = owner->view();
  const auto hud = QYVToastHud::instance();
  hud->show(true, IMBundleManager::localizedText(kFollowingTextKey), view, 0);
  row->followOfficialAccountWithOfficialAccount(
      row->officialAccount, [hud, view](const std::optional<IMSOfficialAccount>&) { hud->hide(true, view); },
      [hud, view](const plat::Error& error) {
        // The progress toast goes first: the error uses the same toast object and view, and hiding
        // afterwards would take the error down with it.
        hud->hide(false, view);
        hud->show(true, imsdkErrorDescription(error), view);
      });
}
