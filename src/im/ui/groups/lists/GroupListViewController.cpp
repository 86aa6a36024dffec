/*
 * Lists the user's groups in indexed sections, searches them locally and lets the user choose a
 * policy for group invitations. List data comes in through refreshGroupList(), which pulls, system
 * messages, notifications and the retry button call; it replaces dataArray_ and sectionTitleArray_
 * together on the main queue. The page is data source and delegate of two tables, and
 * isSearchTable() tells the main list from the results in searchGroupArray_. A search filters a
 * copy of the loaded groups on a work queue. Taps go to the page's delegate if it claims them and
 * are otherwise handled here.
 */
#include "im/ui/groups/lists/GroupListViewController.h"

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupListCell.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/groups/SearchLocalGroupCellHandler.h"
#include "im/ui/groups/lists/GroupLocalSearch.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/IndexCollation.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// The notification's name and the code inside its payload are the same number in two forms.
// handleNotify() checks the second, so the two must be changed together.
constexpr const char* kGroupDetailChanged = "2634";  // UI_NOTIFY_GROUP_DETAIL_CHANGED
constexpr std::uint32_t kGroupDetailChangedCode = 2634;
constexpr const char* kGroupIconChanged = "4500";  // GROUP_ICON_CHANGED_NOTIFICATION
constexpr const char* kSearchImage = "general_not_icon_seach";
// While the bar is edited the list moves up over the hidden segment control and grows by as
// much. The stand-in keeps the navigation bar during a search, so the move is by this distance
// from where the list rests rather than to fixed tops of 20 and 44.
constexpr double kSearchLift = 24;

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

std::shared_ptr<GroupListViewController> GroupListViewController::initWithFrame(plat::Rect frame) {
  auto page = std::make_shared<GroupListViewController>();
  page->view()->setFrame(frame);
  return page;
}

// The table exists only if viewDidLoad() has run, hence the check. Once detached, a table that
// outlives the page has nothing left to call.
GroupListViewController::~GroupListViewController() {
  if (tableViewGroup_) {
    tableViewGroup_->setDataSource({});
    tableViewGroup_->setDelegate({});
  }
  // Observers were registered with a plat::ViewController pointer as owner, so the same base
  // pointer is passed here; the address of a derived object can differ from that of its base.
  // shared_from_this() no longer works in a destructor.
  plat::NotificationCenter::defaultCenter()->removeObserver(static_cast<plat::ViewController*>(this));
}

