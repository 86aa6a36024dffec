/*
 * Keeps a friend list in step with the SDK and shows it as an indexed table, either as a full page
 * with header and search or embedded in a given frame. Each load starts in requestFriendData(),
 * which takes the facade's list, resolves and sorts the users on a background queue, and hands
 * sections, titles and a flat list to applyRows() on the main queue. The table callbacks read
 * those three members, and search filters the flat list into its own array. loadGeneration_ ties a
 * load to its rows, so overlapping loads cannot overwrite newer rows with older ones. Adding a
 * friend is a separate chain that runs on a pushed picker and leaves the list's arrays alone.
 */
#include "im/ui/addressbook/FriendViewController.h"

#include <algorithm>
#include <chrono>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/addressbook/SearchTextRules.h"
#include "im/ui/common/IMFriendRequestPrompt.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/IndexCollation.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

// The search event also carries actions outside search, such as going back, choosing a row or
// opening the picker; its second argument tells them apart. The add event starts once a user has
// been picked.
constexpr const char* kSearchEvent = "IM_friend_search";
constexpr const char* kAddEvent = "IM_friend_add";

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Goes through a double-based duration so that fractions of a second can be given; what is finer
// than plat::Duration can hold is cut off, not rounded.
plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

// The result holds a value even for empty text. An empty optional in a model's name field
// therefore means that the user was not resolved, not that the name is blank.
std::optional<std::string> lower(const std::string& value) {
  return plat::text::lowercase(value);
}

}  // namespace

// Decides which system notices cost a full reload of the list. A type missing from the cases is
// ignored by onMessageReceived(), so a new notice that changes the friends has to be added here.
bool FriendViewController::reloadsForNotifyType(std::int64_t notifyType) {
  switch (notifyType) {
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 39:
    case 42:
      return true;
    default:
      return false;
  }
}

// Building is separate from construction because build() calls self(), and shared_from_this()
// works only once a shared_ptr owns the object. A page made with make_shared alone has no table
// yet.
std::shared_ptr<FriendViewController> FriendViewController::create() {
  auto page = std::make_shared<FriendViewController>();
  page->build();
  return page;
}

std::shared_ptr<FriendViewController> FriendViewController::create(plat::Rect frame) {
  auto page = std::make_shared<FriendViewController>();
  // Has to be set before build(), since the embedded layout reads frame_ while it is being built.
  page->frame_ = frame;
  page->build();
  return page;
}

FriendViewController::~FriendViewController() {
  // Passes the raw pointer because self() cannot be used here: no shared_ptr owns the object any
  // more once its destructor runs.
  AddressBookSDK::shared()->removeObserver(this);
}

