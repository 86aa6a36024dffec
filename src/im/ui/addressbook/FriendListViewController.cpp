/*
 * Shows friends grouped under foldable headers, with a search over them. Groups and each group's
 * friends are fetched separately and kept in friendGroups_ and friends_; reloadTable() copies the
 * groups to uiDataArray_, which the table callbacks index. Rows appear only under a header whose
 * arrow is unfolded. Starting a search resolves the friends' user records in the background into
 * friendsUsers_, guarded by usersMutex_, and typed text is then matched against those records. Row
 * and avatar taps go to the delegate first and fall back to the chat or the avatar action.
 */
#include "im/ui/addressbook/FriendListViewController.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/addressbook/AddFriendMainViewController.h"
#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/addressbook/SearchTextRules.h"
#include "im/ui/addressbook/SubgroupManagerViewController.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// The second argument must already be in lower case, as only the value is lowered here: "An Li"
// contains "an l", while "An L" would not match.
bool containsLower(const std::string& value, const std::string& lowered) {
  return plat::text::lowercase(value).find(lowered) != std::string::npos;
}

}  // namespace

std::shared_ptr<FriendListViewController> FriendListViewController::create() {
  auto page = std::make_shared<FriendListViewController>();
  // init() registers the page through selfAs, which needs the shared owner made one line above, so
  // it cannot run from the constructor.
  page->init();
  return page;
}

std::shared_ptr<FriendListViewController> FriendListViewController::create(plat::Rect frame) {
  auto page = create();
  page->view()->setFrame(frame);
  return page;
}

void FriendListViewController::init() {
  AddressBookSDK::shared()->addObserver(selfAs<FriendListViewController>());
  // friends_ gets an empty map before the table callbacks dereference it. The test keeps a
  // repeated init() from dropping loaded friends or asking for the groups again.
  if (!friends_) {
    friends_.emplace();
    reloadFriendGroupList();
  }
}

FriendListViewController::~FriendListViewController() {
  // These parts exist only once viewInit() has run, hence the tests; clearing the links keeps a
  // view that outlives the page from calling back into it.
  if (searchFriendController_) searchFriendController_->setDelegate({});
  if (friendTableView_) {
    friendTableView_->setDataSource({});
    friendTableView_->setDelegate({});
  }
  if (searchFriendBar_) searchFriendBar_->setDelegate({});
}

std::uint64_t FriendListViewController::uidOf(const IMSFriend& contact) {
  // Friend records carry the uid as text in uri: "10042" becomes 10042. The text itself stays the
  // key of the inner maps in friendsUsers_.
  return zxu_unsignedLongLongValue(contact.uri);
}

void FriendListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  viewInit();
}

void FriendListViewController::viewInit() {
  // New headers start stowed, so a rebuilt view opens with its groups folded.
  dicFriendHeaderCache_.clear();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // The view reaches under the navigation bar; the list starts below it.
  const plat::Rect full = view()->bounds();
  friendTableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {full.width(), std::max(0.0, full.height() - kUIScreen_TopBarHeight)}});
  friendTableView_->setAutoresizingMask(plat::kFlexibleSize);
  friendTableView_->setDataSource(selfAs<FriendListViewController>());
  friendTableView_->setDelegate(selfAs<FriendListViewController>());
  friendTableView_->setBackgroundColor(plat::Color::clearColor());
  friendTableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(friendTableView_);
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  QYV_addPullToRefreshWithActionHandler(*friendTableView_, [weak](QYVRefreshControl&) {
    auto page = weak.lock();
    if (!page) return;
    // The spinner ends before the requests go out, so it says nothing about loading time; results
    // arrive through the callbacks, which reload the table.
    QYV_endRefreshing(*page->friendTableView_);
    page->refreshFriendAndGroupList();
  });
  searchFriendBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {full.width(), 44}});
  searchFriendBar_->setDelegate(selfAs<FriendListViewController>());
  searchFriendBar_->setClipsToBounds(false);
  searchFriendBar_->setPlaceholder(text("FriendView_search_Placeholder_Default"));
  searchFriendBar_->searchField()->setDelegate(selfAs<FriendListViewController>());
  auto container = std::make_shared<plat::View>(searchFriendBar_->frame());
  container->addSubview(searchFriendBar_);
  friendTableView_->setTableHeaderView(container);
  searchFriendController_ =
      plat::SearchDisplayController::create(searchFriendBar_, selfAs<FriendListViewController>());
  searchFriendController_->setDelegate(selfAs<FriendListViewController>());
  const auto results = searchFriendController_->searchResultsTableView();
  results->setDataSource(selfAs<FriendListViewController>());
  results->setDelegate(selfAs<FriendListViewController>());
  results->setTableFooterView(std::make_shared<plat::View>());
  QYV_beginRefreshing(*friendTableView_);
}

void FriendListViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (searchFriendController_ && searchFriendController_->isActive())
    searchFriendBar_->becomeFirstResponder();
}

void FriendListViewController::refreshFriendAndGroupList() {
  reloadFriendGroupList();
  reloadFreiendsList();
}

void FriendListViewController::reloadFriendGroupList() {
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  AddressBookSDK::shared()->getFriendGroupList(
      [weak](const std::vector<IMSFriendGroup>& groups) {
        if (auto page = weak.lock()) {
          page->friendGroups_ = groups;
          page->reloadTable();
        }
      },
      [weak](const plat::Error& error) {
        // On failure the groups already held stay on show and only a toast appears.
        if (auto page = weak.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      });
}

void FriendListViewController::reloadFreiendsList() {
  if (friendGroups_.empty()) return;
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  // A copy is walked, so a group callback that replaces friendGroups_ during the loop cannot
  // invalidate it.
  const auto groups = friendGroups_;
  for (const auto& group : groups) {
    const std::string key = groupKey(group.friendGroupId);
    AddressBookSDK::shared()->getFriendListOfGroup(
        group.friendGroupId,
        [weak, key](const std::vector<IMSFriend>& list, bool) {
          auto page = weak.lock();
          if (!page) return;
          // Names and avatars are in the cache before the rows show.
          for (const auto& contact : list)
            AddressBookSDK::shared()->prefetchUserInfo(uidOf(contact));
          (*page->friends_)[key] = list;
          // Each group's answer redraws on its own, so groups fill in as they arrive and a failed
          // one leaves the others intact.
          page->reloadTable();
        },
        [weak](const plat::Error& error) {
          if (auto page = weak.lock())
            QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
        });
  }
}

void FriendListViewController::reloadTable() {
  // The table callbacks read uiDataArray_, not friendGroups_, so the sections they count change
  // only together with a reload.
  uiDataArray_ = friendGroups_;
  if (friendTableView_) friendTableView_->reloadData();
}

std::string FriendListViewController::groupTitle(const IMSFriendGroup& group) const {
  return group.friendGroupId == 0 ? text("AddressBookViewController_my_friends") : group.name;
}

std::shared_ptr<FriendListSectionHeaderView> FriendListViewController::cachedHeader(long section) const {
  // Headers are keyed by section position, section 2 under "2", so the open state belongs to the
  // position and survives a reload.
  const auto found = dicFriendHeaderCache_.find(std::to_string(section));
  return found == dicFriendHeaderCache_.end() ? nullptr : found->second;
}

void FriendListViewController::clickSectionHeader() {
  // The header has already flipped its arrow, and numberOfRows() reads it during this reload; that
  // is what opens or closes the group.
  if (friendTableView_) friendTableView_->reloadData();
}

void FriendListViewController::clickSubgroup() {
  auto manager = SubgroupManagerViewController::create();
  manager->setSubgroupArray(friendGroups_);
  qyv_pushViewController(*this, manager, true, nullptr);
}

void FriendListViewController::onMessageReceived(const Message& message) {
  // The type is tested before the cast; the cast can still fail, and then the message is ignored.
  // Which notices call for a refresh is decided by FriendViewController::reloadsForNotifyType.
  if (!message || message->messageType != 7) return;
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (notice && FriendViewController::reloadsForNotifyType(notice->notifyType())) refreshFriendAndGroupList();
}

long FriendListViewController::numberOfSections(plat::TableView& table) {
  return isSearchTable(table) ? 1 : static_cast<long>(uiDataArray_.size());
}

long FriendListViewController::numberOfRows(plat::TableView& table, long section) {
  if (isSearchTable(table)) return static_cast<long>(searchFriendsArray_.size());
  if (section < 0 || section >= static_cast<long>(uiDataArray_.size())) return 0;
  const auto header = cachedHeader(section);
  // A section whose header has not been made yet counts as folded. With 12 friends loaded, a group
  // reports 0 rows while stowed and 12 once unfolded.
  if (!header || !header->arrowStatus()) return 0;
  const auto found = friends_->find(groupKey(uiDataArray_[static_cast<std::size_t>(section)].friendGroupId));
  return found == friends_->end() ? 0 : static_cast<long>(found->second.size());
}

// Returns a copy, and nothing for a row or section outside the current data, so a tap that arrives
// after the data has shrunk is dropped by the callers instead of reading past the end. The table
// decides the source: the hits for the results table, the section's group for the main one.
std::optional<IMSFriend> FriendListViewController::friendAt(const plat::TableView& table,
                                                            plat::IndexPath indexPath) const {
  if (indexPath.row < 0) return std::nullopt;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (isSearchTable(table)) {
    if (row >= searchFriendsArray_.size()) return std::nullopt;
    return searchFriendsArray_[row];
  }
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(uiDataArray_.size()))
    return std::nullopt;
  const auto found =
      friends_->find(groupKey(uiDataArray_[static_cast<std::size_t>(indexPath.section)].friendGroupId));
  if (found == friends_->end() || row >= found->second.size()) return std::nullopt;
  return found->second[row];
}