const plat::SelectorTable& GroupListViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    // Must match the action string of the right bar button in viewDidLoad().
    t.add("onGroupMessageConfig", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<GroupListViewController&>(self).onGroupMessageConfig();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Needs a shared_ptr owner, as initWithFrame() provides. Callbacks that can outlast the page
// capture this and lock it when they run.
std::weak_ptr<GroupListViewController> GroupListViewController::weakSelf() {
  return std::static_pointer_cast<GroupListViewController>(plat::ViewController::shared_from_this());
}

// Gives 0 when there is no current user. onMessageReceived() looks for this id among a message's
// uris.
std::uint64_t GroupListViewController::currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

void GroupListViewController::toast(const std::string& text) {
  if (isViewLoaded()) QYVToastHud::instance()->show(true, text, view());
}

// Builds the root view, the table, the search bar and the empty view. reloadTable() tests only for
// the table before it uses the search bar and the empty view, so all three must be in place when
// this method ends.
void GroupListViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<GroupListViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<GroupListViewController> weak = self;
  const auto center = plat::NotificationCenter::defaultCenter();
  // Both registrations use this base-class pointer as owner, which is what the destructor passes
  // to remove them.
  const std::shared_ptr<plat::ViewController> owner = self;
  center->addObserver(owner, kGroupDetailChanged, [weak](const plat::Notification& n) {
    if (const auto page = weak.lock()) page->handleNotify(n);
  });
  center->addObserver(owner, kGroupIconChanged, [weak](const plat::Notification& n) {
    if (const auto page = weak.lock()) page->onGroupIconChanged(n);
  });

  auto root = std::make_shared<plat::View>(kUIScreen_ApplicationFrame);
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  setView(root);

  GroupsSDK::shared()->addObserver(self);
  // Starts before the table exists. The answer is applied in a later main-queue block, by which
  // time this method has run to its end.
  refreshGroupList();

  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary({{"text", T("AddrBookView_header_lb_Title_Group")}})}}));
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "bt_header_setting_menu_normal.png"},
                                      {"foreground_highlighted_image", "bt_header_setting_menu_normal.png"},
                                      {"action", "onGroupMessageConfig"}}));

  tableViewGroup_ = std::make_shared<plat::TableView>(root->bounds(), plat::TableView::Style::Plain);
  tableViewGroup_->setDataSource(self);
  tableViewGroup_->setDelegate(self);
  tableViewGroup_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableViewGroup_->setTableFooterView(std::make_shared<plat::View>());
  tableViewGroup_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableViewGroup_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  root->addSubview(tableViewGroup_);
  QYV_addPullToRefreshWithActionHandler(*tableViewGroup_, [weak](QYVRefreshControl&) {
    const auto page = weak.lock();
    if (!page) return;
    // The spinner ends at once and does not wait for the answer; the rows change when
    // refreshGroupList() delivers.
    QYV_endRefreshing(*page->tableViewGroup_);
    page->refreshGroupList();
  });

  const double width = tableViewGroup_->frame().width();
  searchGroupBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {width, 44}});
  searchGroupBar_->setDelegate(self);
  searchGroupBar_->setTranslucent(false);
  searchGroupBar_->setPlaceholder(T("RecentListView_search_Placeholder"));
  searchBarContainer_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 44}});
  searchBarContainer_->setBackgroundColor(plat::Color::clearColor());
  // The bar sits in a container that becomes the table header. sectionForSectionIndexTitle()
  // scrolls to the container's frame, which is in the table's coordinates, while the bar's own
  // frame is relative to the container.
  searchBarContainer_->addSubview(searchGroupBar_);
  tableViewGroup_->setTableHeaderView(searchBarContainer_);

  const NoResultViewModel model("general_not_icon_public", T("GroupListViewController_Empty_List"), "", "");
  const auto size = root->frame().size;
  emptyView_ = NoResultView::create({{0, 0}, {size.width, size.height - kUIScreen_TopBarHeight}}, &model);
  emptyView_->delegate = self;
  // Invisible until reloadTable() finds no groups or a load fails. As a subview of the table sent
  // to the back, it lies behind the rows.
  emptyView_->setAlpha(0);
  tableViewGroup_->addSubview(emptyView_);
  tableViewGroup_->sendSubviewToBack(emptyView_);

  tableViewGroup_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
}

void GroupListViewController::viewWillAppear(bool /*animated*/) {
  // When the page appears again with a search still open, the search is closed without animation,
  // so the full list shows.
  if (searchController_ && searchController_->isActive()) searchController_->setActive(false, false);
  IMTrackEventManager::beginLogPageView(kPageName);
}

void GroupListViewController::viewDidAppear(bool /*animated*/) {
  // showActionSheet() reads this flag. It is set once the page has appeared and cleared as soon as
  // the page starts to leave.
  isCurrentViewShow_ = true;
}

void GroupListViewController::viewWillDisappear(bool /*animated*/) {
  isCurrentViewShow_ = false;
  IMTrackEventManager::endLogPageView(kPageName);
}

// --- loading ---

