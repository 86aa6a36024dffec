/*
 * Shows the groups a search has already found and fetches more of them as the user pulls up. The
 * opener must fill the public fields before the view loads, because viewDidLoad takes the first
 * page as present and starts paging behind it. Both the first results and later pages end up in
 * arrResult, which the table callbacks read by row. A tapped row leads through an action sheet to
 * the membership check, then to the permission switch, and from there to a request, a note alert
 * or a refusal. Answers reach the page through weak pointers, so one that comes after the page is
 * gone changes nothing.
 */
#include "im/ui/groups/search/SearchGroupResultViewController.h"

#include "foundation/ZXULog.h"
#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/SearchGroupResultTableViewCell.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/Text.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

// tableView() hands out shared ownership, so the table can outlive the page; it must then no
// longer call the page as data source or delegate. The table is null when viewDidLoad never ran.
SearchGroupResultViewController::~SearchGroupResultViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// Needs the page to be owned by a shared_ptr already, so it can't be used in the constructor or
// destructor. The cast is there because shared_from_this gives the base type.
std::weak_ptr<SearchGroupResultViewController> SearchGroupResultViewController::weakSelf() {
  return std::static_pointer_cast<SearchGroupResultViewController>(plat::ViewController::shared_from_this());
}

void SearchGroupResultViewController::hint(const std::string& text) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, text, view());
}

void SearchGroupResultViewController::loadView() {
  auto root = std::make_shared<plat::View>(kUIScreen_ApplicationFrame);
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  setView(root);
}

void SearchGroupResultViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<SearchGroupResultViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<SearchGroupResultViewController> weak = self;
  // The opener's arrResult stands for offsets 0 to 19, so the first fetch asks from 20, the next
  // ones from 40 and 60.
  start_ = kPageSize;
  size_ = kPageSize;
  core_setTitleWithText(
      *this, plat::Value::dictionary({{"text", T("SearchGroupResultViewController_search_result")}}));
  core_setLeftBarButtonItem(*this, plat::Value());

  const auto root = view();
  tableView_ = std::make_shared<plat::TableView>(root->bounds(), plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  root->addSubview(tableView_);
  // The page owns the table the control is attached to, so a strong capture here could keep the
  // page alive through its own table.
  const auto control = QYV_addPullToLoadMoreWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadMoreData();
  });
  if (control)
    control->draggedProgressHandler = [](double progress) { ZXU_LOG_DEBUG("progress:{:f}", progress); };
  // Has to follow the adding of the control: setLoadMoreFlag looks the control up on the table and
  // does nothing if there is none.
  setLoadMoreFlag(isMoreData);
  setupEmptyView();
}

void SearchGroupResultViewController::viewWillLayoutSubviews() {
  // The list starts below the navigation bar, as the platform does for a page's full-screen list.
  if (tableView_) qyv_adjustScrollViewInsetsBelowNavigationBar(*this, *tableView_);
}

// Needs tableView_ to exist. The view lies behind the rows and is as tall as the page less the top
// bar; numberOfRows decides whether it can be seen.
void SearchGroupResultViewController::setupEmptyView() {
  const NoResultViewModel model("general_not_icon_public", T("SearchGroupResultViewController_Empty_List"),
                                "", "");
  const auto size = view()->bounds().size;
  emptyView_ = NoResultView::create({{0, 0}, {size.width, size.height - kUIScreen_TopBarHeight}}, &model);
  tableView_->addSubview(emptyView_);
  tableView_->sendSubviewToBack(emptyView_);
}