// Lets the handlers be reached by selector name. The table is built once, on the first call, and
// shared by all pages. Each entry casts without a check, so it must only be called with a
// FriendViewController. The name rightAddBarButtonAction must stay equal to the "action" text
// given to the header in buildStandaloneViews().
const plat::SelectorTable& FriendViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<FriendViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    t.add("rightAddBarButtonAction", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<FriendViewController&>(self).rightAddBarButtonAction();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Valid only while a shared_ptr owns the page, so neither a constructor nor the destructor may
// call it.
std::shared_ptr<FriendViewController> FriendViewController::self() {
  return std::static_pointer_cast<FriendViewController>(plat::ViewController::shared_from_this());
}

// The order matters: one of the two layouts creates tableView_, and setupTable() and the empty
// view then need it. The load and the observer come last, so that rows and notices find the views
// in place.
void FriendViewController::build() {
  view()->setBackgroundColor(plat::Color::blackColor());
  if (isEmbedded())
    buildEmbeddedViews();
  else
    buildStandaloneViews();
  setupTable(*tableView_);
  const plat::Rect bounds = view()->bounds();
  NoResultViewModel empty("general_not_icon_friends", text("FriendViewController_Empty_List"), "", "");
  emptyView_ = NoResultView::create({{0, 0}, bounds.size}, &empty);
  emptyView_->setAlpha(0);
  // Index 0 puts the empty view behind the table's other subviews, and it starts transparent. It
  // becomes visible only when applyRows() or showEmptyView() finds nothing to list.
  tableView_->insertSubview(emptyView_, 0);
  // One load at construction; the refresh control is for the user's pulls.
  requestFriendData();
  AddressBookSDK::shared()->addObserver(self());
}

// Builds the header, the search parts and a table that starts below the top bar. The results table
// gets its look here because setupTable() is only called for the main table; it has no pull to
// refresh.
void FriendViewController::buildStandaloneViews() {
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"left_item",
            plat::Value::dictionary({{"foreground_image", "general_top_icon_back_normal.png"},
                                     {"foreground_highlighted_image", "general_top_icon_back_pressed.png"}})},
           {"right_item",
            plat::Value::dictionary({{"foreground_image", "general_top_icon_add_normal.png"},
                                     {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                     {"action", "rightAddBarButtonAction"}})}}));
  core_setTitleWithText(
      *this, plat::Value::dictionary({{"text", text("AddrBookView_header_lb_Title_Friend_Default")}}));
  const double width = plat::Screen::main().bounds().width();
  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {width, 44}});
  searchBar_->setDelegate(self());
  searchBar_->setPlaceholder(text("FriendView_search_Placeholder_Default"));
  searchBar_->setClipsToBounds(false);
  // The field inside the bar needs its own delegate, as the bar's delegate does not stand in for
  // it: shouldChangeCharacters() gets its edits through this one.
  searchBar_->searchField()->setDelegate(self());
  searchDisplay_ = plat::SearchDisplayController::create(searchBar_, self());
  searchDisplay_->setDelegate(self());
  const auto results = searchDisplay_->searchResultsTableView();
  // Both tables use this page as data source and delegate, so the shared callbacks ask
  // isSearchTable() first to choose their array.
  results->setDataSource(self());
  results->setDelegate(self());
  results->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  results->setRowHeight(FriendCell::kRowHeight);
  results->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  results->setTableFooterView(std::make_shared<plat::View>());
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {width, plat::Screen::main().bounds().height() - kUIScreen_TopBarHeight}});
  // As the table's header the bar scrolls with the rows, which is why the search entry of the
  // index only has to scroll to the top.
  tableView_->setTableHeaderView(searchBar_);
  view()->addSubview(tableView_);
  const plat::Rect bounds = view()->bounds();
  NoResultViewModel none("general_not_icon_seach", "", "", "");
  // The height leaves out two top bars and is held at zero or more. With a bar of 64, a view 667
  // high gives 667 - 128 = 539.
  emptySearchView_ = NoResultView::create(
      {{0, 0}, {bounds.width(), std::max(0.0, bounds.height() - 2 * kUIScreen_TopBarHeight)}}, &none);
  emptySearchView_->setAlpha(0);
  results->addSubview(emptySearchView_);
}

// Leaves out header, search bar and search controller. searchDisplay_ stays unset in this layout,
// so code that runs in both layouts has to test it before use.
void FriendViewController::buildEmbeddedViews() {
  view()->setFrame(frame_);
  tableView_ = std::make_shared<plat::TableView>(view()->bounds());
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(tableView_);
}

void FriendViewController::setupTable(plat::TableView& table) {
  table.setTableFooterView(std::make_shared<plat::View>());
  table.setDataSource(self());
  table.setDelegate(self());
  table.setRowHeight(FriendCell::kRowHeight);
  table.setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  table.setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // The page owns the table and the table keeps this handler; a strong capture would close a cycle
  // and neither would be freed.
  std::weak_ptr<FriendViewController> weak = self();
  QYV_addPullToRefreshWithActionHandler(table, [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->requestFriendData();
  });
}

// Does nothing when embedded, because that layout builds no header. With the text "Friends" and 12
// entries the title reads "Friends(12)".
void FriendViewController::setTitleCount(std::size_t count) {
  if (isEmbedded()) return;
  const std::string title = plat::formatText(
      "%@(%@)", {text("AddrBookView_header_lb_Title_Friend_Default"), std::to_string(count)});
  core_setTitleWithText(*this, plat::Value::dictionary({{"text", title}}));
}

