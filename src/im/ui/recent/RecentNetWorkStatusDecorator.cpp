/*
 * Joins the IM status and the device's reachability into one outcome: the page's title and,
 * without a network, a bar heading the list. Loading, status changes and returns to the foreground
 * all end in updateIMServiceStatusView, which does nothing once the page is gone. The bar is built
 * once and kept for reuse; hasHead_ records whether it is on the table, so repeated offline
 * updates do not add it twice. Status changes arrive only after historyDataDidLoad has joined the
 * SDK's observers.
 */
#include "im/ui/recent/RecentNetWorkStatusDecorator.h"

#include "im/ui/recent/RecentNetworkFailedController.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr std::int64_t kConnecting = 2, kDisconnected = 3, kReceiving = 4;

}  // namespace

// The callback holds a weak pointer, so it does not keep this link alive; once the link is gone,
// the notice is ignored.
void RecentNetWorkStatusDecorator::registerNotification() {
  std::weak_ptr<RecentDecorator> weak = shared_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::kApplicationWillEnterForegroundNotification,
      [weak](const plat::Notification&) {
        if (const auto self = std::static_pointer_cast<RecentNetWorkStatusDecorator>(weak.lock()))
          self->appEnterForeground();
      });
}

void RecentNetWorkStatusDecorator::viewDidLoad() {
  RecentDecorator::viewDidLoad();
  // Must be set before the update below: the bar is added only when this flag is true, so a page
  // opened offline would otherwise get the title without the bar.
  viewLoaded_ = true;
  // At load an unknown status counts as reachable: the monitor may not have answered yet.
  const auto monitor = plat::Reachability::shared();
  const bool reachable = monitor->status() == plat::Reachability::Status::Unknown || monitor->isReachable();
  updateIMServiceStatusView(RecentSDK::shared()->imstatus(), reachable);
}

void RecentNetWorkStatusDecorator::makeNetworkFailedCell() {
  networkFailedCell_ = RecentNetworkFailedCell::initWithStyle(plat::TableViewCell::Style::Default, "");
  networkFailedCell_->setSeparatorInset({0, 0, 0, 0});
  networkFailedCell_->setBackgroundColor(plat::Color::clearColor());
  networkFailedCell_->setAccessoryType(plat::TableViewCell::AccessoryType::None);
  // The cell keeps its delegate weakly, so owning the cell here makes no ownership cycle.
  networkFailedCell_->setDelegate(std::static_pointer_cast<RecentNetWorkStatusDecorator>(shared_from_this()));
}

void RecentNetWorkStatusDecorator::viewWillAppear(bool animated) {
  RecentDecorator::viewWillAppear(animated);
}

void RecentNetWorkStatusDecorator::historyDataDidLoad() {
  RecentSDK::shared()->addObserver(
      std::static_pointer_cast<RecentNetWorkStatusDecorator>(shared_from_this()));
  RecentDecorator::historyDataDidLoad();
}

void RecentNetWorkStatusDecorator::onConnectionStatusChange(std::int64_t status) {
  updateIMServiceStatusView(status, plat::Reachability::shared()->isReachable());
}

// Works out bar and title again even when the IM status is unchanged, since reachability may have
// changed in the background.
void RecentNetWorkStatusDecorator::appEnterForeground() {
  onConnectionStatusChange(RecentSDK::shared()->imstatus());
}

void RecentNetWorkStatusDecorator::networkFailedCellClick() {
  const auto page = controller();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto help = std::make_shared<RecentNetworkFailedController>();
  help->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(help, true);
}

// Reachability outranks the status: offline, the bar and the unconnected title show whatever the
// status is. Online, 2 or 3 gives the connecting title, 4 the receiving one, and another value
// such as 1 a table reload.
void RecentNetWorkStatusDecorator::updateIMServiceStatusView(std::int64_t status, bool isNetworkReachable) {
  const auto page = controller();
  if (!page) return;
  // Titles go through the head of the chain, so every link sees them.
  const auto head = page->decorator();
  auto title = [&](const char* key, bool spinner) {
    if (head) head->setNavTitle(IMBundleManager::localizedText(key), spinner);
  };
  if (isNetworkReachable) {
    // Asked for on each reachable update, so the pointer is still null here if the bar was never
    // needed.
    page->removeTableHeaderView(networkFailedCell_);
    hasHead_ = false;
    if (status == kConnecting || status == kDisconnected)
      title("RecentListView_Connecting", true);
    else if (status == kReceiving)
      title("RecentListView_Receiving", true);
    else
      page->reloadTable();
    return;
  }
  // The bar is made the first time it shows: most openings never need it.
  if (!hasHead_ && viewLoaded_) {
    if (!networkFailedCell_) makeNetworkFailedCell();
    page->addTableHeaderView(networkFailedCell_);
    hasHead_ = true;
  }
  title("RecentListView_Unconnect", false);
}