void GroupListViewController::refreshGroupList() {
  // Stays set until an answer is applied or a search begins. The request itself is made on the
  // work queue.
  isLoading_ = true;
  // workQueue_, when set, takes the place of the shared low-priority queue.
  const auto queue =
      workQueue_ ? workQueue_ : plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low);
  queue->async([weak = weakSelf()] {
    GroupsSDK::shared()->getGroupList(
        [weak](const std::vector<IMSGroup>& groups) {
          // Groups are split into sections by nameFullSequencer, with the section titles in a
          // parallel array. This happens before the hop to the main queue, which then only has to
          // swap in finished arrays.
          auto sorted = indexCollation<IMSGroup>(
              groups, [](const IMSGroup& g) -> std::optional<std::string> { return g.nameFullSequencer; });
          // The lambda is mutable so that the sorted arrays can be moved out of it; in a const
          // lambda std::move would fall back to copying.
          plat::DispatchQueue::main()->async([weak, sorted = std::move(sorted)]() mutable {
            const auto page = weak.lock();
            if (!page) return;
            // Both arrays change in one main-queue block, followed by a reload: section n of the
            // first must match title n of the second whenever the table asks.
            page->dataArray_ = std::move(sorted.dateArray);
            page->sectionTitleArray_ = std::move(sorted.indexArray);
            page->isLoading_ = false;
            page->reloadTable();
          });
        },
        [weak](const plat::Error& error) {
          plat::DispatchQueue::main()->async([weak, error] {
            const auto page = weak.lock();
            if (!page) return;
            // A failure keeps the groups already in dataArray_.
            page->isLoading_ = false;
            page->toast(imsdkErrorDescription(error));
            // The toast has a second to itself before the empty view appears. The page is locked
            // again because it can be gone by then.
            plat::DispatchQueue::main()->after(std::chrono::seconds(1), [weak] {
              if (const auto later = weak.lock()) later->emptyView_->setAlpha(1);
            });
          });
        });
  });
}

// While the search bar holds text, both tables are reloaded and the empty view is left as it is;
// otherwise its alpha follows dataArray_. The search is not run again here, so searchGroupArray_
// keeps what the last search found.
void GroupListViewController::reloadTable() {
  if (!tableViewGroup_) return;
  if (!searchGroupBar_->text().empty()) {
    if (searchController_) searchController_->searchResultsTableView()->reloadData();
    tableViewGroup_->reloadData();
    return;
  }
  tableViewGroup_->reloadData();
  emptyView_->setAlpha(dataArray_.empty() ? 1 : 0);
}

// --- the tables ---

bool GroupListViewController::isSearchTable(const plat::TableView& table) const {
  // Compares addresses, since the table passes itself to each data source call. Without a search
  // controller the answer is false and the call is treated as one for the main list.
  return searchController_ && searchController_->searchResultsTableView().get() == &table;
}

long GroupListViewController::numberOfSections(plat::TableView& table) {
  // Search results form one flat section, whatever sections their groups have in the main list.
  return isSearchTable(table) ? 1 : static_cast<long>(dataArray_.size());
}

long GroupListViewController::numberOfRows(plat::TableView& table, long section) {
  if (isSearchTable(table)) return static_cast<long>(searchGroupArray_.size());
  if (section < 0 || section >= static_cast<long>(dataArray_.size())) return 0;
  return static_cast<long>(dataArray_[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> GroupListViewController::titleForHeader(plat::TableView& table, long section) {
  // Search results and sections without a title get no header at all, which nullopt expresses and
  // an empty string would not.
  if (isSearchTable(table) || section < 0 || section >= static_cast<long>(sectionTitleArray_.size()))
    return std::nullopt;
  return sectionTitleArray_[static_cast<std::size_t>(section)];
}

// The index strip starts with the search symbol, which is not a section, so each title stands one
// place after its section number. sectionForSectionIndexTitle() undoes this shift. With no groups
// loaded the strip is left out.
std::vector<std::string> GroupListViewController::sectionIndexTitles(plat::TableView& table) {
  if (isSearchTable(table) || dataArray_.empty()) return {};
  std::vector<std::string> titles = {plat::TableView::kIndexSearch};
  titles.insert(titles.end(), sectionTitleArray_.begin(), sectionTitleArray_.end());
  return titles;
}

// With the strip showing the search symbol, A and B, a touch on B gives index 2 and so section 1.
// Index 0 scrolls to the search bar instead and answers -1, since no section belongs to it.
long GroupListViewController::sectionForSectionIndexTitle(plat::TableView& table,
                                                          const std::string& /*title*/, long index) {
  if (index == 0) {
    table.scrollRectToVisible(searchBarContainer_->frame(), false);
    return -1;
  }
  return index - 1;
}

// Main rows have a fixed height. Search rows are measured by the handler that also builds their
// cells, and kRowHeight stands in when the row or the handler is missing.
std::optional<double> GroupListViewController::heightForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  if (!isSearchTable(table)) return kRowHeight;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= searchGroupArray_.size() || !searchCellHandler_) return kRowHeight;
  return searchCellHandler_->heightForRowAtIndexPath(table, indexPath,
                                                     IMSGroupData::value(searchGroupArray_[row]));
}

plat::TableViewCellPtr GroupListViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  if (isSearchTable(table)) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < searchGroupArray_.size() && searchCellHandler_)
      return searchCellHandler_->cellForRowAtIndexPath(table, indexPath,
                                                       IMSGroupData::value(searchGroupArray_[row]));
    // A row with no result behind it still gets a plain blank cell, because the table needs some
    // cell back.
    return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "DefaultCell");
  }
  auto cell = std::dynamic_pointer_cast<GroupListCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = GroupListCell::create(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // Relies on section and row lying within the counts that numberOfSections() and numberOfRows()
  // gave, so a change to dataArray_ must be followed by a reload.
  const auto& section = dataArray_[static_cast<std::size_t>(indexPath.section)];
  const auto& group = section[static_cast<std::size_t>(indexPath.row)];
  // The second argument marks the last row of its section: with 3 groups, row 2 gives 2 + 1 == 3.
  cell->setCellWithGroup(group, indexPath.row + 1 == static_cast<long>(section.size()));
  // Set for reused cells too. The block is handed the tapped group itself rather than a row
  // number, which a refresh could have made stale.
  cell->setAvatarClickBlock([weak = weakSelf()](const IMSGroup& tapped) {
    if (const auto page = weak.lock()) page->onGroupAvatarClick(tapped);
  });
  return cell;
}

