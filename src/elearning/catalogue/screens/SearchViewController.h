/*
 * Declares a screen that is at once the search bar's delegate, the data source of its tables and
 * the observer of its model. Input goes from the bar or a recent search to the model, and the
 * answer returns as a message that fills the sections shown. The object must be held by a
 * shared_ptr, because it hands out pointers to itself while its view loads. The public accessors
 * give read-only references to the state, which changes only through the callbacks.
 */
#pragma once
// The learning module's search: one box that asks the job service for trains, open courses and
// jobs by title at once, shows up to five hits of each kind in a section of its own (a more row
// opens the whole kind), and opens the detail of a tapped hit. Until a search, and whenever the
// box is focused again, the learner's recent searches show on top; they can be reused, deleted
// one by one or cleared. The study home pushes the screen; cancel pops it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appframework/Message.h"
#include "elearning/catalogue/model/SearchModel.h"
#include "elearning/catalogue/screens/SearchHitRows.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/ViewController.h"

class SearchViewController : public plat::ViewController,
                             public plat::SearchBarDelegate,
                             public plat::SearchDisplayDelegate,
                             public JWTableView_Delegate,
                             public appfw::MessageResponder {
 public:
  static constexpr const char* kClassName = "SearchViewController";
  // Also the row index of the more row, as rows count from 0: hits take 0 to 4 and the more row
  // takes 5. It must stay below kLimit, or no answer of that size could bring up the more row.
  static constexpr std::size_t kShownPerKind = 5;
  // The size passed with each search. It is larger than kShownPerKind so that the answer itself
  // can show that there are further hits.
  static constexpr long long kLimit = 10;

  // One kind's block in the result table. Sections are built only from a successful answer and
  // only for kinds with hits, so hits is neither empty nor holds null pointers. It may hold more
  // than are shown, as the cut is made when rows are counted.
  struct Section {
    searchrows::Kind kind;
    std::vector<std::shared_ptr<appfw::ActiveObject>> hits;
  };

  ~SearchViewController() override;
  std::string className() const override { return kClassName; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerDidBeginSearch(plat::SearchDisplayController& controller) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // The one way into loadData: both kinds of search start the table's header load and leave the
  // request to this callback.
  void JWTableViewDelegate_beginLoadData_Header() override { loadData(); }
  // Nothing is paged here; further hits of a kind are reached through the more row.
  void JWTableViewDelegate_beginLoadData_Footer() override {}

  // Lets the message dispatch know that ApiRoutine is implemented here.
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void loadData();
  void clearRecordBtnDidClicked();

  const std::shared_ptr<plat::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<plat::SearchDisplayController>& searchDisplayC() const { return searchDisplayC_; }
  const std::shared_ptr<plat::TableView>& recordTableView() const { return recordTableView_; }
  const std::shared_ptr<JWTableView>& resultTableView() const { return resultTableView_; }
  const std::shared_ptr<EmptyView>& listEmptyView() const { return emptyView_; }
  const std::vector<std::string>& recordArr() const { return recordArr_; }
  const std::vector<Section>& resultTableArr() const { return resultTableArr_; }
  const std::shared_ptr<SearchModel>& searchModel() const { return searchModel_; }
  bool isPushMoreVC() const { return isPushMoreVC_; }

 private:
  void initUI();
  void loadHistoryData();
  void showResultTable();
  void openHit(const Section& section, std::size_t row);

  std::shared_ptr<plat::SearchBar> searchBar_;
  std::shared_ptr<plat::SearchDisplayController> searchDisplayC_;
  // Is taken out of the view when a search runs and added again when the box begins a search, so
  // it may have no parent while this pointer keeps it alive.
  std::shared_ptr<plat::TableView> recordTableView_;
  std::shared_ptr<JWTableView> resultTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  // The rows of the record table, in the order the model gave them. A change has to be made in the
  // model too, or the deleted text would be back the next time the screen loads.
  std::vector<std::string> recordArr_;
  // Replaced as a whole by each successful answer and kept on failure.
  std::vector<Section> resultTableArr_;
  // Null until loadHistoryData has run, which is why the destructor, cancel and ApiRoutine check
  // it.
  std::shared_ptr<SearchModel> searchModel_;
  // True from the tap on a result until the next viewDidAppear, whichever screen was pushed.
  bool isPushMoreVC_ = false;
};
