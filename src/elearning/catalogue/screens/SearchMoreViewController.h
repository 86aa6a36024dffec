#pragma once
// Every hit of one kind (1 open courses, 2 trains, 3 jobs) for a search text, ten a page: the
// opener sets `type` and `searchText` and pushes it. The learner may edit the text and search
// again in the same kind, pull up for further pages while fewer than the total are shown, and
// open a hit's detail, which goes back without animation. Back pops this screen; cancel leaves
// both search screens.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/SearchModel.h"
#include "elearning/catalogue/screens/SearchHitRows.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"

class SearchMoreViewController : public BaseViewController,
                                 public JWTableView_Delegate,
                                 public plat::SearchBarDelegate,
                                 public plat::SearchDisplayDelegate {
 public:
  static constexpr long long kLimit = 10;

  ~SearchMoreViewController() override;
  std::string className() const override { return "SearchMoreViewController"; }

  int type = 1;
  std::string searchText;

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void JWTableViewDelegate_beginLoadData_Header() override { loadData(); }
  void JWTableViewDelegate_beginLoadData_Footer() override;
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;

  void loadData();
  void leftButtonPress();

  const std::shared_ptr<plat::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<JWTableView>& resultTableView() const { return resultTableView_; }
  const std::shared_ptr<EmptyView>& listEmptyView() const { return emptyView_; }
  const std::vector<std::shared_ptr<appfw::ActiveObject>>& tableArr() const { return tableArr_; }
  const std::shared_ptr<SearchModel>& searchModel() const { return searchModel_; }

 private:
  searchrows::Kind kind() const;
  void buildViews();
  void stopObserving();

  std::shared_ptr<plat::SearchBar> searchBar_;
  std::shared_ptr<plat::SearchDisplayController> searchDisplayC_;
  std::shared_ptr<plat::Button> leftButton_;
  std::shared_ptr<JWTableView> resultTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::vector<std::shared_ptr<appfw::ActiveObject>> tableArr_;
  std::shared_ptr<SearchModel> searchModel_;
};