// A delegate that announces kUserfaceDidClick in its operation mask takes the tap over entirely.
// Otherwise the page comes from a factory in IMScreens; if there is no factory, or it makes
// nothing, the tap ends with no page and no tracking event.
void GroupListViewController::onGroupAvatarClick(const IMSGroup& group) {
  ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] 点击了群头像");
  if (const auto delegate = delegate_.lock();
      delegate && (delegate->implementedOperations() & GroupListViewControllerDelegate::kUserfaceDidClick)) {
    delegate->groupListViewUserfaceDidClickWithGroupInfo(group);
    return;
  }
  const auto& factory = IMScreens::shared().groupChatManageViewController;
  const auto page = factory ? factory(IMSGroupObject::init(group), false) : nullptr;
  if (!page) return;
  IMTrackEventManager::trackingEventName(kTrackEvent, "群组设置");
  qyv_pushViewController(*this, page, true, nullptr);
}

// Handles taps in both tables, in a fixed order. Extended info is requested for any row that has a
// group, then the delegate may take over, then a search row goes to the cell handler, and only a
// main-list row opens the chat from here.
void GroupListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] 点击了群");
  const bool search = isSearchTable(table);
  // Stays empty if no group stands at that row, and the method then ends before any request is
  // made.
  std::optional<IMSGroup> picked;
  if (search) {
    if (static_cast<std::size_t>(indexPath.row) < searchGroupArray_.size())
      picked = searchGroupArray_[static_cast<std::size_t>(indexPath.row)];
    IMTrackEventManager::trackingEventName(kTrackEvent, "搜索成功");
  } else if (static_cast<std::size_t>(indexPath.section) < dataArray_.size() &&
             static_cast<std::size_t>(indexPath.row) <
                 dataArray_[static_cast<std::size_t>(indexPath.section)].size()) {
    picked = dataArray_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
  }
  if (!picked) return;
  const IMSGroup group = *picked;
  // Nothing waits for this request: its success handler is null and only a failure is reported,
  // while navigation goes on below.
  GroupsSDK::shared()->getGroupExtInfo(group, nullptr, [weak = weakSelf()](const plat::Error& error) {
    if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
  });
  if (const auto delegate = delegate_.lock();
      delegate && (delegate->implementedOperations() & GroupListViewControllerDelegate::kDidSelectedRow)) {
    delegate->groupListViewDidSelectedRowWithGroupInfo(group);
    return;
  }
  if (search) {
    if (searchCellHandler_)
      searchCellHandler_->didSelectRowAtIndexPath(table, indexPath, IMSGroupData::value(group));
    return;
  }
  // The chat needs both a conversation for convId and a screen factory. If either is missing, no
  // page is pushed and no event is sent.
  const auto conversation = IMSComponentSDK::shared()->getConversation(group.convId);
  const auto& factory = IMScreens::shared().messageViewController;
  const auto chat = conversation && factory ? factory(conversation, plat::Value()) : nullptr;
  if (!chat) return;
  IMTrackEventManager::trackingEventName(kTrackEvent, "进入聊天");
  qyv_pushViewController(*this, chat, true, nullptr);
}

