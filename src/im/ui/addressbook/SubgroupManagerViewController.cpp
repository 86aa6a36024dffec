/*
 * Runs one page in two modes: managing friend groups (create, rename, delete) and choosing the
 * group a new friend goes into. viewDidLoad builds the table, then the navigation buttons, then
 * loads the groups into subgroupArray_, which the table methods read. Outside edit mode row 0 is
 * the add row and shifts the groups by one, so rows are turned into groups through
 * groupIndexForRow. The right button toggles edit mode or, in choose mode, starts the friend
 * request through confirmChoice. SDK answers reach the page through weak references and find
 * groups by id, since the list may have changed.
 */
#include "im/ui/addressbook/SubgroupManagerViewController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/common/IMFriendRequestPrompt.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/app/Device.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Turns fractional seconds into the platform's duration; anything finer than its tick is cut off,
// not rounded.
plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

std::shared_ptr<SubgroupManagerViewController> SubgroupManagerViewController::create() {
  return std::make_shared<SubgroupManagerViewController>();
}

// The tokens are kept only for this: without the removal the notification centre would go on
// calling blocks whose page is gone.
SubgroupManagerViewController::~SubgroupManagerViewController() {
  for (const auto& token : keyboardTokens_)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

std::shared_ptr<SubgroupManagerViewController> SubgroupManagerViewController::self() {
  return std::static_pointer_cast<SubgroupManagerViewController>(plat::ViewController::shared_from_this());
}

// Maps the action name to the method. The name must match the "action" given in
// initNavigationHeader exactly, because the two are tied only by the string. The table is built
// once and shared by all pages of this class.
const plat::SelectorTable& SubgroupManagerViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("onClickRightBarButtonItem:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<SubgroupManagerViewController&>(self).onClickRightBarButtonItem();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void SubgroupManagerViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // The view reaches under the navigation bar; the list starts below it.
  const plat::Rect full = view()->bounds();
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {full.width(), std::max(0.0, full.height() - kUIScreen_TopBarHeight)}});
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(tableView_);
  // The header comes before the data because the loaded list switches the right button on or off,
  // and setRightButtonEnabled does nothing while there is no button. The table has to exist by
  // then too, as the answer reloads it unchecked.
  initNavigationHeader();
  initData();
}

