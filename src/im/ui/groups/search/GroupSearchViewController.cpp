#include "im/ui/groups/search/GroupSearchViewController.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/common/PublicAccountRecommendedHeader.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/SearchGroupResultTableViewCell.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

void track(const std::string& param) {
  IMTrackEventManager::trackingEventName(GroupSearchViewController::kTrackEvent, param);
}

void setNoMore(plat::TableView* table, bool hasMore) {
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  if (content) content->setLoadMoreFlag(hasMore ? 0 : 1);
}

}  // namespace

GroupSearchViewController::~GroupSearchViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

const plat::SelectorTable& GroupSearchViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<GroupSearchViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::weak_ptr<GroupSearchViewController> GroupSearchViewController::weakSelf() {
  return std::static_pointer_cast<GroupSearchViewController>(plat::ViewController::shared_from_this());
}

std::shared_ptr<plat::TableView> GroupSearchViewController::resultsTable() const {
  return searchController_ ? searchController_->searchResultsTableView() : nullptr;
}

void GroupSearchViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<GroupSearchViewController>(plat::ViewController::shared_from_this());
  const std::weak_ptr<GroupSearchViewController> weak = self;
  // The first recommendations are asked for before the lists exist; the answer fills them.
  setIsRecommanded(true);
  firstShowSearchTableView_ = true;
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item",
                   plat::Value::dictionary({{"text", T("AddFriendMainViewController_SearchGroup")}})}}));
  const auto root = view();
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));

  tableView_ = std::make_shared<plat::TableView>(root->frame(), plat::TableView::Style::Plain);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const auto makeHeader = [](const std::string& id) {
    return std::make_shared<PublicAccountRecommendedHeader>(id);
  };
  tableView_->registerHeaderFooter(PublicAccountRecommendedHeader::identifier(), makeHeader);
  root->addSubview(tableView_);

  searchBar_ = PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder(
      T("GroupSearchViewController_Search_Title"));
  searchBar_->setDelegate(self);
  searchBarContainer_ = std::make_shared<plat::View>(searchBar_->frame());
  searchBarContainer_->addSubview(searchBar_);
  tableView_->setTableHeaderView(searchBarContainer_);

  searchController_ = plat::SearchDisplayController::create(searchBar_, self);
  searchController_->setDelegate(self);
  const auto results = searchController_->searchResultsTableView();
  results->setDataSource(self);
  results->setDelegate(self);
  results->setTableFooterView(std::make_shared<plat::View>());
  results->setEditing(false);
  results->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  results->registerHeaderFooter(PublicAccountRecommendedHeader::identifier(), makeHeader);

  QYV_addPullToLoadMoreWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadDate();
  });
  setupEmptyView();
}

void GroupSearchViewController::viewWillAppear(bool /*animated*/) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void GroupSearchViewController::viewWillDisappear(bool /*animated*/) {
  IMTrackEventManager::endLogPageView(kPageName);
}

void GroupSearchViewController::setupEmptyView() {
  const NoResultViewModel model(kEmptyImage, "", "", "");
  const auto size = view()->frame().size;
  emptyView_ = NoResultView::create({{0, 0}, {size.width, size.height - kUIScreen_TopBarHeight}}, &model);
  emptyView_->setAlpha(0);
  resultsTable()->addSubview(emptyView_);
}

void GroupSearchViewController::showEmptyView() {
  if (emptyView_) emptyView_->setAlpha(1);
}

void GroupSearchViewController::setIsRecommanded(bool on) {
  isRecommanded_ = on;
  if (!on) return;
  ++generation_;
  start_ = 0;
  loadRecommendData();
}

void GroupSearchViewController::setSearchString(const std::string& text) {
  searchString_ = text;
  if (!text.empty()) isRecommanded_ = false;
}

void GroupSearchViewController::loadDate() {
  if (isRecommanded_) return loadRecommendData();
  const auto weak = weakSelf();
  const auto generation = generation_;
  // A text of digits alone is a group's number, which a keyword search of names never finds.
  const bool number =
      !searchString_.empty() && std::all_of(searchString_.begin(), searchString_.end(),
                                            [](unsigned char c) { return std::isdigit(c) != 0; });
  GroupsSDK::shared()->searchGroup(
      searchString_, number ? GroupsSDK::kSearchByNumber : GroupsSDK::kSearchByKeyword, start_,
      kSearchPageSize,
      [weak, generation](const plat::Value& items, bool more) {
        if (const auto page = weak.lock()) page->loaded(generation, true, items, more);
      },
      [weak, generation](const plat::Error& error) {
        if (const auto page = weak.lock()) page->failed(generation, error);
      });
}

void GroupSearchViewController::loadRecommendData() {
  const auto weak = weakSelf();
  const auto generation = generation_;
  GroupsSDK::shared()->getRecommendGroups(
      start_, kRecommendPageSize,
      [weak, generation](const plat::Value& items, bool more) {
        if (const auto page = weak.lock()) page->loaded(generation, false, items, more);
      },
      [weak, generation](const plat::Error& error) {
        if (const auto page = weak.lock()) page->failed(generation, error);
      });
}

void GroupSearchViewController::endLoadMore() {
  if (tableView_) QYV_endLoadMore(*tableView_);
  if (const auto results = resultsTable()) QYV_endLoadMore(*results);
}

void GroupSearchViewController::reloadBoth() {
  if (tableView_) tableView_->reloadData();
  if (const auto results = resultsTable()) results->reloadData();
}