// Loads in three hops: the facade delivers the list, the global queue resolves, sorts and groups
// it, and the main queue applies it. The page is held weakly throughout, so a load still running
// does not keep a closed page alive. Called at construction, on a pull and on matching notices.
void FriendViewController::requestFriendData() {
  // Numbers this load. If load 1 finishes after load 2 has started, applyRows() compares 1 with 2
  // and drops the late rows.
  const std::uint64_t generation = ++loadGeneration_;
  std::weak_ptr<FriendViewController> weak = self();
  AddressBookSDK::shared()->getFriendList(
      [weak, generation](const std::vector<IMSFriend>& list, bool) {
        auto page = weak.lock();
        if (!page) return;
        page->setTitleCount(list.size());
        page->searchDataArray_.clear();
        // The facade's list keeps changing as notices arrive: work on a copy.
        const std::vector<IMSFriend> friends = list;
        plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([weak, generation, friends] {
          // Spares the lookups for a page that is already gone.
          if (weak.expired()) return;
          const auto sdk = AddressBookSDK::shared();
          std::vector<friendCellModel> resolved, unresolved;
          for (const auto& contact : friends) {
            friendCellModel model;
            model.friend_ = contact;
            model.uid = plat::Value(contact.uri).unsignedLongLongValue();
            if (const auto user = sdk->userInfoSync(model.uid, false, nullptr)) {
              // Stored in lower case because the search text is lowered too and the two are
              // compared byte by byte.
              model.uri = plat::text::lowercase(user->orgUserCode);
              model.nickName = lower(user->displayName);
              model.nickNameFull = lower(user->nickNameFull);
              model.nickNameShort = lower(user->nickNameShort);
              model.remarkName = lower(contact.remarkName);
              model.remarkNameFullSequencer = lower(contact.remarkNameFullSequencer);
              model.remarkNameSimpleSequencer = lower(contact.remarkNameSimpleSequencer);
              resolved.push_back(std::move(model));
            } else {
              // A friend whose user cannot be found still gets a row. The decimal uid stands in
              // for the code, so a search for its digits finds the row, while the name fields stay
              // empty and are skipped.
              model.uri = std::to_string(model.uid);
              unresolved.push_back(std::move(model));
            }
          }
          // Equal names keep the order the list came in, so rows do not swap places between loads.
          // A missing index name counts as "" and goes first among the resolved friends.
          std::stable_sort(resolved.begin(), resolved.end(), [](const auto& a, const auto& b) {
            return friendIndexName(a).value_or("") < friendIndexName(b).value_or("");
          });
          std::vector<friendCellModel> combined = std::move(resolved);
          // Unresolved friends are added after the sort, so they follow all resolved ones in the
          // flat list whatever their uid.
          combined.insert(combined.end(), unresolved.begin(), unresolved.end());
          auto grouped = indexCollation<friendCellModel>(combined, friendIndexName);
          plat::DispatchQueue::main()->async(
              [weak, generation, combined = std::move(combined), grouped = std::move(grouped)]() mutable {
                if (auto page = weak.lock())
                  page->applyRows(generation, std::move(combined), std::move(grouped.dateArray),
                                  std::move(grouped.indexArray));
              });
        });
      },
      [weak](const plat::Error& error) {
        // A failed load leaves the rows already shown in place and only reports the error. The
        // empty view is decided a second later from friendArray_ as it is then, so rows that
        // arrived in the meantime keep it hidden.
        auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
        plat::DispatchQueue::main()->after(seconds(1.0), [weak] {
          if (auto p = weak.lock()) p->showEmptyView();
        });
      });
}

// Replaces the three arrays in one step on the main queue before the table reloads. dataArray_ and
// sectionTitleArray_ are read by the same section number and must come from the same load;
// friendArray_ holds the same friends without sections, for the search.
void FriendViewController::applyRows(std::uint64_t generation, std::vector<friendCellModel> combined,
                                     std::vector<std::vector<friendCellModel>> sections,
                                     std::vector<std::string> titles) {
  // A newer load has started: its rows are the ones to show.
  if (generation != loadGeneration_) return;
  // Placed after the generation test, so an outdated load leaves the refresh control running for
  // the load that replaced it.
  endRefreshing();
  dataArray_ = std::move(sections);
  friendArray_ = std::move(combined);
  sectionTitleArray_ = std::move(titles);
  tableView_->reloadData();
  emptyView_->setAlpha(dataArray_.empty() ? 1 : 0);
}

void FriendViewController::endRefreshing() {
  QYV_endRefreshing(*tableView_);
}

// Used after a failed load. The title falls to zero only if no rows are held; otherwise the
// earlier count stays.
void FriendViewController::showEmptyView() {
  if (friendArray_.empty()) {
    emptyView_->setAlpha(1);
    setTitleCount(0);
  } else {
    emptyView_->setAlpha(0);
  }
}

void FriendViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kSearchEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

// Reached from the avatar in a cell of either table through the cell's block, apart from row
// selection, which opens a chat. It also ends a running search.
void FriendViewController::clickHeadAction(std::uint64_t uid) {
  IMSComponent::triggerAvatarClick(uid, self());
  if (searchDisplay_) searchDisplay_->setActive(false);
}

void FriendViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("FriendViewController");
}

// The standalone layout gives the table a fixed frame taken from the screen. From the first
// appearance on, this lets it follow the size of the view.
void FriendViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
}

void FriendViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("FriendViewController");
}

// Needs a non-null message with the right type number that really is an IMSSystemMessage; anything
// else is ignored. Several notices in a row each start a load, and the generation lets only the
// newest one reach the table.
void FriendViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != 7) return;
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (notice && reloadsForNotifyType(notice->notifyType())) requestFriendData();
}

// Compares addresses, so any table other than the main one counts as the results table.
bool FriendViewController::isSearchTable(const plat::TableView& table) const {
  return &table != tableView_.get();
}

long FriendViewController::numberOfSections(plat::TableView& table) {
  return isSearchTable(table) ? 1 : static_cast<long>(dataArray_.size());
}

long FriendViewController::numberOfRows(plat::TableView& table, long section) {
  if (isSearchTable(table)) return static_cast<long>(searchDataArray_.size());
  // A section outside the current data gives no rows instead of reading past the array.
  if (section < 0 || section >= static_cast<long>(dataArray_.size())) return 0;
  return static_cast<long>(dataArray_[static_cast<std::size_t>(section)].size());
}

plat::TableViewCellPtr FriendViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendCell>(table.dequeueReusableCell(FriendCell::kReuseIdentifier));
  if (!cell) cell = FriendCell::create();
  const bool search = isSearchTable(table);
  const auto& rows = search ? searchDataArray_ : dataArray_[static_cast<std::size_t>(indexPath.section)];
  cell->setModel(rows[static_cast<std::size_t>(indexPath.row)]);
  // In the list, the last row of a section has no line: with three rows, row 2 hides it. Search
  // results keep it on every row. Cells are reused, so the state is set both ways each time.
  cell->lineView()->setHidden(!search && indexPath.row + 1 == static_cast<long>(rows.size()));
  // The cell can outlive the page's interest in it, and the page's table holds the cell, so the
  // block holds the page weakly.
  std::weak_ptr<FriendViewController> weak = self();
  cell->block = [weak](std::uint64_t uid) {
    if (auto page = weak.lock()) page->clickHeadAction(uid);
  };
  return cell;
}

bool FriendViewController::canEditRow(plat::TableView&, plat::IndexPath) {
  return false;
}

// The search symbol goes in front of the section titles and moves each of them one place on;
// sectionForSectionIndexTitle() takes that shift back. Without titles no index is shown, not even
// the symbol.
std::vector<std::string> FriendViewController::sectionIndexTitles(plat::TableView& table) {
  if (isSearchTable(table) || sectionTitleArray_.empty()) return {};
  std::vector<std::string> titles{plat::TableView::kIndexSearch};
  titles.insert(titles.end(), sectionTitleArray_.begin(), sectionTitleArray_.end());
  return titles;
}

// With titles A, B and C the index is search, A, B, C, so a tap on B arrives as 2 and gives
// section 1.
long FriendViewController::sectionForSectionIndexTitle(plat::TableView& table, const std::string&,
                                                       long index) {
  if (index == 0) {
    // The search bar is the list's header: showing it is showing the top.
    table.setContentOffset({0, 0}, false);
    // The scrolling has been done above, and -1 stands for no section.
    return -1;
  }
  return index - 1;
}

std::optional<double> FriendViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return FriendCell::kRowHeight;
}

// The 22 must match the height of the view and label made in viewForHeader(). The results table is
// a single section without a header, hence 0.
std::optional<double> FriendViewController::heightForHeader(plat::TableView& table, long) {
  return isSearchTable(table) ? 0.0 : 22.0;
}

plat::ViewPtr FriendViewController::viewForHeader(plat::TableView& table, long section) {
  if (isSearchTable(table) || section < 0 || section >= static_cast<long>(sectionTitleArray_.size()))
    return nullptr;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {table.bounds().width(), 22}});
  header->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // Leaves a margin of 10 on both sides, so a table 320 wide gets a label of 300. The lower bound
  // keeps the width from going negative in a table narrower than 20.
  auto label =
      std::make_shared<plat::Label>(plat::Rect{{10, 0}, {std::max(0.0, table.bounds().width() - 20), 22}});
  label->setTextColor(IMBundleManager::colorWithKey("color_4"));
  label->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  label->setFont(IMBundleManager::fontWithKey("character_6"));
  label->setText(sectionTitleArray_[static_cast<std::size_t>(section)]);
  header->addSubview(label);
  return header;
}

void FriendViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const bool search = isSearchTable(table);
  IMTrackEventManager::trackingEventName(kSearchEvent, search ? "搜索成功" : "列表选择");
  // A reference to the member array, not a copy. The friend is therefore read and the chat opened
  // before the search is ended below.
  const auto& rows = search ? searchDataArray_ : dataArray_[static_cast<std::size_t>(indexPath.section)];
  if (indexPath.row >= 0 && indexPath.row < static_cast<long>(rows.size()))
    openChat(rows[static_cast<std::size_t>(indexPath.row)].friend_);
  if (searchDisplay_) searchDisplay_->setActive(false);
}

void FriendViewController::openChat(const IMSFriend& contact) {
  AddressBookChatOpener::openFriend(self(), contact);
}

bool FriendViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                  const std::string& replacement) {
  return acceptSearchTextChange(field, range, replacement);
}

void FriendViewController::searchBarTextDidBeginEditing(plat::SearchBar&) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "搜索好友");
}

void FriendViewController::searchBarCancelButtonClicked(plat::SearchBar&) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "取消");
}

// Filters the loaded friends on the main thread without asking the server. The old hits are
// removed and the table reloaded first, then the new hits are collected; returning true asks for
// the reload that shows them.
bool FriendViewController::shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                                            const std::string& searchString) {
  const auto results = controller.searchResultsTableView();
  searchDataArray_.clear();
  results->reloadData();
  // Clears the text of labels placed directly in the results table, such as a built-in "no
  // results" text, so that it does not show together with emptySearchView_. Labels nested deeper,
  // including those inside that view, are not reached.
  auto blankLabels = [&] {
    for (const auto& subview : results->subviews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(subview)) label->setText("");
  };
  blankLabels();
  // Makes the match ignore case: "LI" becomes "li" and finds "li ming". An empty text is found at
  // position 0 of any string, so it matches every friend.
  const std::string s = plat::text::lowercase(searchString);
  auto contains = [&](const std::optional<std::string>& field) {
    // An empty optional never matches, so an unresolved friend can be found only by its uri.
    return field && field->find(s) != std::string::npos;
  };
  // Hits keep the order of friendArray_, sorted resolved friends first, and a friend matching in
  // several fields is added once.
  for (const auto& model : friendArray_)
    if (contains(model.nickName) || contains(model.nickNameFull) || contains(model.nickNameShort) ||
        model.uri.find(s) != std::string::npos)
      searchDataArray_.push_back(model);
  if (!searchDataArray_.empty()) {
    blankLabels();
    emptySearchView_->setAlpha(0);
  } else {
    emptySearchView_->setAlpha(1);
    emptySearchView_->reloadWithModel(NoResultViewModel(
        "general_not_icon_seach", plat::formatText(text("Search_Result_Empty"), {s}), "", ""));
  }
  return true;
}

void FriendViewController::rightAddBarButtonAction() {
  IMTrackEventManager::trackingEventName(kSearchEvent, "添加好友");
  const auto picker = IMScreens::shared().commonSelectViewController(
      1, 0, text("FriendInfoViewController_alert_Title_AddFriend"));
  if (!picker) return;
  std::weak_ptr<FriendViewController> weak = self();
  // The block is stored in the picker itself; a strong capture would make the picker keep itself
  // alive.
  std::weak_ptr<plat::ViewController> weakPicker = picker;
  picker->onUserCellClickBlock = [weak, weakPicker](std::uint64_t uid) {
    if (auto page = weak.lock()) page->chooseUserToAdd(uid, weakPicker);
  };
  qyv_pushViewController(*this, picker, true, nullptr);
}