void SubgroupManagerViewController::initNavigationHeader() {
  core_setTitleWithText(
      *this, plat::Value::dictionary({{"text", text("GroupManagerViewController_TitleBar_Name")}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  // The button confirms in choose mode and during editing, and otherwise starts editing. This
  // method is called again after each toggle so that the image follows isEditing_.
  const char* image =
      isChooseMode() || isEditing_ ? "groupmanager_confirm_button.png" : "groupmanager_edit_button.png";
  core_setRightBarButtonItem(*this, plat::Value::dictionary({{"foreground_image", image},
                                                             {"foreground_highlighted_image", image},
                                                             {"target", plat::Value(self())},
                                                             {"action", "onClickRightBarButtonItem:"}}));
  // Nothing to choose from: the confirmation would pick a group that is not there.
  if (isChooseMode()) setRightButtonEnabled(!subgroupArray_.empty());
}

void SubgroupManagerViewController::initData() {
  isEditing_ = false;
  modifyGroupArray_.clear();
  // Section 0, row 1 is the first group, because row 0 holds the add row.
  if (isChooseMode()) selectedIndexPath_ = {0, 1};
  // A list that is already filled is used as it is; only an empty one is loaded.
  if (subgroupArray_.empty()) {
    std::weak_ptr<SubgroupManagerViewController> weak = self();
    AddressBookSDK::shared()->getFriendGroupList(
        [weak](const std::vector<IMSFriendGroup>& groups) {
          auto page = weak.lock();
          if (!page) return;
          page->subgroupArray_ = groups;
          page->tableView_->reloadData();
          // The header was built while the list was still empty and disabled the confirmation, so
          // it is set again from the loaded groups.
          if (page->isChooseMode()) page->setRightButtonEnabled(!groups.empty());
        },
        [weak](const plat::Error& error) {
          if (auto page = weak.lock()) page->showText(imsdkErrorDescription(error));
        });
  }
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  const auto center = plat::NotificationCenter::defaultCenter();
  keyboardTokens_.push_back(
      center->addObserver(plat::kKeyboardWillChangeFrameNotification, [weak](const plat::Notification& n) {
        if (auto page = weak.lock()) page->keyboardWillChange(n);
      }));
  keyboardTokens_.push_back(
      center->addObserver(plat::kKeyboardWillHideNotification, [weak](const plat::Notification&) {
        if (auto page = weak.lock()) page->keyboardWillHide();
      }));
}

// Null when there is no right item or its custom view is not a button. The const_cast is there
// only to reach navigationItem from a const method.
std::shared_ptr<plat::Button> SubgroupManagerViewController::rightButton() const {
  const auto item = const_cast<SubgroupManagerViewController*>(this)->navigationItem().rightBarButtonItem();
  return item ? std::dynamic_pointer_cast<plat::Button>(item->customView()) : nullptr;
}

void SubgroupManagerViewController::setRightButtonEnabled(bool enabled) {
  if (auto button = rightButton()) button->setEnabled(enabled);
}

// Waiting texts are passed with a delay of 0 and are hidden or replaced by the caller once the
// answer comes.
void SubgroupManagerViewController::showText(const std::string& message, double delay) {
  QYVToastHud::instance()->show(true, message, view(), delay);
}

// The group with id 0 always gets the localised default name. For the others a rename made on this
// page wins over the loaded name: group 5 loaded as "A" with a record {5, "B"} is shown as "B".
std::string SubgroupManagerViewController::shownName(const IMSFriendGroup& group) const {
  if (group.friendGroupId == 0) return text("AddressBookViewController_my_friends");
  std::string name = group.name;
  for (const auto& record : modifyGroupArray_)
    if (record.friendGroupId == group.friendGroupId) name = record.name;
  return name;
}

// Turns a table row into an index of subgroupArray_. Row 3 is group 2 outside edit mode and group
// 3 while editing. The add row gives -1 and so no index, as does a row past the end.
std::optional<std::size_t> SubgroupManagerViewController::groupIndexForRow(long row) const {
  const long index = isEditing_ ? row : row - 1;
  if (index < 0 || index >= static_cast<long>(subgroupArray_.size())) return std::nullopt;
  return static_cast<std::size_t>(index);
}

void SubgroupManagerViewController::onClickRightBarButtonItem() {
  // Choose mode leaves here, so the button never turns edit mode on in it and its rows always keep
  // the add row on top.
  if (isChooseMode()) return confirmChoice();
  view()->endEditing(true);
  // The flag flips before the header and the reload, since both read it: the add row vanishes or
  // returns and every group moves by one row. The table's own edit state follows once the rows are
  // right.
  isEditing_ = !isEditing_;
  initNavigationHeader();
  tableView_->reloadData();
  tableView_->setEditing(isEditing_, false);
}

long SubgroupManagerViewController::numberOfRows(plat::TableView&, long) {
  // Has to agree with groupIndexForRow: one extra row for adding, except while editing. Three
  // groups give four rows, or three in edit mode.
  return static_cast<long>(subgroupArray_.size()) + (isEditing_ ? 0 : 1);
}

std::optional<double> SubgroupManagerViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr SubgroupManagerViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  if (!isEditing_ && indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<AddSubgroupCell>(table.dequeueReusableCell("AddSubgroupCell"));
    if (!cell)
      cell = JWBaseTableViewCell::create<AddSubgroupCell>(plat::TableViewCell::Style::Default,
                                                          "AddSubgroupCell");
    return cell;
  }
  const auto index = groupIndexForRow(indexPath.row);
  // A row without a group gets a default-constructed one instead of a read outside the array.
  const IMSFriendGroup group = index ? subgroupArray_[*index] : IMSFriendGroup{};
  if (isChooseMode()) {
    auto cell =
        std::dynamic_pointer_cast<SelectSubGroupCell>(table.dequeueReusableCell("SelectSubGroupCell"));
    if (!cell)
      cell = JWBaseTableViewCell::create<SelectSubGroupCell>(plat::TableViewCell::Style::Default,
                                                             "SelectSubGroupCell");
    cell->subGroupName()->setText(group.friendGroupId == 0 ? text("AddressBookViewController_my_friends")
                                                           : group.name);
    // Set for each row, hidden or not, because a reused cell still carries the check state of its
    // former row.
    cell->selectedImageView()->setHidden(
        !(indexPath.row == selectedIndexPath_.row && indexPath.section == selectedIndexPath_.section));
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<SubgroupManagerCell>(table.dequeueReusableCell("SubgroupManagerCell"));
  if (!cell) {
    cell = JWBaseTableViewCell::create<SubgroupManagerCell>(plat::TableViewCell::Style::Default,
                                                            "SubgroupManagerCell");
    // The delegate makes a tap on the name open the rename alert instead of editing inline.
    cell->setDelegate(self());
  }
  // Lock, edit style and name are all set on each use, so nothing remains from the group the cell
  // showed before.
  cell->setShowLockIcon(group.friendGroupId == 0);
  cell->setEditStyle(isEditing_);
  cell->setSubgroupInfo(shownName(group));
  return cell;
}

void SubgroupManagerViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The add row works in both modes. During editing row 0 is a group, hence the check of
  // isEditing_.
  if (!isEditing_ && indexPath.row == 0) return createGroup();
  if (isChooseMode()) {
    selectedIndexPath_ = indexPath;
    // Reloads the whole table, so the check image leaves the old row as well as appearing on the
    // new one.
    tableView_->reloadData();
  }
}

// The title is a text key and is localised here, while fieldText is shown as given. The caller
// still has to set the handler and show the alert. The name limit is enforced twice: the delegate
// refuses changes that are too long, and the editing target cuts what gets past it, such as
// composed text.
std::shared_ptr<plat::AlertView> SubgroupManagerViewController::nameAlert(const std::string& title,
                                                                          const std::string& fieldText) {
  auto alert = std::make_shared<plat::AlertView>(
      text(title), text("SubgroupManagerViewController_group_name_words_limit"), text("Common_msg_Cancel"),
      std::vector<std::string>{text("Common_msg_Confirm")});
  alert->setAlertViewStyle(plat::AlertView::Style::PlainTextInput);
  const auto field = alert->textFieldAtIndex(0);
  field->setText(fieldText);
  field->setDelegate(self());
  field->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  // The field's target holds the page weakly, so an open alert does not keep the page alive.
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  field->addTarget(
      [weak](plat::Control& sender) {
        auto page = weak.lock();
        if (auto f = dynamic_cast<plat::TextField*>(&sender); page && f) page->onTextFieldEditingChanged(*f);
      },
      plat::kEditingChanged);
  return alert;
}

bool SubgroupManagerViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                           const std::string& replacement) {
  // Lengths are counted in UTF-16 units, so one emoji may take two or more.
  const std::size_t length = plat::text::utf16Length(field.text());
  // Computes the length after the change: 10 units with 3 replaced by 5 give 12, and the change
  // passes if that is within kNameLimit. The min keeps the unsigned subtraction from wrapping when
  // the range is longer than the text: with 4 units, a range of 6 and 1 new unit, it computes 4 +
  // 1 - 4 = 1.
  return length + plat::text::utf16Length(replacement) - std::min(range.length, length) <= kNameLimit;
}

void SubgroupManagerViewController::onTextFieldEditingChanged(plat::TextField& field) {
  // Text still being composed may run over; it is cut once composing ends.
  if (field.markedTextRange()) return;
  if (plat::text::utf16Length(field.text()) > kNameLimit)
    field.setText(plat::text::substring(field.text(), 0, kNameLimit));
}

void SubgroupManagerViewController::createGroup() {
  auto alert = nameAlert("AddSubgroupCell_TitleBar_Name", "");
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  alert->setHandler([weak](plat::AlertView& shown, long index) {
    auto page = weak.lock();
    // Cancel ends here, before the name is looked at.
    if (!page || index == shown.cancelButtonIndex()) return;
    // Trimmed first, so a name made only of spaces counts as empty and nothing is sent.
    const std::string name = plat::text::trimWhitespaceAndNewlines(shown.textFieldAtIndex(0)->text());
    if (name.empty()) return page->showText(text("SubGroupNameCannotBeEmpty"));
    page->showText(text("SubGroupIsCreatingPleaseWaiting"), 0);
    AddressBookSDK::shared()->createFriendGroup(
        name,
        [weak](const IMSFriendGroup& group) {
          auto page = weak.lock();
          if (!page) return;
          QYVToastHud::instance()->hide(true, page->view());
          // The new group goes to the end of the local list, without loading the list again.
          page->subgroupArray_.push_back(group);
          page->tableView_->reloadData();
          // The first group makes a choice possible. If the list was empty, the new group lands in
          // row 1, which initData has already marked as selected.
          if (page->isChooseMode()) page->setRightButtonEnabled(true);
        },
        [weak](const plat::Error& error) {
          auto page = weak.lock();
          if (!page) return;
          // Small old screens keep the error longer.
          const auto facts = plat::Device::current();
          // atof reads the leading number only: "9.3.1" gives 9.3, and text without a number gives
          // 0 and so the short delay. A screen 480 high on 9.3.1 keeps the error for 4 seconds, on
          // 7.1 for 1.5.
          const bool small =
              plat::Screen::main().bounds().height() <= 480 && std::atof(facts.systemVersion.c_str()) >= 8.0;
          page->showText(imsdkErrorDescription(error), small ? 4.0 : 1.5);
        });
  });
  alert->show();
}

void SubgroupManagerViewController::subgroupManagerCell(SubgroupManagerCell& cell) {
  // The cell does not know its group, so the group is found through the cell's present place in
  // the table; a cell that is no longer shown has no path.
  const auto path = tableView_->indexPathForCell(cell);
  if (!path || path->row == 0) return;
  const auto index = groupIndexForRow(path->row);
  if (!index) return;
  // The id is passed on, not the index, because the list can change while the alert is open.
  renameGroup(subgroupArray_[*index].friendGroupId);
}

void SubgroupManagerViewController::renameGroup(std::uint32_t groupId) {
  const auto found = std::find_if(subgroupArray_.begin(), subgroupArray_.end(),
                                  [&](const IMSFriendGroup& g) { return g.friendGroupId == groupId; });
  if (found == subgroupArray_.end()) return;
  auto alert = nameAlert("ModifySubgroupCell_TitleBar_Name", found->name);
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  alert->setHandler([weak, groupId](plat::AlertView& shown, long index) {
    auto page = weak.lock();
    if (!page || index == shown.cancelButtonIndex()) return;
    const std::string name = plat::text::trimWhitespaceAndNewlines(shown.textFieldAtIndex(0)->text());
    if (name.empty()) return page->showText(text("SubGroupNameCannotBeEmpty"));
    // The group confirmed here, whatever moved in the list since.
    const auto group = std::find_if(page->subgroupArray_.begin(), page->subgroupArray_.end(),
                                    [&](const IMSFriendGroup& g) { return g.friendGroupId == groupId; });
    if (group == page->subgroupArray_.end()) return;
    page->showText(text("SubGroupIsCreatingPleaseWaiting"), 0);
    AddressBookSDK::shared()->setFriendGroupName(
        *group, name,
        [weak, groupId](const std::string& newName) {
          auto page = weak.lock();
          if (!page) return;
          QYVToastHud::instance()->hide(true, page->view());
          // A second rename of the same group updates its record, so there is at most one record
          // per group and shownName has no choice to make.
          auto record =
              std::find_if(page->modifyGroupArray_.begin(), page->modifyGroupArray_.end(),
                           [&](const SubgroupOperationInfo& r) { return r.friendGroupId == groupId; });
          if (record != page->modifyGroupArray_.end())
            record->name = newName;
          else
            page->modifyGroupArray_.push_back({groupId, newName, 1});
        },
        [weak](const plat::Error& error) {
          if (auto page = weak.lock()) page->showText(imsdkErrorDescription(error));
        });
  });
  alert->show();
}

// Rows can be edited in edit mode only.
bool SubgroupManagerViewController::canEditRow(plat::TableView&, plat::IndexPath) {
  return isEditing_;
}

plat::TableViewCell::EditingStyle SubgroupManagerViewController::editingStyleForRow(
    plat::TableView&, plat::IndexPath indexPath) {
  const auto index = groupIndexForRow(indexPath.row);
  // The default group, id 0, offers no delete control, and neither does a row without a group.
  if (!isEditing_ || !index || subgroupArray_[*index].friendGroupId == 0)
    return plat::TableViewCell::EditingStyle::None;
  return plat::TableViewCell::EditingStyle::Delete;
}

std::string SubgroupManagerViewController::titleForDeleteConfirmation(plat::TableView&, plat::IndexPath) {
  return text("RecentCell_btn_Title_Delete");
}

void SubgroupManagerViewController::commitEditingStyle(plat::TableView&,
                                                       plat::TableViewCell::EditingStyle style,
                                                       plat::IndexPath indexPath) {
  // The conditions are checked again before anything is sent: only a delete, only an existing
  // group, and never the one with id 0.
  if (style != plat::TableViewCell::EditingStyle::Delete) return;
  const auto index = groupIndexForRow(indexPath.row);
  if (!index) return;
  const auto& group = subgroupArray_[*index];
  if (group.friendGroupId == 0) return;
  // A group that still has friends is not deleted; the user gets an alert and no request goes out.
  if (group.friendAmount != 0) {
    auto alert = std::make_shared<plat::AlertView>(
        text("SubgroupManagerViewController_delete_group"),
        text("SubgroupManagerViewController_the_group_friend_exist"), text("Common_msg_Confirm"));
    alert->setTag(kDeleteRefusedAlertTag);
    alert->show();
    return;
  }
  deleteGroup(group.friendGroupId);
}

// The row stays until the SDK confirms. An error leaves the list as it was and replaces the
// waiting text.
void SubgroupManagerViewController::deleteGroup(std::uint32_t groupId) {
  showText(text("SubgroupManagerViewController_being_delete_waiting"), 0);
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  AddressBookSDK::shared()->deleteFriendGroup(
      groupId,
      [weak, groupId] {
        auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->hide(true, page->view());
        // Found again by id: other deletes may have moved it since.
        auto& groups = page->subgroupArray_;
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const IMSFriendGroup& g) { return g.friendGroupId == groupId; });
        // Already gone from the list: there is no row to remove, so the table is just brought back
        // in step.
        if (found == groups.end()) return page->tableView_->reloadData();
        // Uses the edit mode at the time of the answer, which may differ from that of the request:
        // index 2 is row 3 outside edit mode and row 2 in it. The row is worked out before the
        // erase, which invalidates the iterator.
        const long row = static_cast<long>(found - groups.begin()) + (page->isEditing_ ? 0 : 1);
        // The group leaves the array before the row leaves the table, so that numberOfRows already
        // gives the new count when the table asks.
        groups.erase(found);
        page->tableView_->deleteRows({{0, row}});
      },
      [weak](const plat::Error& error) {
        if (auto page = weak.lock()) page->showText(imsdkErrorDescription(error));
      });
}

