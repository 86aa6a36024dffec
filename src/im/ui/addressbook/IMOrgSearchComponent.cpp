/*
 * Runs the user search laid over the organisation tree. A change of the text goes through
 * filterContentForSearchText to post, which queries the SDK on a global queue, sorts the page
 * there and hands it back on the main queue. The answer is then measured against searchString_ and
 * pageNum_, so a late page for another text is not listed. loadMoreData takes the same road for
 * further pages, held back by firstPageLoading_ and loadingMore_. The table callbacks read
 * searchResultArray_, and taps and check states are passed to the host behind delegate.
 */
#include "im/ui/addressbook/IMOrgSearchComponent.h"

#include <algorithm>

#include "foundation/ZXUPerformance.h"
#include "im/ui/addressbook/IMOrgCells.h"
#include "im/ui/addressbook/OrganizationSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Window.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kCellIdentifier = "IMOrgSearchUserCell";
constexpr const char* kTrackName = "IM_org_search";

// Cuts spaces and tabs at both ends and keeps those inside: "\t ab c " has first = 2 and last = 5,
// so substr(2, 4) gives "ab c". Line breaks are not trimmed.
std::string trimSpacesAndTabs(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone has no first character to keep, and substr with npos would throw, so it
  // becomes the empty string here.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Numbers are accepted beside strings; a value of another kind gives empty text, so the label it
// feeds stays blank.
std::string stringOf(const plat::Value& value) {
  if (value.isString()) return value.stringValue();
  if (value.isNumber()) return value.description();
  return "";
}

// The enter and leave tags are both built from this name, and betweenTag needs the two spelled
// exactly as they were marked.
std::string timingName(const std::string& text) {
  return " 搜索字符串 " + text;
}

}  // namespace

IMOrgSearchComponent::~IMOrgSearchComponent() {
  if (hud_) hud_->removeFromSuperview();
}

// Creation takes two steps because setUp calls shared_from_this, which throws while the
// constructor is still running. An object built through the public constructor alone has no search
// controller, and resultTable would dereference null.
std::shared_ptr<IMOrgSearchComponent> IMOrgSearchComponent::initWithController(
    const std::shared_ptr<plat::ViewController>& controller) {
  auto component = std::make_shared<IMOrgSearchComponent>(controller);
  component->setUp();
  return component;
}

IMOrgSearchComponent::IMOrgSearchComponent(const std::shared_ptr<plat::ViewController>& controller)
    : controller_(controller) {}

void IMOrgSearchComponent::setUp() {
  // The controller is held weakly; if it is already gone, the bar starts from an empty rectangle
  // with only its height of 36 set.
  const auto controller = controller_.lock();
  const plat::Rect bounds = controller ? controller->view()->bounds() : plat::Rect{};
  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{bounds.x(), bounds.y()}, {bounds.width(), 36}});
  searchBar_->setDelegate(shared_from_this());
  searchBar_->setClipsToBounds(false);
  searchBar_->setPlaceholder(IMBundleManager::localizedText("IMOrgSearchComponent_search_org"));
  searchController_ = plat::SearchDisplayController::create(searchBar_, controller);
  searchController_->setDelegate(shared_from_this());
  const auto table = searchController_->searchResultsTableView();
  table->setDataSource(shared_from_this());
  table->setDelegate(shared_from_this());
  table->setTableFooterView(std::make_shared<plat::View>());
  table->setAutoresizingMask(0);
  table->setEditing(false);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->registerCell(kCellIdentifier, [](const std::string& id) {
    return std::make_shared<IMOrgSearchUserCell>(plat::TableViewCell::Style::Default, id);
  });
}

// Null when the result table is not of the type that carries such a label; setStatus then does
// nothing.
std::shared_ptr<plat::Label> IMOrgSearchComponent::statusLabel() const {
  const auto table = std::dynamic_pointer_cast<plat::SearchResultsTableView>(resultTable());
  return table ? table->noResultsLabel() : nullptr;
}

