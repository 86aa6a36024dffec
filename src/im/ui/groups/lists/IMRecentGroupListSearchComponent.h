#pragma once
// The search of the recent group list: its search bar (the table header of the page), the
// results table of the search display the my-groups page builds over that bar, and the empty
// view over the results. Typing filters through the search view model; results arrive later and
// reload the results table. The my-groups page's segment control is hidden while a search runs.

#include <memory>
#include <string>

#include "im/ui/groups/CustomSegmentControl.h"
#include "im/ui/groups/lists/IMRecentGroupListSearchViewModel.h"
#include "im/ui/shell/JWBaseCellHandler.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"

class IMRecentGroupListSearchComponent : public plat::Object,
                                         public plat::SearchBarDelegate,
                                         public plat::SearchDisplayDelegate,
                                         public plat::TableViewDataSource,
                                         public plat::TableViewDelegate {
 public:
  static std::shared_ptr<IMRecentGroupListSearchComponent> initWithController(
      const std::shared_ptr<plat::ViewController>& controller);
  std::string className() const override { return "IMRecentGroupListSearchComponent"; }

  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  void setSearchController(const plat::SearchDisplayControllerPtr& searchController);
  const std::shared_ptr<IMRecentGroupListSearchViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(const std::shared_ptr<IMRecentGroupListSearchViewModel>& viewModel);
  const std::shared_ptr<CustomSegmentControl>& segmentController() const { return segmentController_; }
  void setSegmentController(std::shared_ptr<CustomSegmentControl> segment) {
    segmentController_ = std::move(segment);
  }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  JWBaseCellHandler* searchHandler() const { return searchHandler_.get(); }

  void filterContentForSearchText(const std::string& searchText);

  // The search bar.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  // The search display.
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerDidEndSearch(plat::SearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;
  // The results table.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  plat::Value resultAt(long row) const;

  std::weak_ptr<plat::ViewController> controller_;
  plat::SearchBarPtr searchBar_;
  plat::SearchDisplayControllerPtr searchController_;
  std::shared_ptr<IMRecentGroupListSearchViewModel> viewModel_;
  std::shared_ptr<CustomSegmentControl> segmentController_;
  std::unique_ptr<JWBaseCellHandler> searchHandler_;
  std::shared_ptr<NoResultView> emptyView_;
  plat::KeyValueObservationController observation_;
};