// --- live updates ---

void GroupListViewController::onMessageReceived(const Message& message) {
  // The type field and the object's class are tested separately: a message marked as a system one
  // but of another class gives null in the cast below and is ignored.
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  // Types 15, 16, 23, 29 and 30 just reload the list, 27 shows a toast as well, and 17 reloads
  // only if the current user is among its uris. Other types change nothing on this page.
  switch (notice->notifyType()) {
    case 15:
    case 16:
    case 23:
    case 29:
    case 30:
      refreshGroupList();
      break;
    case 27:
      toast(T("GroupListViewController_group_join_apply_pass"));
      refreshGroupList();
      break;
    case 17: {
      const plat::Value uris = notice->sysInfoDictionary()["uris"];
      const std::uint64_t me = currentUid();
      if (!uris.isArray()) break;
      // One match is enough: with uris 5, 9 and 9 and the user's id 9, the loop stops at the
      // second entry after a single reload. The inner break leaves the loop, the one after it the
      // switch.
      for (const auto& uri : uris.arrayItems())
        if (uri.unsignedLongLongValue() == me) {
          refreshGroupList();
          break;
        }
      break;
    }
    default:
      break;
  }
}

void GroupListViewController::handleNotify(const plat::Notification& notification) {
  const auto notify = notification.object.as<UiNotification>();
  // The name alone is not enough: the payload must be a UiNotification that carries the matching
  // code, and anything else is ignored.
  if (!notify || notify->dwTypeCode != kGroupDetailChangedCode) return;
  // onReceiveGroupInfoModify, performed on the main thread without waiting.
  plat::DispatchQueue::main()->async([weak = weakSelf()] {
    if (const auto page = weak.lock()) page->refreshGroupList();
  });
}

// The payload is not read, so one changed icon fetches the whole list again.
void GroupListViewController::onGroupIconChanged(const plat::Notification& /*notification*/) {
  refreshGroupList();
}

void GroupListViewController::onClickRetryButton() {
  refreshGroupList();
}

// --- search ---

void GroupListViewController::setSearchController(const plat::SearchDisplayControllerPtr& searchController) {
  // A null controller is stored too and ends the setup; isSearchTable() then answers false for any
  // table.
  searchController_ = searchController;
  if (!searchController) return;
  const auto self =
      std::static_pointer_cast<GroupListViewController>(plat::ViewController::shared_from_this());
  searchController->setDelegate(self);
  const auto table = searchController->searchResultsTableView();
  table->setDataSource(self);
  table->setDelegate(self);
  table->setTableFooterView(std::make_shared<plat::View>());
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // Made once and kept when the controller is replaced. It measures and builds the result rows and
  // handles taps on them.
  if (!searchCellHandler_) searchCellHandler_ = std::make_unique<SearchLocalGroupCellHandler>(self, nullptr);
  const auto size = view()->frame().size;
  const NoResultViewModel model(kSearchImage, "", "", "");
  // The former empty view may still hang in the previous results table, so it is taken out before
  // a new one is made.
  if (emptySearchView_) emptySearchView_->removeFromSuperview();
  emptySearchView_ =
      NoResultView::create({{0, 0}, {size.width, size.height - 2 * kUIScreen_TopBarHeight}}, &model);
  emptySearchView_->setAlpha(0);
  table->addSubview(emptySearchView_);
}

void GroupListViewController::searchDisplayControllerWillBeginSearch(plat::SearchDisplayController&) {
  IMTrackEventManager::trackingEventName(kTrackEvent, "搜索");
  if (segmentControl_) segmentControl_->setHidden(true);
  // Only the flag and the spinner are reset. A request already running goes on, and its answer
  // still replaces the list through reloadTable().
  if (isLoading_) {
    isLoading_ = false;
    QYV_endRefreshing(*tableViewGroup_);
  }
  searchGroupBar_->setShowsCancelButton(true, true);
  searchGroupBar_->cancelButton()->setTitleColor(IMBundleManager::colorWithKey("color_1"));
}