// Takes a text key, not the words themselves. An empty key clears the label without a lookup.
void IMOrgSearchComponent::setStatus(const std::string& key) {
  if (const auto label = statusLabel())
    label->setText(key.empty() ? "" : IMBundleManager::localizedText(key));
}

// These descriptors go to the SDK with the query, and sortPage repeats the same order through its
// Key. A change here needs the same change to the members of Key.
std::vector<ZXUSortDescriptor> IMOrgSearchComponent::getSortedDescriptors() {
  return {{"uce_displayName.length", true},
          {"uce_displayName", true},
          {"nickNameShort", true},
          {"nickNameFull", true}};
}

// Orders one page in place. Pages are not merged with each other, so a later page may hold names
// that would sort before those already listed.
void IMOrgSearchComponent::sortPage(std::vector<std::shared_ptr<UCUser>>& users) {
  // Null entries must go first, as the comparison dereferences both users and cellForRow later
  // does the same without a check.
  std::erase(users, nullptr);
  // The defaulted comparison goes through the members in the order they are declared, so that
  // order is the sort order. "Bo" (length 2) comes before "Ann" (length 3), while "Ann" comes
  // before "Bob" because their lengths are equal and the names decide.
  struct Key {
    std::size_t length;
    std::string name, shortName, fullName;
    auto operator<=>(const Key&) const = default;
  };
  auto keyOf = [](const UCUser& user) {
    const std::string name = user.uce_displayName().value_or("");
    return Key{plat::text::utf16Length(name), name, user.nickNameShort(), user.nickNameFull()};
  };
  // A stable sort keeps users with equal keys in the order the SDK gave them.
  std::stable_sort(users.begin(), users.end(),
                   [&](const auto& a, const auto& b) { return keyOf(*a) < keyOf(*b); });
}

void IMOrgSearchComponent::searchBarTextDidBeginEditing(plat::SearchBar&) {
  IMTrackEventManager::trackingEventName(kTrackName, "搜索");
  if (const auto host = delegate.lock()) host->willShowSearchView();
}

void IMOrgSearchComponent::searchBarTextDidEndEditing(plat::SearchBar&) {
  if (const auto host = delegate.lock()) host->willHideSearchView();
}

void IMOrgSearchComponent::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  IMTrackEventManager::trackingEventName(kTrackName, "取消");
  bar.setText("");
}

// Returns false because the answer comes later: the search reloads the table itself once it has
// something to show.
bool IMOrgSearchComponent::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                            const std::string& searchString) {
  filterContentForSearchText(searchString);
  return false;
}

void IMOrgSearchComponent::didShowSearchResultsTableView(plat::SearchDisplayController&,
                                                         plat::TableView& table) {
  table.setContentInset({});
  table.setScrollIndicatorInsets({});
  // The host is told at each showing, before the one-time part below, so that it can place the
  // table anew.
  if (const auto host = delegate.lock()) host->willShowSearchResultTableView();
  if (!firstShowTableView_) return;
  // The table is held through this component's search controller, so a handler with a strong
  // reference would keep the component alive in a cycle.
  std::weak_ptr<IMOrgSearchComponent> weak = shared_from_this();
  QYV_addPullToLoadMoreWithActionHandler(table, [weak](QYVRefreshControl&) {
    if (const auto component = weak.lock()) component->loadMoreData();
  });
  // Keeps a later showing of the table from adding the load-more control again.
  firstShowTableView_ = false;
}

void IMOrgSearchComponent::didHideSearchResultsTableView(plat::SearchDisplayController&, plat::TableView&) {
  if (const auto host = delegate.lock()) host->willHideSearchResultsTableView();
}