plat::TableViewCellPtr FriendListViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<UserCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = UserCell::create(plat::TableViewCell::Style::Default, kCellIdentifier, eUserCellButtonStyleNone);
    cell->setSeparatorInset({});
    cell->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  }
  const auto contact = friendAt(table, indexPath);
  // A recycled cell still holds another row's data, so name, avatar and index path are set again
  // each time; with no contact, uid 0 stands in.
  const std::uint64_t uid = contact ? uidOf(*contact) : 0;
  UCUserInterface::setTextWithUid(cell->lbName(), uid);
  cell->ivAvatar()->setImageWithUid(uid);
  cell->setDelegate(selfAs<FriendListViewController>());
  cell->setIndexPath(indexPath);
  return cell;
}

std::optional<double> FriendListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

std::optional<double> FriendListViewController::heightForHeader(plat::TableView& table, long) {
  return isSearchTable(table) ? 0.0 : FriendListSectionHeaderView::kHeight;
}

plat::ViewPtr FriendListViewController::viewForHeader(plat::TableView& table, long section) {
  if (isSearchTable(table) || section < 0 || section >= static_cast<long>(uiDataArray_.size()))
    return nullptr;
  // The cached header is reused, because a new one would start stowed and fold the group at each
  // reload. Title and count are still refreshed below, since the group at this position may have
  // changed.
  auto header = cachedHeader(section);
  if (!header) {
    header = FriendListSectionHeaderView::create(
        {{0, 0}, {table.bounds().width(), FriendListSectionHeaderView::kHeight}});
    header->setDelegate(selfAs<FriendListViewController>());
    dicFriendHeaderCache_[std::to_string(section)] = header;
  }
  const auto& group = uiDataArray_[static_cast<std::size_t>(section)];
  header->setTitleWithName(groupTitle(group), group.friendAmount);
  return header;
}

void FriendListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The friend is copied before the search closes, because closing may change the results the
  // index path refers to.
  const auto contact = friendAt(table, indexPath);
  if (isSearchTable(table) && searchFriendController_->isActive()) searchFriendController_->setActive(false);
  if (!contact) return;
  // True from the delegate means it has dealt with the tap; false or no delegate opens the chat.
  if (const auto d = delegate(); d && d->friendListViewControllerDidSelectedRow(uidOf(*contact))) return;
  openChat(*contact);
}

void FriendListViewController::openChat(const IMSFriend& contact) {
  AddressBookChatOpener::openFriend(selfAs<FriendListViewController>(), contact);
}

std::shared_ptr<plat::TableView> FriendListViewController::frontTable() const {
  // Text in the bar decides, not the controller's active flag: a search just opened with an empty
  // field still counts as the main list.
  return searchFriendBar_ && !searchFriendBar_->text().empty()
             ? searchFriendController_->searchResultsTableView()
             : friendTableView_;
}