void GroupListViewController::searchDisplayControllerWillEndSearch(plat::SearchDisplayController&) {
  if (segmentControl_) segmentControl_->setHidden(false);
}

void GroupListViewController::searchBarCancelButtonClicked(plat::SearchBar&) {
  IMTrackEventManager::trackingEventName(kTrackEvent, "取消");
}

void GroupListViewController::searchBarTextDidBeginEditing(plat::SearchBar&) {
  // Origin and height change by the same amount, so the bottom edge stays put: y 64 with height
  // 500 becomes y 40 with height 524, both ending at 564. searchBarTextDidEndEditing() reverses
  // this, so the two must come in pairs or the view drifts by 24.
  auto frame = view()->frame();
  frame.origin.y -= kSearchLift;
  frame.size.height += kSearchLift;
  view()->setFrame(frame);
}

void GroupListViewController::searchBarTextDidEndEditing(plat::SearchBar&) {
  auto frame = view()->frame();
  frame.origin.y += kSearchLift;
  frame.size.height -= kSearchLift;
  view()->setFrame(frame);
}

// Keeps spaces out of the search text. Input without one is left to the bar; otherwise the
// stripped text is written here and false stops the bar from inserting the original as well. If
// the bar holds ab with the caret after a, pasting x y gives axyb and puts the caret at 1 + 2 = 3.
bool GroupListViewController::shouldChangeTextInRange(plat::SearchBar& bar, plat::Range range,
                                                      const std::string& replacement) {
  if (replacement.find(' ') == std::string::npos) return true;
  std::string stripped = replacement;
  // Removes only the ASCII space. A lone space leaves an empty replacement, so typing it over a
  // selection deletes the selected text.
  std::erase(stripped, ' ');
  bar.setText(plat::replaceRange(bar.text(), range, stripped));
  // The caret is set by hand because the whole text was replaced. The length is counted in UTF-16
  // units, not in the bytes of the std::string, so it can be added to the range's location.
  bar.searchField()->setSelectedRange(plat::Range{range.location + plat::text::utf16Length(stripped), 0});
  return false;
}

bool GroupListViewController::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                               const std::string& searchString) {
  filterContentForSearchText(searchString);
  // True reloads the results table as it stands now; groups found on the work queue come later,
  // and showSearchResult() reloads it again.
  return true;
}

bool GroupListViewController::shouldReloadTableForSearchScope(plat::SearchDisplayController&, long) {
  // The scope number is not used; the bar's present text is simply searched again.
  filterContentForSearchText(searchGroupBar_->text());
  return true;
}

// Drops the former results and reloads first, so that old hits do not stand under a new keyword.
// Filtering then runs on the work queue, and its hits return to showSearchResult() on the main
// queue.
void GroupListViewController::filterContentForSearchText(const std::string& searchText) {
  searchGroupArray_.clear();
  if (searchController_) {
    const auto table = searchController_->searchResultsTableView();
    table->reloadData();
    // The display's own "no results" label stays blank: the empty view says it instead.
    for (const auto& subview : table->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(subview)) {
        label->setText("");
        label->setNumberOfLines(2);
        auto frame = label->frame();
        frame.size.height = 150;
        label->setFrame(frame);
      }
  }
  // An empty keyword skips the queue and goes straight to an empty result.
  if (searchText.empty()) {
    showSearchResult(searchText, {});
    return;
  }
  // The sections are flattened into a copy here because a refresh can replace dataArray_ while the
  // work queue is still filtering.
  std::vector<IMSGroup> snapshot;
  for (const auto& section : dataArray_)
    snapshot.insert(snapshot.end(), section.begin(), section.end());
  const auto queue =
      workQueue_ ? workQueue_ : plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low);
  queue->async([weak = weakSelf(), snapshot = std::move(snapshot), searchText] {
    auto found = groupsMatchingKeyword(snapshot, searchText);
    plat::DispatchQueue::main()->async([weak, searchText, found = std::move(found)]() mutable {
      if (const auto page = weak.lock()) page->showSearchResult(searchText, std::move(found));
    });
  });
}