// Asks for one page, counted from 0, and calls done on the main queue. A null outcome means the
// query failed or there was no organisation; an empty list means the search worked and found
// nobody. Callers rely on that difference to choose their message.
void IMOrgSearchComponent::post(const std::string& text, std::uint64_t page,
                                std::function<void(IMOrgSearchComponent&, const Outcome& users)> done) {
  std::weak_ptr<IMOrgSearchComponent> weak = shared_from_this();
  // The inputs are taken here, on the main thread; the worker touches only its copies.
  // The page's organisation object is never changed off the main thread: workers get a copy.
  const auto organization = OrganizationSDK::workingCopy(virtualOrg);
  const bool increment = enableIncrementOrganization;
  plat::DispatchQueue::global()->async([weak, organization, increment, text, page, done] {
    const auto sdk = OrganizationSDK::shared();
    plat::Error error;
    // The SDK's organisation is shared with every page and worker: this one sets its own copy.
    auto target =
        organization ? organization : OrganizationSDK::workingCopy(sdk->currentNodeOrganization(&error));
    Outcome users;
    if (target) {
      target->enableIncrementUpdate = increment;
      target->userSortDescriptors = getSortedDescriptors();
      if (auto found = sdk->searchUsers(*target, text, kPageSize, page, &error)) {
        sortPage(*found);
        // The page is moved into a shared list, so passing it to the main queue copies a pointer
        // and not the users.
        users = std::make_shared<std::vector<std::shared_ptr<UCUser>>>(std::move(*found));
      }
    }
    plat::DispatchQueue::main()->async([weak, users, done] {
      // If the component has gone in the meantime, done is not called at all.
      if (const auto component = weak.lock()) done(*component, users);
    });
  });
}

// Starts a new search from page 0. Text that is blank after trimming asks the SDK nothing: it
// empties the list and shows the no-result message.
void IMOrgSearchComponent::filterContentForSearchText(const std::string& text) {
  setStatus("");
  const std::string trimmed = trimSpacesAndTabs(text);
  const auto table = resultTable();
  if (trimmed.empty()) {
    searchResultArray_.clear();
    table->reloadData();
    setStatus("IMOrgSearchComponent_no_result");
    return;
  }
  // The HUD appears only when there is nothing to look at. Hits of the previous text stay in the
  // list until the new answer replaces them.
  if (searchResultArray_.empty()) {
    if (!hud_) {
      const auto window = plat::Window::keyWindow();
      // Made once and reused by later searches. Without a key window it is created but attached to
      // nothing.
      hud_ = window ? std::make_shared<plat::ProgressHUD>(*window) : std::make_shared<plat::ProgressHUD>();
      hud_->setMode(plat::ProgressHUD::Mode::Indeterminate);
      if (window) window->addSubview(hud_);
    }
    hud_->setLabelText(IMBundleManager::localizedText("IMOrgSearchComponent_searching"));
    hud_->show(true);
  }
  ZXUPerformance::sharedInstance()->markTag("enter - " + timingName(trimmed));
  // From here on this text decides which answers count, so it is set before the request is posted.
  searchString_ = trimmed;
  pageNum_ = 0;
  // Holds loadMoreData back until page 0 has answered; a further page could otherwise be added to
  // the hits of the previous text.
  firstPageLoading_ = true;
  post(trimmed, 0, [trimmed](IMOrgSearchComponent& self, const Outcome& users) {
    // With "a" typed and then "ab", the answer for "a" finds searchString_ at "ab": it changes
    // neither the list nor the flags, though its timing is still recorded.
    const bool current = trimmed == self.searchString_;
    if (current) self.firstPageLoading_ = false;
    if (users && current) {
      self.searchResultArray_ = *users;
      self.resultTable()->reloadData();
      // pageNum_ is the next page to ask for, not the last one shown.
      self.pageNum_ = 1;
      if (users->empty()) self.setStatus("IMOrgSearchComponent_no_result");
    } else if (!users && current) {
      self.setStatus("IMOrgSearchComponent_failure");
    }
    const auto performance = ZXUPerformance::sharedInstance();
    performance->markTag("leave - " + timingName(trimmed));
    performance->recordName(timingName(trimmed), performance->betweenTag("enter - " + timingName(trimmed),
                                                                         "leave - " + timingName(trimmed)));
    if (self.hud_) self.hud_->hide(true);
  });
}