// Sends the friend request for the chosen group in steps: read the other user on a worker, fetch
// the organisation policy, ask for a note if the policy needs one, then send. The page can go away
// between any two steps, so each locks the weak reference again.
void SubgroupManagerViewController::confirmChoice() {
  // Takes off the add row: row 1 is group 0. The range check covers an empty list and a selection
  // on the add row.
  const long chosen = selectedIndexPath_.row - 1;
  if (chosen < 0 || chosen >= static_cast<long>(subgroupArray_.size())) return;
  const std::uint32_t groupId = subgroupArray_[static_cast<std::size_t>(chosen)].friendGroupId;
  view()->endEditing(true);
  // Blocks a second tap while the request is on its way. Each way the steps can end, be it an
  // error, a cancelled note or the final answer, has to switch the button on again, or the page
  // can no longer confirm.
  setRightButtonEnabled(false);
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  // The uri is copied here, so the worker needs nothing from the page, which belongs to the main
  // thread.
  const std::string uri = friendUri_;
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, uri, groupId] {
    const auto sdk = AddressBookSDK::shared();
    plat::Error error;
    const auto user = sdk->userInfoSync(zxu_unsignedLongLongValue(uri), true, &error);
    // Only a missing user together with a filled error counts as a failure. A missing user without
    // an error goes on, with 0 as the other side's organisation.
    const bool failed = !user && !error.domain.empty();
    // Both organisations are read here, off the main thread: either may ask the server.
    const std::uint64_t theirs = user ? user->orgId : 0;
    // After a failure the second lookup is skipped, as its result would not be used. No
    // organisation of one's own also becomes 0.
    const std::uint64_t mine = failed ? 0 : sdk->currentOrganizationId().value_or(0);
    // Back to the main queue before the page or the toast is touched.
    plat::DispatchQueue::main()->async([weak, uri, groupId, failed, error, theirs, mine] {
      auto page = weak.lock();
      if (!page) return;
      if (failed) {
        page->setRightButtonEnabled(true);
        return page->showText(imsdkErrorDescription(error));
      }
      AddressBookSDK::shared()->getOrgPolicy(
          [weak, uri, groupId, theirs, mine](const std::vector<IMSOrgPolicy>& policies) {
            std::vector<IMSOrgPolicy> answer = policies;
            // The answer may come on the calling thread: handled on the main queue.
            plat::DispatchQueue::main()->async([weak, uri, groupId, theirs, mine, answer] {
              auto page = weak.lock();
              if (!page) return;
              // The policy and both organisations decide together whether the user must write a
              // note first.
              const bool withNote = IMFriendRequestPrompt::needsNote(mine, theirs, answer);
              if (!withNote) {
                page->showText(text("AddFriendMainViewController_alert_Title_waiting"), 0);
                // Sent at once with an empty note. The false is used later to pick the text shown
                // after sending.
                return page->addFriendWithFriendRequest(IMSFriendRequest{groupId, uri, ""}, false);
              }
              // The waiting toast goes before the alert opens; the handler shows a new one once
              // the user confirms.
              QYVToastHud::instance()->hide(true, page->view());
              auto alert = IMFriendRequestPrompt::makeNoteAlert();
              alert->setHandler([weak, uri, groupId](plat::AlertView& shown, long index) {
                auto page = weak.lock();
                if (!page) return;
                // Cancelling sends nothing and lets the user confirm again, perhaps with another
                // group.
                if (index == shown.cancelButtonIndex()) return page->setRightButtonEnabled(true);
                page->showText(text("AddFriendMainViewController_alert_Title_waiting"), 0);
                page->addFriendWithFriendRequest(
                    IMSFriendRequest{groupId, uri, shown.textFieldAtIndex(0)->text()}, true);
              });
              alert->show();
            });
          },
          [weak](const plat::Error& policyError) {
            auto page = weak.lock();
            if (!page) return;
            page->setRightButtonEnabled(true);
            page->showText(imsdkErrorDescription(policyError));
          });
    });
  });
}