// Runs as a chain: look up the user on a background queue, fetch the organisation policy, then ask
// for a note or a plain confirmation, and send. Each step locks the page and picker again, since
// the user may leave at any point, and the chain ends silently if the step needs one that is gone.
// Progress and errors appear on the picker's view, as it is the screen in front.
void FriendViewController::chooseUserToAdd(std::uint64_t uid,
                                           const std::weak_ptr<plat::ViewController>& weakPicker) {
  const auto picker = weakPicker.lock();
  if (!picker) return;
  IMTrackEventManager::trackingEventName(kAddEvent, "列表添加好友");
  const auto hud = QYVToastHud::instance();
  hud->showWithLable(true, "", "", picker->view());
  std::weak_ptr<FriendViewController> weak = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, weakPicker, uid] {
    const auto sdk = AddressBookSDK::shared();
    plat::Error error;
    std::optional<AddressBookUser> user = sdk->userInfoSync(uid, true, &error);
    bool failed = !user;
    // Both organisations are read here, off the main thread: either may ask the server.
    const std::uint64_t myOrgId = user ? sdk->currentOrganizationId().value_or(0) : 0;
    // A lookup that finds no one without saying why is a failure too.
    if (failed && error.domain.empty()) error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    plat::DispatchQueue::main()->async([weak, weakPicker, uid, user, failed, error, myOrgId] {
      auto page = weak.lock();
      auto picker = weakPicker.lock();
      if (!page || !picker) return;
      const auto hud = QYVToastHud::instance();
      if (failed) return hud->show(true, imsdkErrorDescription(error), picker->view());
      AddressBookSDK::shared()->getOrgPolicy(
          [weak, weakPicker, uid, user, myOrgId](const std::vector<IMSOrgPolicy>& policies) {
            auto page = weak.lock();
            auto picker = weakPicker.lock();
            if (!page || !picker) return;
            // The user is present here, because a failed lookup has already returned. Both
            // organisation ids and the policies decide which of the two alerts follows.
            const bool withNote = IMFriendRequestPrompt::needsNote(myOrgId, user->orgId, policies);
            // The progress display started on the pick ends here, before an alert asks for input.
            QYVToastHud::instance()->hide(true, picker->view());
            const std::string uidText = std::to_string(uid);
            if (withNote) {
              auto alert = IMFriendRequestPrompt::makeNoteAlert();
              alert->setHandler([weak, weakPicker, uidText](plat::AlertView& shown, long index) {
                auto page = weak.lock();
                auto picker = weakPicker.lock();
                if (!page || !picker || index == shown.cancelButtonIndex()) return;
                QYVToastHud::instance()->show(true, text("AddFriendMainViewController_alert_Title_waiting"),
                                              picker->view(), 0);
                // Relies on makeNoteAlert() giving the alert a text field at index 0. The note is
                // sent as typed, even when empty.
                const std::string note = shown.textFieldAtIndex(0)->text();
                page->addFriendWithFriendRequest(IMSFriendRequest{0, uidText, note}, true, picker);
              });
              alert->show();
            } else {
              const std::string title = plat::formatText(
                  "%@:%@", {text("FriendInfoViewController_alert_Title_AddFriend"), user->uceDisplayName});
              auto alert = std::make_shared<plat::AlertView>(
                  title, "", text("Common_msg_Cancel"), std::vector<std::string>{text("Common_msg_Confirm")});
              alert->setHandler([weak, weakPicker, uidText](plat::AlertView& shown, long index) {
                auto page = weak.lock();
                auto picker = weakPicker.lock();
                // The choice is logged before page and picker are tested, so it counts even if the
                // page has been closed; only the request needs both.
                if (index == shown.cancelButtonIndex()) {
                  IMTrackEventManager::trackingEventName(kAddEvent, "取消");
                  return;
                }
                IMTrackEventManager::trackingEventName(kAddEvent, "确定");
                if (!page || !picker) return;
                QYVToastHud::instance()->show(true, text("AddFriendMainViewController_alert_Title_waiting"),
                                              picker->view(), 0);
                page->addFriendWithFriendRequest(IMSFriendRequest{0, uidText, ""}, false, picker);
              });
              alert->show();
            }
          },
          [weakPicker](const plat::Error& error) {
            if (auto picker = weakPicker.lock())
              QYVToastHud::instance()->show(true, imsdkErrorDescription(error), picker->view());
          });
    });
  });
}

// Sends the request and reports the result on the given controller, held weakly so that a late
// answer for a closed screen is dropped. isNeedApprove only selects the success text and does not
// change the request. The list is not touched here: a new friend shows up with the next
// requestFriendData(). Without a request nothing happens.
void FriendViewController::addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request,
                                                      bool isNeedApprove,
                                                      const plat::ViewControllerPtr& controller) {
  if (!request) return;
  std::weak_ptr<plat::ViewController> weakController = controller;
  AddressBookSDK::shared()->addFriend(
      *request,
      [weakController, isNeedApprove] {
        if (auto c = weakController.lock())
          QYVToastHud::instance()->show(true, text(IMFriendRequestPrompt::sentTextKey(isNeedApprove)),
                                        c->view(), 2);
      },
      [weakController](const plat::Error& error) {
        if (auto c = weakController.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), c->view());
      });
}