void GroupListViewController::showSearchResult(const std::string& searchText, std::vector<IMSGroup> result) {
  searchGroupArray_ = std::move(result);
  if (searchController_) searchController_->searchResultsTableView()->reloadData();
  // The empty view exists only after setSearchController() was given a controller. With no hits it
  // is shown with the keyword set into its message.
  if (!emptySearchView_) return;
  if (!searchGroupArray_.empty()) {
    emptySearchView_->setAlpha(0);
    return;
  }
  emptySearchView_->setAlpha(1);
  emptySearchView_->reloadWithModel(
      NoResultViewModel(kSearchImage, plat::formatText(T("Search_Result_Empty"), {searchText}), "", ""));
}

// --- the invitation policy ---

std::string GroupListViewController::policyDescriptionKey(std::uint64_t policy) {
  // A value outside 1 to 3 gives an empty key, which showActionSheet() tests for before it looks
  // up a text.
  switch (policy) {
    case 1:
      return "GroupListViewController_all_agree";
    case 2:
      return "GroupListViewController_need_check";
    case 3:
      return "GroupListViewController_all_refuse";
    default:
      return "";
  }
}

// Fetches the current policy and then opens the sheet to change it. The bar button is off while
// the request runs, so a second tap cannot start another.
void GroupListViewController::onGroupMessageConfig() {
  QYVToastHud::instance()->showWithLable(true, T("GroupListViewController_geting_group_global_set"), "",
                                         view());
  const auto item = navigationItem().rightBarButtonItem();
  if (item) item->setEnabled(false);
  // Held apart from the page, and weakly: both callbacks switch the button back on before they
  // look for the page.
  const std::weak_ptr<plat::BarButtonItem> weakItem = item;
  GroupsSDK::shared()->getMyGroupsPrivacy(
      [weak = weakSelf(), weakItem](std::uint64_t policy) {
        if (const auto i = weakItem.lock()) i->setEnabled(true);
        const auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->hide(true, page->view());
        page->showActionSheet(policy);
      },
      [weak = weakSelf(), weakItem](const plat::Error& error) {
        if (const auto i = weakItem.lock()) i->setEnabled(true);
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}

void GroupListViewController::showActionSheet(std::uint64_t policy) {
  // The answer can come after the user has left the page, and then no sheet is opened.
  if (!isCurrentViewShow_) return;
  const std::string key = policyDescriptionKey(policy);
  const std::string description = key.empty() ? "" : T(key);
  std::vector<std::string> choices;
  // Choices are added in policy order, and the handler below counts on it: index 0 is policy 1 and
  // index 2 is policy 3.
  for (std::uint64_t p = 1; p <= 3; ++p)
    choices.push_back(T(policyDescriptionKey(p)));
  actionSheet_ = std::make_shared<plat::ActionSheet>(
      plat::formatText(T("GroupListViewController_group_global_set"), {description}), T("Common_msg_Cancel"),
      "", std::move(choices));
  // The page owns the sheet through actionSheet_, so the handler holds the page weakly; a strong
  // capture would make them own each other.
  actionSheet_->setHandler([weak = weakSelf()](plat::AlertView& sheet, long index) {
    const auto page = weak.lock();
    if (!page) return;
    // The cancel button, or an index outside 0 to 2, leaves the policy as it is.
    if (index != sheet.cancelButtonIndex() && index >= 0 && index < 3)
      page->setGroupPrivacy(static_cast<std::uint64_t>(index) + 1);
  });
  actionSheet_->show();
}

void GroupListViewController::setGroupPrivacy(std::uint64_t policy) {
  // Success is announced only if the answer equals the policy that was asked for; a different
  // answer passes without a message.
  GroupsSDK::shared()->setMyGroupsPrivacy(
      policy,
      [weak = weakSelf(), policy](std::uint64_t answer) {
        const auto page = weak.lock();
        if (page && answer == policy) page->toast(T("GroupListViewController_set_success"));
      },
      [weak = weakSelf()](const plat::Error& error) {
        if (const auto page = weak.lock()) page->toast(imsdkErrorDescription(error));
      });
}