void GroupSearchViewController::loaded(std::uint64_t generation, bool keyword, const plat::Value& items,
                                       bool more) {
  endLoadMore();
  if (generation != generation_) return;
  hasMore_ = more;
  setLoadMoreFlag(more);
  setLoadMoreFlagSearch(more);
  auto groups = GroupListItem::listFromJSON(items);
  if (start_ == 0)
    groupArray_ = std::move(groups);
  else
    groupArray_.insert(groupArray_.end(), groups.begin(), groups.end());
  start_ += keyword ? kSearchPageSize : kRecommendPageSize;
  if (keyword) {
    if (emptyView_) emptyView_->setAlpha(groupArray_.empty() ? 1 : 0);
    reloadBoth();
    return;
  }
  reloadBoth();
  if (groupArray_.empty()) showEmptyView();
}

void GroupSearchViewController::failed(std::uint64_t generation, const plat::Error& error) {
  endLoadMore();
  if (generation != generation_ || !isViewLoaded()) return;
  QYVToastHud::instance()->show(true, imsdkErrorDescription(error), view());
  const auto weak = weakSelf();
  plat::DispatchQueue::main()->after(std::chrono::seconds(1), [weak] {
    if (const auto page = weak.lock()) page->showEmptyView();
  });
}

void GroupSearchViewController::setLoadMoreFlag(bool hasMore) {
  setNoMore(tableView_.get(), hasMore);
}

void GroupSearchViewController::setLoadMoreFlagSearch(bool hasMore) {
  // The result list has no control before it first shows; the control then takes this state.
  setNoMore(resultsTable().get(), hasMore);
}

void GroupSearchViewController::setSearchResultText(const std::string& text) {
  const auto results = resultsTable();
  if (!results) return;
  for (const auto& subview : results->subviews()) {
    const auto label = std::dynamic_pointer_cast<plat::Label>(subview);
    if (!label) continue;
    auto frame = label->frame();
    frame.size.height = 150;
    label->setFrame(frame);
    label->setNumberOfLines(2);
    label->setText(text);
  }
}

void GroupSearchViewController::searchGroupByString(const std::string& text) {
  if (text.empty()) {
    // Nothing to search for: back to the recommendations, as when the text is emptied.
    if (emptyView_) emptyView_->setAlpha(0);
    searchString_.clear();
    setIsRecommanded(true);
    return;
  }
  groupArray_.clear();
  if (const auto results = resultsTable()) results->reloadData();
  setSearchResultText("");
  emptyView_->setAlpha(0);
  emptyView_->reloadWithModel(
      NoResultViewModel(kEmptyImage, plat::formatText(T("Search_Result_Empty"), {text}), "", ""));
  setSearchString(text);
  ++generation_;
  start_ = 0;
  loadDate();
}

void GroupSearchViewController::core_leftButtonClick() {
  track("查找群-返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

// --- lists ---

long GroupSearchViewController::numberOfSections(plat::TableView& /*table*/) {
  return 1;
}

long GroupSearchViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(groupArray_.size());
}

plat::TableViewCellPtr GroupSearchViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<SearchGroupResultTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = AddFriendBaseTableViewCell::create<SearchGroupResultTableViewCell>(
        plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= groupArray_.size()) return cell;
  cell->lineView()->setHidden(row + 1 == groupArray_.size());
  cell->setGroupListItem(groupArray_[row]);
  cell->setIndexPath(indexPath);
  return cell;
}

std::optional<double> GroupSearchViewController::heightForRow(plat::TableView& /*table*/,
                                                              plat::IndexPath /*indexPath*/) {
  return kRowHeight;
}

std::optional<double> GroupSearchViewController::heightForHeader(plat::TableView& /*table*/,
                                                                 long /*section*/) {
  return isRecommanded_ ? kHeaderHeight : 0;
}

plat::ViewPtr GroupSearchViewController::viewForHeader(plat::TableView& table, long /*section*/) {
  auto header = std::dynamic_pointer_cast<PublicAccountRecommendedHeader>(
      table.dequeueReusableHeaderFooterView(PublicAccountRecommendedHeader::identifier()));
  if (header) header->categoryLabel()->setText(T("GroupSearchViewController_recommended_title_title"));
  return header;
}

void GroupSearchViewController::didSelectRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= groupArray_.size()) return;
  track("搜索成功");
  qyv_pushViewController(*this, GroupDetailInfoViewController::initWithGroupListItem(groupArray_[row]), true,
                         nullptr);
}

// --- the bar and the display ---

void GroupSearchViewController::searchBarTextDidBeginEditing(plat::SearchBar& bar) {
  track("搜索");
  bar.setShowsCancelButton(true, true);
}

void GroupSearchViewController::searchBarTextDidEndEditing(plat::SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
}

void GroupSearchViewController::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  searchGroupByString(bar.text());
  bar.resignFirstResponder();
}

void GroupSearchViewController::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  if (emptyView_) emptyView_->setAlpha(0);
  track("取消");
  setIsRecommanded(true);
  bar.resignFirstResponder();
}

void GroupSearchViewController::searchBarTextDidChange(plat::SearchBar& /*bar*/, const std::string& text) {
  if (emptyView_) emptyView_->setAlpha(0);
  if (text.empty() && !isRecommanded_) {
    setIsRecommanded(true);
    searchString_.clear();
  }
}

void GroupSearchViewController::didShowSearchResultsTableView(plat::SearchDisplayController& /*controller*/,
                                                              plat::TableView& table) {
  if (!firstShowSearchTableView_) return;
  firstShowSearchTableView_ = false;
  const auto weak = weakSelf();
  const auto control = QYV_addPullToLoadMoreWithActionHandler(table, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadDate();
  });
  if (control) {
    control->setOriginalContentInsetY(table.contentInset().top);
    control->setOriginalContentInsetBottom(0);
  }
  setNoMore(&table, hasMore_);
}

void GroupSearchViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  if (tableView_) core_insetBelowNavigationBar(*this, *tableView_);
}