void IMOrgSearchComponent::loadMoreData() {
  const auto table = resultTable();
  // A further page only after the first one and one at a time, so no page comes twice.
  if (firstPageLoading_ || loadingMore_ || searchString_.empty()) {
    // While a further page is loading, its own answer will end the control. In the other two cases
    // no such answer is coming, so the control is ended here.
    if (!loadingMore_) QYV_endLoadMore(*table);
    return;
  }
  const std::string text = searchString_;
  const std::uint64_t page = pageNum_;
  ZXUPerformance::sharedInstance()->markTag("enter - " + timingName(text));
  loadingMore_ = true;
  // The page is appended only if both text and page number still match. With 20 hits listed and
  // pageNum_ at 1, an answer of 7 users makes 27 rows and pageNum_ 2. A failed page leaves
  // pageNum_ alone, so the next pull asks for the same page again.
  post(text, page, [text, page](IMOrgSearchComponent& self, const Outcome& users) {
    self.loadingMore_ = false;
    if (users && text == self.searchString_ && page == self.pageNum_) {
      self.searchResultArray_.insert(self.searchResultArray_.end(), users->begin(), users->end());
      self.resultTable()->reloadData();
      self.pageNum_ = page + 1;
    }
    QYV_endLoadMore(*self.resultTable());
    const auto performance = ZXUPerformance::sharedInstance();
    performance->markTag("leave - " + timingName(text));
    performance->recordName(timingName(text), performance->betweenTag("enter - " + timingName(text),
                                                                      "leave - " + timingName(text)));
  });
}

void IMOrgSearchComponent::reloadSearchResultUserList() {
  resultTable()->reloadData();
}

void IMOrgSearchComponent::changeSearchDisplayControllerFrame(plat::Rect frame) {
  resultTable()->setFrame(frame);
}

// Falls back to no check state when the host is gone or does not answer this question.
IMOrgUserCheckStatus IMOrgSearchComponent::checkStatusOf(const std::shared_ptr<UCUser>& user) {
  const auto host = delegate.lock();
  return host && host->answersGetUserCheckStatus() ? host->getUserCheckStatus(user)
                                                   : IMOrgUserCheckStatusNone;
}

long IMOrgSearchComponent::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(searchResultArray_.size());
}

std::optional<double> IMOrgSearchComponent::heightForRow(plat::TableView&, plat::IndexPath) {
  return IMOrgSearchUserCell::cellHeight();
}

plat::TableViewCellPtr IMOrgSearchComponent::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<IMOrgSearchUserCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell)
    cell = std::make_shared<IMOrgSearchUserCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the list gets a cell without content instead of an access out of range.
  if (row >= searchResultArray_.size()) return cell;
  const auto& user = searchResultArray_[row];
  cell->faceContentView()->setAvatarWithUid(user->uid());
  cell->nameLabel()->setText(user->uce_displayName().value_or(""));
  cell->contentLabel()->setText(stringOf(user->orgExInfo()["node_name"]));
  cell->setOrgUserCodeLabelText(IMOrgUserCodeText(*user, isOrgUserCodeVisible));
  cell->updateCheckStatus(checkStatusOf(user));
  // The last row has no line under it: with 3 hits that is row 2, since 2 + 1 == 3.
  cell->setLineHidden(row + 1 == searchResultArray_.size());
  return cell;
}

void IMOrgSearchComponent::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  IMTrackEventManager::trackingEventName(kTrackName, "搜索成功");
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < searchResultArray_.size()) {
    // A copy of the pointer, not a reference into the list, so the user stays valid even if the
    // host's reaction changes the results.
    const auto user = searchResultArray_[row];
    const auto host = delegate.lock();
    if (host && host->answersDidSelectUser()) {
      const IMOrgUserCheckStatus status = host->didSelectUser(user);
      // The new state goes straight into the visible cell without a reload; if the table has no
      // such cell for the row, nothing is updated.
      if (const auto cell = std::dynamic_pointer_cast<IMOrgSearchUserCell>(table.cellForRow(indexPath)))
        cell->updateCheckStatus(status);
    }
  }
  table.deselectRow(indexPath, false);
}
