/*
 * Supplies the table's public account rows and carries out their taps. The same counted(info) test
 * decides whether a row has a follow button and whether tapping it opens the conversation or the
 * account's detail page, so the two stay in agreement. The cell's blocks lead back here for avatar
 * and button taps, and the page is fetched through controller() at each action because it may be
 * gone by then.
 */
#include "im/ui/publicaccount/PublicAccountAddSearchHandler.h"

#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/publicaccount/PublicAccountAddSearchCell.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVToastHud.h"

double PublicAccountAddSearchHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                              const plat::Value&) {
  return PublicAccountAddSearchCell::defaultHeight();
}

plat::TableViewCellPtr PublicAccountAddSearchHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  auto cell = std::dynamic_pointer_cast<PublicAccountAddSearchCell>(
      tableView.dequeueReusableCell(PublicAccountAddSearchCell::identifer()));
  if (!cell) {
    cell = JWBaseTableViewCell::create<PublicAccountAddSearchCell>(plat::TableViewCell::Style::Default,
                                                                   PublicAccountAddSearchCell::identifer());
    std::weak_ptr<PublicAccountAddSearchHandler> weak = weak_from_this();
    // Set once per cell, not per row: the cell passes its current account as the argument, so
    // reuse needs no new blocks. The handler is held weakly since the table's cells may outlive
    // it.
    cell->setOnTapAvatarBlock([weak](const IPublicAccountInfoPtr& info) {
      if (const auto handler = weak.lock()) handler->openDetail(info);
    });
    cell->setOnPressFocusBlock([weak](const IPublicAccountInfoPtr& info) {
      if (const auto handler = weak.lock()) handler->follow(info);
    });
  }
  const auto info = publicAccountOfRow(data);
  cell->drawPublicCellWithPublicInfo(info);
  // Runs for each row, because a reused cell may have lost its button to a followed account or
  // still have it from another.
  cell->setIsSubscribed(counted(info));
  // The last row of a section gets no line: with 5 rows, row 4 gives 4 + 1 >= 5 and hides it.
  cell->lineView()->setHidden(indexPath.row + 1 >= tableView.numberOfRows(indexPath.section));
  return cell;
}

void PublicAccountAddSearchHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  // Comes before the account check, so a row without an account doesn't stay highlighted either.
  tableView.deselectRow(indexPath, true);
  const auto info = publicAccountOfRow(data);
  if (!info) return;
  const auto page = controller();
  auto& coordinator = PublicAccountCoordinatingController::sharedInstance();
  if (counted(info))
    coordinator.openPublicAccountConversationViewControllerWithPulbicAccount(
        info, false, page ? page->navigationController() : nullptr);
  else
    coordinator.openPublicAccountDetailViewControllerWithPublicAccount(
        info, page ? page->navigationController() : nullptr);
}

// The cell can report a null account, which is dropped here. Without a page the coordinator is
// still called, with a null navigation controller.
void PublicAccountAddSearchHandler::openDetail(const IPublicAccountInfoPtr& info) {
  if (!info) return;
  const auto page = controller();
  PublicAccountCoordinatingController::sharedInstance()
      .openPublicAccountDetailViewControllerWithPublicAccount(info,
                                                              page ? page->navigationController() : nullptr);
}

void PublicAccountAddSearchHandler::follow(const IPublicAccountInfoPtr& info) {
  const auto page = controller();
  // Unlike openDetail this needs the page, since the progress hud is shown in its view.
  if (!info || !page) return;
  const auto hud = QYVToastHud::instance();
  hud->showWithLable(true, IMBundleManager::localizedText("PublicAccountDetailViewController_attentioning"),
                     "", page->view());
  // The request may outlast the page. Each answer locks the pointer again and leaves the hud alone
  // if the page is gone.
  std::weak_ptr<plat::ViewController> weakPage = page;
  // The row itself follows through the provider's report, which comes before this answer.
  PublicAccountDataProviderAdapter::sharedInstance()->subscribePublicAccount(
      info,
      [weakPage](const IPublicAccountInfoPtr&) {
        if (const auto shown = weakPage.lock()) QYVToastHud::instance()->hide(true, shown->view());
      },
      [weakPage](const plat::Error& error) {
        const auto shown = weakPage.lock();
        if (!shown) return;
        // The progress hud goes first, so that hiding it can't take away the error text shown next
        // in the same view.
        QYVToastHud::instance()->hide(true, shown->view());
        QYVToastHud::instance()->show(true, imsdkErrorDescription(error), shown->view(),
                                      QYVToastHud::kInViewDelay);
      });
}