// The content view's flag runs the other way round from hasMore: true becomes 0 and false becomes
// 1. With no table, control or matching content view the call has no effect.
void SearchGroupResultViewController::setLoadMoreFlag(bool hasMore) {
  const auto control = tableView_ ? PullToRefresh::loadMoreControl(*tableView_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  if (content) content->setLoadMoreFlag(hasMore ? 0 : 1);
}

// Each way out with the page still alive ends the control's loading state, otherwise it would go
// on showing a load. The offset moves on success only, so after a failure the next pull asks for
// the same page again.
void SearchGroupResultViewController::loadMoreData() {
  if (!CommonMethods::isNetworkAvaible(true)) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  const auto weak = weakSelf();
  GroupsSDK::shared()->searchGroup(
      strKeyWord, static_cast<int>(groupSearchType), start_, size_,
      [weak](const plat::Value& items, bool more) {
        const auto page = weak.lock();
        if (!page) return;
        // Advances by the size asked for, not by the number received: an answer of 17 groups still
        // takes start_ from 20 to 40.
        page->start_ += page->size_;
        page->setLoadMoreFlag(more);
        QYV_endLoadMore(*page->tableView_);
        const auto groups = GroupListItem::listFromJSON(items);
        page->arrResult.insert(page->arrResult.end(), groups.begin(), groups.end());
        page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        QYV_endLoadMore(*page->tableView_);
        page->hint(imsdkErrorDescription(error));
      });
}

// The callback writes to a local by reference, so this works only while getGroup answers before it
// returns. A failed lookup leaves member false and counts as not belonging.
bool SearchGroupResultViewController::checkInMyGroupList(const GroupListItem& group) {
  // The group facade answers from the local group list before it returns.
  bool member = false;
  GroupsSDK::shared()->getGroup(
      group.gid, [&member](const IMSGroup&) { member = true; }, [](const plat::Error&) {});
  return member;
}

// Permission 1 sends the request at once with an empty note, 2 asks for a note first, and 3
// refuses here without sending anything. Other values do nothing.
void SearchGroupResultViewController::checkGroupJoinPerm(const GroupListItem& group) {
  switch (group.joinPerm) {
    case 1:
      joinGroup(group, "");
      break;
    case 2:
      joinGroupWithAlert(group);
      break;
    case 3:
      hint(T("AddressBookViewController_join_group_refuse"));
      break;
    default:
      break;
  }
}

void SearchGroupResultViewController::joinGroupWithAlert(const GroupListItem& group) {
  auto alert = std::make_shared<plat::AlertView>(T("SearchGroupResultViewController_apply_for_join_group"),
                                                 T("SearchGroupResultViewController_input_remark_message"),
                                                 T("Common_msg_Cancel"),
                                                 std::vector<std::string>{T("Common_msg_Confirm")});
  alert->setAlertViewStyle(plat::AlertView::Style::PlainTextInput);
  const auto field = alert->textFieldAtIndex(0);
  const auto self =
      std::static_pointer_cast<SearchGroupResultViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<SearchGroupResultViewController> weak = self;
  // The note's length is held in two places: the delegate call judges an edit before it happens,
  // and the editing-changed target trims what got in through input method composition.
  if (field) {
    field->setDelegate(self);
    field->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
    field->setPlaceholder(T("SearchGroupResultViewController_request_for_join_group"));
    field->setKeyboardType(plat::KeyboardType::Default);
    field->addTarget(
        [weak](plat::Control& sender) {
          const auto page = weak.lock();
          if (auto* edited = dynamic_cast<plat::TextField*>(&sender); page && edited)
            page->onTextFieldEditingChanged(*edited);
        },
        plat::kEditingChanged);
  }
  // The group is captured by value, since the alert stays open after the caller's reference may
  // have ended. The page is weak because it owns the alert through noteAlert_, and a strong
  // capture would close a cycle.
  alert->setHandler([weak, group](plat::AlertView& shown, long index) {
    const auto page = weak.lock();
    if (!page) return;
    // Done before the cancel check, so either button clears the open alert.
    page->noteAlert_.reset();
    if (index == shown.cancelButtonIndex()) return;
    const auto note = shown.textFieldAtIndex(0);
    // The applying hint stays until the answer's hint replaces it.
    QYVToastHud::instance()->show(true, T("SearchGroupResultViewController_apply_for_join"), page->view(),
                                  -1);
    page->joinGroup(group, note ? note->text() : "");
  });
  noteAlert_ = alert;
  alert->show();
}

// Works out the length after the edit, in UTF-16 units, and allows it below 256. With 250 units in
// the field, pasting 10 over 5 selected gives 255 and passes; over 4 selected it gives 256 and is
// refused. The min keeps the removed part within the current length, so the unsigned subtraction
// can't wrap.
bool SearchGroupResultViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                             const std::string& replacement) {
  const std::size_t current = plat::text::utf16Length(field.text());
  const std::size_t inserted = plat::text::utf16Length(replacement);
  return current + inserted - std::min(range.length, current) < kNoteLimit;
}

void SearchGroupResultViewController::onTextFieldEditingChanged(plat::TextField& field) {
  // Marked text is still being composed by the input method, and replacing the field's text now
  // would break the composition. The check is made again on the next change after it is committed.
  if (field.markedTextRange()) return;
  if (plat::text::utf16Length(field.text()) >= kNoteLimit)
    field.setText(EditInfoViewController::cutToLimit(field.text(), kNoteLimit - 1));
}