// Sends the request and reports the result. An empty optional does nothing at all, so it does not
// switch the right button on again either.
void SubgroupManagerViewController::addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request,
                                                               bool isNeedApprove) {
  if (!request) return;
  std::weak_ptr<SubgroupManagerViewController> weak = self();
  AddressBookSDK::shared()->addFriend(
      *request,
      [weak, isNeedApprove] {
        auto page = weak.lock();
        if (!page) return;
        page->setRightButtonEnabled(true);
        page->showText(text(IMFriendRequestPrompt::sentTextKey(isNeedApprove)), 2);
        // Waits as long as the success text is shown, 2 seconds, and then closes the page if it is
        // still on the stack. The weak reference is locked again because the user may have left in
        // the meantime.
        plat::DispatchQueue::main()->after(seconds(2), [weak] {
          if (auto p = weak.lock()) qyv_closeViewControllerIfOnStack(*p, true);
        });
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        page->setRightButtonEnabled(true);
        page->showText(imsdkErrorDescription(error));
      });
}

// Shortens the list so that it ends above the keyboard, keeping its origin. With an app height of
// 647 and a keyboard of 216 the new height is 647 - 216 - 65 = 366.
void SubgroupManagerViewController::keyboardWillChange(const plat::Notification& notification) {
  const plat::Rect end = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  const plat::Rect frame = tableView_->frame();
  tableView_->setFrame(
      {frame.origin, {plat::Screen::main().bounds().width(), kUIScreen_AppHeight - end.height() - 65}});
}

// Sets the height from a constant; the frame from before the keyboard came is not remembered. The
// origin stays as it is.
void SubgroupManagerViewController::keyboardWillHide() {
  const plat::Rect frame = tableView_->frame();
  tableView_->setFrame({frame.origin, {plat::Screen::main().bounds().width(), kUIScreen_AppContentHeight}});
}
