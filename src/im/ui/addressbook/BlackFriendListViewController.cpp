/*
 * Lists the blacklisted users, opens a chat on a tap and takes a user off the list through the
 * row's delete action. dataSource_ holds the uids as text and is the single source of the rows: a
 * load replaces it whole, a confirmed removal erases one entry, and both then reload the table.
 * Each reload asks for the row count, which also shows or hides the empty view. SDK answers reach
 * the page through weak pointers, so a late answer does not keep it alive.
 */
#include "im/ui/addressbook/BlackFriendListViewController.h"

#include <algorithm>
#include <chrono>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCUserInterface.h"

// Registering needs a shared_ptr to the page, which does not exist yet inside the constructor. A
// page made without create() is therefore not registered and gets no message notices.
std::shared_ptr<BlackFriendListViewController> BlackFriendListViewController::create() {
  auto page = std::make_shared<BlackFriendListViewController>();
  AddressBookSDK::shared()->addObserver(page);
  return page;
}

// The table can outlive the page if something else still holds it, so its links back are cut here.
// It is null when the view was never loaded.
BlackFriendListViewController::~BlackFriendListViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

std::shared_ptr<BlackFriendListViewController> BlackFriendListViewController::self() {
  return std::static_pointer_cast<BlackFriendListViewController>(plat::ViewController::shared_from_this());
}

void BlackFriendListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // The view reaches under the navigation bar; the list starts below it.
  const plat::Rect full = view()->bounds();
  // The height is clamped at zero for a view shorter than the top bar. With a view 667 high and a
  // top bar of 64, the list is 603 high.
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {full.width(), std::max(0.0, full.height() - kUIScreen_TopBarHeight)}});
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
  core_setTitleWithText(
      *this, plat::Value::dictionary(
                 {{"text", IMBundleManager::localizedText("AddressBookViewController_black_friends_list")}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  const plat::Rect bounds = view()->bounds();
  NoResultViewModel model("general_not_icon_friends",
                          IMBundleManager::localizedText("BlackFriendListViewController_Empty_List"), "", "");
  emptyView_ = NoResultView::create(
      {{0, 0}, {bounds.width(), std::max(0.0, bounds.height() - kUIScreen_TopBarHeight)}}, &model);
  // Hidden until a row count is known, and inserted at index 0 so that it lies behind the table's
  // other subviews.
  emptyView_->setAlpha(0);
  tableView_->insertSubview(emptyView_, 0);
  // Has to come last: the blacklist read answers before it returns, so the callbacks already use
  // tableView_ and view() during this call.
  initData();
}

void BlackFriendListViewController::initData() {
  std::weak_ptr<BlackFriendListViewController> weak = self();
  AddressBookSDK::shared()->getBlackList(
      [weak](const std::vector<std::string>& uids, bool) {
        auto page = weak.lock();
        if (!page) return;
        // The new list replaces the old one whole, so entries removed elsewhere disappear without
        // any comparison.
        page->dataSource_ = uids;
        if (page->tableView_) page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
        // Nothing is reloaded after a failure, so the empty view is brought up by hand, one second
        // after the toast is shown. The weak pointer is locked again because the page may have
        // gone during that second.
        plat::DispatchQueue::main()->after(std::chrono::seconds(1), [weak] {
          if (auto p = weak.lock()) p->showEmptyView();
        });
      });
}

void BlackFriendListViewController::showEmptyView() {
  if (emptyView_) emptyView_->setAlpha(1);
}

void BlackFriendListViewController::onMessageReceived(const Message& message) {
  // Null messages and types other than 7 are dropped before the cast. A type 7 message that is not
  // an IMSSystemMessage casts to null and is ignored as well; of the rest, only notify types 12
  // and 13 count as a change of the blacklist.
  if (!message || message->messageType != 7) return;
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (notice && (notice->notifyType() == 12 || notice->notifyType() == 13)) onBlackListChange();
}

long BlackFriendListViewController::numberOfRows(plat::TableView&, long) {
  const auto count = static_cast<long>(dataSource_.size());
  // Tied to the row count so that each reload keeps the empty view right: erasing the last entry
  // shows it, and a load that brings entries hides it again.
  if (emptyView_) emptyView_->setAlpha(count == 0 ? 1 : 0);
  return count;
}

plat::TableViewCellPtr BlackFriendListViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  // The look that all rows share is set once, when a cell is created. Everything that depends on
  // the row is set below on each call, because a reused cell still carries the previous row's user
  // and index path.
  auto cell = std::dynamic_pointer_cast<UserCell>(table.dequeueReusableCell("FriendCell"));
  if (!cell) {
    cell = UserCell::create(plat::TableViewCell::Style::Default, "FriendCell", eUserCellButtonStyleNone);
    cell->setSeparatorInset({});
    cell->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  }
  // Uids are unsigned 64-bit: read the text as one.
  const std::uint64_t uid = zxu_unsignedLongLongValue(dataSource_[static_cast<std::size_t>(indexPath.row)]);
  UCUserInterface::setTextWithUid(cell->lbName(), uid);
  cell->ivAvatar()->setImageWithUid(uid);
  cell->setDelegate(self());
  cell->setIndexPath(indexPath);
  return cell;
}

std::optional<double> BlackFriendListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

void BlackFriendListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The row comes from what the table last displayed, so it is checked against the current list
  // before it is used as an index.
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataSource_.size())) return;
  const std::string uid = dataSource_[static_cast<std::size_t>(indexPath.row)];
  AddressBookChatOpener::openWithUri(self(), uid);
}

plat::TableViewCell::EditingStyle BlackFriendListViewController::editingStyleForRow(plat::TableView&,
                                                                                    plat::IndexPath) {
  return plat::TableViewCell::EditingStyle::Delete;
}

std::string BlackFriendListViewController::titleForDeleteConfirmation(plat::TableView&, plat::IndexPath) {
  return IMBundleManager::localizedText("RecentCell_btn_Title_Delete");
}

void BlackFriendListViewController::commitEditingStyle(plat::TableView&,
                                                       plat::TableViewCell::EditingStyle style,
                                                       plat::IndexPath indexPath) {
  if (style != plat::TableViewCell::EditingStyle::Delete) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataSource_.size())) return;
  // The uid, not the row: other removals may land before this one answers.
  const std::string uid = dataSource_[static_cast<std::size_t>(indexPath.row)];
  std::weak_ptr<BlackFriendListViewController> weak = self();
  // The row stays until the SDK confirms the removal; after a failure the list is unchanged and
  // only a toast appears.
  AddressBookSDK::shared()->removeBlackList(
      uid,
      [weak, uid] {
        auto page = weak.lock();
        if (!page) return;
        // With A, B and C listed and the removals of A and B both under way, A's answer moves B
        // from row 1 to row 0; erasing row 1 for B's answer would then take out C. If a reload has
        // already dropped the uid, there is nothing left to do.
        const auto found = std::find(page->dataSource_.begin(), page->dataSource_.end(), uid);
        if (found == page->dataSource_.end()) return;
        page->dataSource_.erase(found);
        page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        if (auto page = weak.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      });
}