void FriendListViewController::userfaceDidClickWithIndexPath(plat::IndexPath indexPath) {
  // The tap came from the table in front; its index path means nothing in the other one.
  const auto table = frontTable();
  const auto contact = friendAt(*table, indexPath);
  if (!contact) return;
  table->selectRow(indexPath, false, plat::TableView::ScrollPosition::None);
  table->deselectRow(indexPath, true);
  const std::uint64_t uid = uidOf(*contact);
  if (const auto d = delegate()) {
    // The keyboard is put away before the delegate is asked, so this happens whatever it answers;
    // without a delegate the focus stays as it is.
    if (searchFriendBar_->isFirstResponder() || searchFriendBar_->searchField()->isFirstResponder())
      searchFriendBar_->resignFirstResponder();
    if (d->friendListViewControllerDidSelectedUserface(uid)) return;
  }
  IMSComponent::triggerAvatarClick(uid, selfAs<FriendListViewController>());
}

bool FriendListViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                      const std::string& replacement) {
  return acceptSearchTextChange(field, range, replacement);
}

void FriendListViewController::searchDisplayControllerWillBeginSearch(plat::SearchDisplayController&) {
  searchFriendBar_->setShowsCancelButton(true, true);
  for (const auto& subview : searchFriendBar_->subviews())
    if (auto button = std::dynamic_pointer_cast<plat::Button>(subview))
      button->setTitleColor(IMBundleManager::colorWithKey("color_1"), plat::kStateNormal);
  {
    // The background task writes this map under the same lock; it is emptied so that records of an
    // earlier search are not matched.
    std::lock_guard lock(usersMutex_);
    friendsUsers_.clear();
  }
  // What the resolving task walks is taken here, on the main thread.
  std::vector<std::pair<std::string, std::vector<IMSFriend>>> groups;
  for (const auto& group : uiDataArray_) {
    const std::string key = groupKey(group.friendGroupId);
    const auto found = friends_->find(key);
    groups.emplace_back(key, found == friends_->end() ? std::vector<IMSFriend>{} : found->second);
  }
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  // The lookup is synchronous and goes friend by friend, so it runs off the main thread at low
  // priority. A friend whose lookup gives nothing gets no record and cannot be found by the
  // search.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, groups] {
    for (const auto& [key, list] : groups) {
      std::map<std::string, AddressBookUser> users;
      for (const auto& contact : list)
        if (auto user = AddressBookSDK::shared()->userInfoSync(uidOf(contact), false, nullptr))
          users[contact.uri] = *user;
      // The page is locked only after the group's lookups are done, so a closing page is not held
      // through them; the finished map is then moved in under one short lock.
      auto page = weak.lock();
      if (!page) return;
      std::lock_guard lock(page->usersMutex_);
      page->friendsUsers_[key] = std::move(users);
    }
  });
}

bool FriendListViewController::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                const std::string& searchString) {
  filterContentForSearchText(searchString);
  return true;
}

void FriendListViewController::filterContentForSearchText(const std::string& searchText) {
  // Old hits are dropped and the table reloaded at once, so rows for the previous text do not stay
  // while the new search runs in the background.
  searchFriendsArray_.clear();
  const auto results = searchFriendController_->searchResultsTableView();
  results->reloadData();
  setSearchResultText(text("AddGroupViewController_showHUD_search"));
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  searchListWithInfo(searchText, [weak](const Hits& hits) {
    auto page = weak.lock();
    if (!page) return;
    page->searchFriendsArray_ = hits;
    page->searchFriendController_->searchResultsTableView()->reloadData();
    if (!hits.empty()) {
      if (page->noResultView_) page->noResultView_->setHidden(true);
    } else {
      page->showNoSearchResult();
    }
  });
}