// The set's insert fails for a gid that is already in it, which ends the call. Both callbacks must
// erase the gid, or the group could not be asked for again while this page lives.
void SearchGroupResultViewController::joinGroup(const GroupListItem& group, const std::string& message) {
  // One request a group while one is out: a row's second tap asks nothing more.
  if (!joining_.insert(group.gid).second) return;
  const auto weak = weakSelf();
  const std::uint64_t gid = group.gid;
  GroupsSDK::shared()->joinGroup(
      group.gid, message,
      [weak, gid](std::uint64_t result) {
        const auto page = weak.lock();
        if (!page) return;
        page->joining_.erase(gid);
        // Results 1, 2 and 3 mean joined, waiting for review and refused; for another value hint
        // gets an empty text.
        const char* key = result == 1   ? "SearchGroupResultViewController_join_group_success"
                          : result == 2 ? "AddressBookViewController_wait_for_review"
                          : result == 3 ? "AddressBookViewController_join_group_refuse"
                                        : nullptr;
        page->hint(key ? T(key) : "");
      },
      [weak, gid](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->joining_.erase(gid);
        page->hint(imsdkErrorDescription(error));
      });
}

void SearchGroupResultViewController::lookOverGroupInfo(const GroupListItem& group) {
  qyv_pushViewController(*this, GroupDetailInfoViewController::initWithGroupListItem(group), true, nullptr);
}

void SearchGroupResultViewController::userfaceDidClickWithIndexPath(plat::IndexPath indexPath) {
  // A negative row turns into a huge unsigned number, so the one comparison rejects it as well as
  // a row past the end.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= arrResult.size()) return;
  // Selecting without animation and deselecting with it makes the row flash briefly, as if the row
  // itself had been tapped.
  tableView_->selectRow(indexPath, false, plat::TableView::ScrollPosition::None);
  tableView_->deselectRow(indexPath, true);
  lookOverGroupInfo(arrResult[row]);
}

long SearchGroupResultViewController::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

// Also switches the empty view, so a reloadData after a change to arrResult is enough to keep the
// two in step. emptyView_ is still null if the table asks before setupEmptyView has run.
long SearchGroupResultViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  if (emptyView_) emptyView_->setAlpha(arrResult.empty() ? 1 : 0);
  return static_cast<long>(arrResult.size());
}

plat::TableViewCellPtr SearchGroupResultViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<SearchGroupResultTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = AddFriendBaseTableViewCell::create<SearchGroupResultTableViewCell>(
        plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < arrResult.size()) cell->setGroupListItem(arrResult[row]);
  // Set on reused cells too: the index path must be that of the new row, because
  // userfaceDidClickWithIndexPath finds the group by it.
  cell->setDelegate(
      std::static_pointer_cast<SearchGroupResultViewController>(plat::ViewController::shared_from_this()));
  cell->setIndexPath(indexPath);
  return cell;
}

std::optional<double> SearchGroupResultViewController::heightForRow(plat::TableView& /*table*/,
                                                                    plat::IndexPath /*indexPath*/) {
  return kRowHeight;
}

void SearchGroupResultViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= arrResult.size()) return;
  // A copy, because a page arriving while the sheet is open can make arrResult reallocate and
  // would leave a reference dangling.
  const GroupListItem group = arrResult[row];
  sheet_ = std::make_shared<plat::ActionSheet>(
      "", T("Common_msg_Cancel"), "",
      std::vector<std::string>{T("SearchGroupResultViewController_apply_for_join_group"),
                               T("GroupChatManageViewController_look_group_information")});
  const auto weak = weakSelf();
  sheet_->setHandler([weak, group](plat::AlertView& sheet, long index) {
    const auto page = weak.lock();
    if (!page) return;
    // The choices are counted from the first button that isn't Cancel, in the order of the vector
    // above: first applies, first + 1 shows the information. Cancel matches neither branch.
    const long first = sheet.firstOtherButtonIndex();
    if (index == first) {
      ZXU_LOG_DEBUG("申请加入群");
      // Membership is checked before the permission, so a member gets the hint whatever joinPerm
      // says.
      if (page->checkInMyGroupList(group))
        page->hint(T("SearchGroupResultViewController_you_are_already_in_group"));
      else
        page->checkGroupJoinPerm(group);
    } else if (index == first + 1) {
      ZXU_LOG_DEBUG("查看群资料");
      page->lookOverGroupInfo(group);
    }
  });
  sheet_->showInView(view());
}
