/*
 * Turns the inherited friend list into a picker that holds no selection of its own: the delegate
 * is asked for the state whenever a row is filled. A row tap passes the friend to the delegate,
 * which toggles it, and the box is set from the answer. A change notice posts a reload to the main
 * queue, and that reload asks the delegate again, so changes made elsewhere reach the boxes.
 * Grouping, loading and matching stay in the base class.
 */
#include "im/ui/addressbook/FriendListForSelectViewController.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

std::shared_ptr<FriendListForSelectViewController> FriendListForSelectViewController::create() {
  auto page = std::make_shared<FriendListForSelectViewController>();
  page->init();
  return page;
}

FriendListForSelectViewController::~FriendListForSelectViewController() {
  if (token_) plat::NotificationCenter::defaultCenter()->removeObserver(*token_);
}

void FriendListForSelectViewController::setDelegate(std::weak_ptr<FriendListForSelectDelegate> delegate) {
  // The base class keeps a weak reference: the pointer locked here lives just for the conversion,
  // and an expired delegate is stored as empty.
  FriendListViewController::setDelegate(std::weak_ptr<FriendListViewControllerDelegate>(delegate.lock()));
}

std::shared_ptr<FriendListForSelectDelegate> FriendListForSelectViewController::selectDelegate() const {
  // Null when the delegate is gone or was set through the base class with a type that lacks the
  // selection questions, so callers test it.
  return std::dynamic_pointer_cast<FriendListForSelectDelegate>(delegate());
}

void FriendListForSelectViewController::viewInit() {
  FriendListViewController::viewInit();
  std::weak_ptr<FriendListForSelectViewController> weak = selfAs<FriendListForSelectViewController>();
  // The closure holds the page weakly, so the registration does not keep it alive and the
  // destructor can run to remove it.
  token_ = plat::NotificationCenter::defaultCenter()->addObserver(
      UiNotification::nameForCode(kSelectedUsersChanged), [weak](const plat::Notification& notification) {
        if (auto page = weak.lock()) page->handleNotify(notification);
      });
}

plat::TableViewCellPtr FriendListForSelectViewController::cellForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<UserCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell =
        UserCell::create(plat::TableViewCell::Style::Default, kCellIdentifier, eUserCellButtonStyleCheckBox);
    cell->setSeparatorInset({});
    cell->setBackgroundColor(plat::Color::clearColor());
  }
  // The box and the avatar only show: a touch on them is a row tap.
  if (cell->btnAdd()) cell->btnAdd()->setUserInteractionEnabled(false);
  if (cell->btnFaceContent()) cell->btnFaceContent()->setUserInteractionEnabled(false);
  cell->ivAvatar()->setUserInteractionEnabled(false);
  const auto contact = friendAt(table, indexPath);
  const std::uint64_t uid = contact ? uidOf(*contact) : 0;
  UCUserInterface::setTextWithUid(cell->lbName(), uid);
  cell->lbMemo()->setText(contact && !isSearchTable(table) ? contact->remarkName : "");
  cell->ivAvatar()->setImageWithUid(uid);
  cell->setDelegate(selfAs<FriendListForSelectViewController>());
  cell->setIndexPath(indexPath);
  const auto d = selectDelegate();
  const SelectedUserInfo info(uid);
  // The initial choice is tested first and gets its own mark; a missing delegate or an unanswered
  // question counts as not selected.
  if (d && d->isSelectedOnInitData(info).value_or(false))
    cell->doInitialSelect(true);
  else
    cell->doSelect(d ? d->isSelected(info).value_or(false) : false);
  return cell;
}

void FriendListForSelectViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (searchFriendBar()->searchField()->isFirstResponder()) searchFriendBar()->resignFirstResponder();
  const auto contact = friendAt(table, indexPath);
  if (!contact) return;
  const std::uint64_t uid = uidOf(*contact);
  const auto current = UCManager::getCurrentUser();
  const auto me = current ? current->user() : nullptr;
  // Both refusals come before isSelectedBeforeSelectOneUser, because that call already toggles the
  // user.
  if (me && me->uid() == uid) return;
  const auto d = selectDelegate();
  if (d && d->isSelectedOnInitData(SelectedUserInfo(uid)).value_or(false)) return;
  auto cell = std::dynamic_pointer_cast<UserCell>(table.cellForRow(indexPath));
  SelectedUserInfo info(uid);
  info.strName = cell ? cell->lbName()->text() : std::string();
  const auto before = d ? d->isSelectedBeforeSelectOneUser(info) : std::nullopt;
  // The answer is the state before the toggle, so the box takes its opposite: true clears it,
  // false ticks it.
  if (cell) cell->doSelect(before ? !*before : true);
}

void FriendListForSelectViewController::userfaceDidClickWithIndexPath(plat::IndexPath indexPath) {
  const auto table = friendTableView();
  if (!friendAt(*table, indexPath)) return;
  table->selectRow(indexPath, false, plat::TableView::ScrollPosition::None);
  table->deselectRow(indexPath, true);
}

void FriendListForSelectViewController::selectButtonDidClickWithIndexPath(plat::IndexPath indexPath) {
  didSelectRow(*frontTable(), indexPath);
}

void FriendListForSelectViewController::handleNotify(const plat::Notification& notification) {
  const auto object = notification.object.as<UiNotification>();
  if (!object || object->dwTypeCode != kSelectedUsersChanged) return;
  std::weak_ptr<FriendListForSelectViewController> weak = selfAs<FriendListForSelectViewController>();
  // The notice may arrive on another thread while the tables belong to the main one, so the reload
  // is queued there.
  plat::DispatchQueue::main()->async([weak] {
    if (auto page = weak.lock()) page->onSelectUserChange();
  });
}

void FriendListForSelectViewController::onSelectUserChange() {
  // Before the view is loaded there are no tables to reload; the first fill asks the delegate
  // anyway.
  if (!isViewLoaded()) return;
  if (searchFriendController()->isActive()) searchFriendController()->searchResultsTableView()->reloadData();
  friendTableView()->reloadData();
}

void FriendListForSelectViewController::showNoSearchResult() {
  // Shows a line of text in place of the base page's add-friend panel, so noResultView_ stays null
  // in this class.
  setSearchResultText(IMBundleManager::localizedText("RecentListView_search_Result_No"));
}
