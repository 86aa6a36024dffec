#pragma once
// Finding groups on the server: the page opens on the groups the server recommends, ten a page,
// under a search bar; the search key replaces them by the keyword search's results, twenty a
// page; cancelling or emptying the text returns to the recommendations. One list of groups feeds
// the page's table and the search display's result list, both paging on with a load-more control
// (the result list's made when it first shows). A row opens the group information page.
//
// Every mode entry starts a new generation: answers of an earlier one are dropped (their load-more
// controls still end), so a late page of the old mode never mixes with the new list. A search
// submitted with an empty text returns to the recommendations like emptying the text does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/groups/GroupListItem.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/Error.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class GroupSearchViewController : public plat::ViewController,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate,
                                  public plat::SearchBarDelegate,
                                  public plat::SearchDisplayDelegate {
 public:
  static constexpr const char* kPageName = "GroupSearchViewController";
  static constexpr const char* kTrackEvent = "IM_group_search";
  static constexpr const char* kCellIdentifier = "SearchGroupCell";
  static constexpr std::uint32_t kRecommendPageSize = 10;
  static constexpr std::uint32_t kSearchPageSize = 20;
  static constexpr double kRowHeight = 66;
  static constexpr double kHeaderHeight = 25;
  static constexpr const char* kEmptyImage = "general_not_icon_seach";

  std::string className() const override { return "GroupSearchViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  ~GroupSearchViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // Switching on resets the offset and loads the first recommendations; off only stores it.
  void setIsRecommanded(bool on);
  bool isRecommanded() const { return isRecommanded_; }
  // The next page of the current mode.
  void loadDate();
  void loadRecommendData();
  void searchGroupByString(const std::string& text);
  void setSearchString(const std::string& text);
  const std::string& searchString() const { return searchString_; }
  void setupEmptyView();
  void showEmptyView();
  void setLoadMoreFlag(bool hasMore);
  void setLoadMoreFlagSearch(bool hasMore);
  void setSearchResultText(const std::string& text);
  void core_leftButtonClick();

  const std::vector<GroupListItem>& groupArray() const { return groupArray_; }
  std::uint32_t start() const { return start_; }
  bool firstShowSearchTableView() const { return firstShowSearchTableView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }

  // Both lists.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The bar (its editing begins and ends stand for should-begin and should-end) and the display.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void didShowSearchResultsTableView(plat::SearchDisplayController& controller,
                                     plat::TableView& table) override;

 private:
  std::weak_ptr<GroupSearchViewController> weakSelf();
  std::shared_ptr<plat::TableView> resultsTable() const;
  void endLoadMore();
  void loaded(std::uint64_t generation, bool keyword, const plat::Value& items, bool more);
  void failed(std::uint64_t generation, const plat::Error& error);
  void reloadBoth();

  std::vector<GroupListItem> groupArray_;
  std::string searchString_;
  std::uint32_t start_ = 0;
  bool isRecommanded_ = false;
  bool firstShowSearchTableView_ = true;
  std::shared_ptr<plat::TableView> tableView_;
  plat::SearchBarPtr searchBar_;
  std::shared_ptr<plat::View> searchBarContainer_;
  plat::SearchDisplayControllerPtr searchController_;
  std::shared_ptr<NoResultView> emptyView_;
  std::uint64_t generation_ = 0;
  // The last answer's has-more, for a load-more control made after it.
  bool hasMore_ = true;
};