void FriendListViewController::searchListWithInfo(const std::string& searchText,
                                                  std::function<void(const Hits&)> complete) {
  // Raised before the early return too, so clearing the field also outdates a running search: with
  // search 4 under way, an empty text makes the counter 5 and the hits of 4 are dropped.
  const std::uint64_t generation = ++searchGeneration_;
  // An empty text or one with a comma is answered at once, on the caller's thread, with no hits.
  if (searchText.empty() || searchText.find(',') != std::string::npos) return complete({});
  // The worker gets copies of the lists, so the only page data it reads is friendsUsers_, under
  // its lock.
  std::vector<std::pair<std::string, std::vector<IMSFriend>>> groups;
  for (const auto& group : uiDataArray_) {
    const std::string key = groupKey(group.friendGroupId);
    const auto found = friends_->find(key);
    if (found != friends_->end()) groups.emplace_back(key, found->second);
  }
  std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
  const std::string lowered = plat::text::lowercase(searchText);
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)
      ->async([weak, groups, lowered, generation, complete] {
        auto page = weak.lock();
        if (!page) return;
        Hits hits;
        {
          // Held for the whole match, so the resolving task waits with storing its next group.
          // Groups not resolved yet are skipped, and their friends are missing from this result.
          std::lock_guard lock(page->usersMutex_);
          for (const auto& [key, list] : groups) {
            const auto users = page->friendsUsers_.find(key);
            if (users == page->friendsUsers_.end()) continue;
            for (const auto& contact : list) {
              const auto user = users->second.find(contact.uri);
              if (user == users->second.end()) continue;
              const auto& u = user->second;
              // One of four texts must contain the typed one, anywhere and not just at the start:
              // "ang" finds "Wang".
              if (containsLower(u.displayName, lowered) || containsLower(u.nickNameFull, lowered) ||
                  containsLower(u.nickNameShort, lowered) || containsLower(u.orgUserCode, lowered))
                hits.push_back(contact);
            }
          }
        }
        // searchGeneration_ is read and the table touched only back on the main thread, which is
        // why the counter needs no lock.
        plat::DispatchQueue::main()->async([weak, generation, hits, complete] {
          auto page = weak.lock();
          // A newer search has started: these hits are for an older text.
          if (!page || generation != page->searchGeneration_) return;
          complete(hits);
        });
      });
}

void FriendListViewController::setSearchResultText(const std::string& resultText) {
  // Only labels that are direct subviews are changed; those inside noResultView_ lie one level
  // deeper and keep their text.
  for (const auto& subview : searchFriendController_->searchResultsTableView()->subviews())
    if (auto label = std::dynamic_pointer_cast<plat::Label>(subview)) label->setText(resultText);
}

void FriendListViewController::removeSystemSearchResultLabel() {
  // The class name test leaves out subclasses of Label that report another name.
  for (const auto& subview : searchFriendController_->searchResultsTableView()->subviews())
    if (auto label = std::dynamic_pointer_cast<plat::Label>(subview); label && label->className() == "Label")
      label->setText("");
}

void FriendListViewController::showNoSearchResult() {
  removeSystemSearchResultLabel();
  const auto results = searchFriendController_->searchResultsTableView();
  // Built on the first miss and afterwards only shown or hidden. The two lines sit at y 60 and 75
  // and the button at y 200; on a 320-wide table the button starts at x (320 - 200) / 2 = 60.
  if (!noResultView_) {
    noResultView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, results->frame().size});
    noResultView_->setBackgroundColor(qyv_colorWithHexString("f9f9f9"));
    const double width = results->frame().width();
    const auto color = qyv_colorWithHexString("4b4b4b").value_or(plat::Color::grayColor());
    double y = 60;
    for (const char* key : {"FriendListViewController_sorry_to_find_the_friend",
                            "FriendListViewController_possible_no_add_the_friend"}) {
      auto line = std::make_shared<plat::Label>(plat::Rect{{0, y}, {width, 15}});
      line->setFont(plat::Font::systemFont(15));
      line->setTextColor(color);
      line->setTextAlignment(plat::TextAlignment::Center);
      line->setText(text(key));
      noResultView_->addSubview(line);
      y += 15;
    }
    auto button = plat::Button::withType(plat::Button::Type::Custom);
    button->setFrame({{(width - 200) / 2, 200}, {200, 40}});
    button->setTitle(text("FriendInfoViewController_alert_Title_AddFriend"));
    button->titleLabel()->setFont(plat::Font::systemFont(18));
    button->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
    button->setBackgroundImage(IMBundleManager::imageNamed("common_sure_button_bg.png"), plat::kStateNormal);
    button->setBackgroundImage(IMBundleManager::imageNamed("common_sure_button_bg.png"),
                               plat::kStateHighlighted);
    std::weak_ptr<FriendListViewController> weak = selfAs<FriendListViewController>();
    button->addTarget(
        [weak](plat::Control&) {
          if (auto page = weak.lock()) page->onAddFriendMainVC();
        },
        plat::kTouchUpInside);
    noResultView_->addSubview(button);
    results->addSubview(noResultView_);
  }
  noResultView_->setHidden(false);
}

void FriendListViewController::onAddFriendMainVC() {
  // Without a navigation controller the tap does nothing.
  if (auto navigation = navigationController())
    navigation->pushViewController(AddFriendMainViewController::create(), true);
}
