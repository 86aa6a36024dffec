#pragma once
// "actList": the activities of the configured area, newest first, 20 a page. The first page
// shows from the local cache at once and is then replaced by the server's; later pulls ask the
// server. The user searches by name, narrows the list to a sub-area through the area popover
// (only with "showAreaConfig" on), opens a card's detail page and reaches the own activities
// through the title drop-down. Fresh rows (first pages, non-empty searches) record the newest
// activity id.
//
// Load-more continues the list that is shown: it reuses the filter of the refresh, search or
// area choice that produced the rows (a search's keyword is gone from the bar by then).
// Keywords are spliced into the service's filter language, so a keyword holding the clause
// joiner or an operator word is refused like an empty one.
//
// All state belongs to the main queue; cached answers arriving on the data layer's queue move
// there first, and answers for a page that went away are dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/activity/sdk/ActivityModels.h"
#include "social/activity/ui/ActivityPopover.h"
#include "social/activity/ui/DropDownListView.h"

class ActivityListViewController : public plat::ViewController,
                                   public plat::TableViewDataSource,
                                   public plat::TableViewDelegate,
                                   public plat::SearchBarDelegate,
                                   public DropDownListViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "listCell";
  static constexpr const char* kFilterIdentifier = "filterIdentifier";
  static constexpr std::int64_t kRootAreaCode = 100000;
  static constexpr long kPageSize = 20;
  static constexpr double kRowHeight = 110;
  static constexpr double kAreaRowHeight = 35;
  static constexpr double kAreaTableHeight = 315;
  static constexpr double kSearchBarHeight = 44;

  enum ResultStatus : long { kRefresh = 1, kLoadMore = 2, kSearch = 3 };

  ~ActivityListViewController() override;
  std::string className() const override { return "ActivityListViewController"; }
  void viewDidLoad() override;
  // The area menu lies over the navigation view: it goes with the page, not onto the next one.
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // The filter of the current keyword and area choice (clauses joined by " and ").
  std::string buildFilter() const;
  void loadDataWithForceRequest(bool force);
  void loadMoreData();
  void searchWithKeyword(const std::string& text);
  void searchRequestList();
  void requestAreas();
  void popupAreaList();
  void fitFilterTable();
  void onDropDown();
  void showResultWithHUD(const std::string& text);
  // Whether the keyword can stand in the filter language as a name to match.
  static bool isAcceptableKeyword(const std::string& keyword);

  // Table views (the list and the area table).
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  // Search bar.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  // Title drop-down.
  void selectedIndex(long index) override;
  void onRemoveFromeSuperView() override;

  std::int64_t areaCode = 0;
  std::int64_t selectedArea = 0;
  std::vector<Area> areaList;
  bool isLoadingArea = false;
  std::vector<Activity> listArr;
  long limit = kPageSize;
  long offset = 0;
  std::optional<std::string> searchKeyword;
  long resultStauts = 0;
  bool forceRequest = false;

  long areaCodeMean() const { return areaCode == kRootAreaCode ? 0 : 1; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<plat::TableView>& filterTable() const { return filterTable_; }
  const std::shared_ptr<ActivityPopover>& popover() const { return popover_; }
  const std::shared_ptr<plat::Button>& areaButton() const { return areaButton_; }
  const std::shared_ptr<plat::Button>& titleButton() const { return titleButton_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return title_Label_; }
  const std::shared_ptr<plat::ImageView>& selectTipView() const { return selectTipView_; }
  const std::shared_ptr<DropDownListView>& selectView() const { return selectView_; }
  // Created on first use.
  std::shared_ptr<plat::View> noSearchResultView();
  bool isShowingNoSearchResult() const { return noSearchResultView_ && !noSearchResultView_->isHidden(); }

 private:
  std::weak_ptr<ActivityListViewController> weakSelf();
  // The filter of refresh and load-more: none without an area code or with the area choice off.
  std::string pagingFilter() const;
  void setNoMoreData(bool noMore);
  void saveMaxActivityId();
  void showFirstPage(std::vector<Activity> rows, bool fromServer);
  void showLoadedActivity(const plat::Value& record);
  void chooseArea(const Area& area);
  void bounceAreaButton();
  void hideNoSearchResult();
  // Whether the rows are the result of a search by name (not of an area choice).
  bool showsKeywordResult() const;
  // Leaves a search by name: the rows become the first page again, as a pull makes them.
  void leaveKeywordResult();

  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::SearchBar> searchBar_;
  std::shared_ptr<plat::TableView> filterTable_;
  std::shared_ptr<ActivityPopover> popover_;
  std::shared_ptr<plat::Button> areaButton_;
  std::shared_ptr<plat::Button> titleButton_;
  std::shared_ptr<plat::Label> title_Label_;
  std::shared_ptr<plat::ImageView> selectTipView_;
  std::shared_ptr<DropDownListView> selectView_;
  std::shared_ptr<plat::View> noSearchResultView_;
  // The filter that produced the rows shown, which load-more continues.
  std::string shownFilter_;
};
