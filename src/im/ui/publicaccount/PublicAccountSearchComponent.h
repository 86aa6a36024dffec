#pragma once
// The search bar of the subscribed-account list and the results it lays over the list: every
// change of the text runs a local search (PublicAccountListLocalSearchViewModel) and the results
// table reloads when the results are published. An empty result shows the empty view with the
// typed text. Made by the list page while it builds its view; holds the page weakly.

#include <memory>
#include <string>

#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class NoResultView;
class PublicAccountListLocalSearchViewModel;
class PublicAccountLocalSearchHandler;

class PublicAccountSearchComponent : public plat::SearchBarDelegate,
                                     public plat::SearchDisplayDelegate,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate,
                                     public std::enable_shared_from_this<PublicAccountSearchComponent> {
 public:
  static constexpr const char* kSearchEvent = "IM_public_search";

  static std::shared_ptr<PublicAccountSearchComponent> initWithController(
      const std::shared_ptr<plat::ViewController>& controller);
  PublicAccountSearchComponent() = default;
  ~PublicAccountSearchComponent() override;

  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  const std::shared_ptr<PublicAccountListLocalSearchViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<NoResultView>& emptySearchView() const { return emptySearchView_; }

  // Search bar.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  // Search display: both run the search and answer no (the results reload when published).
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;

  // Results table.
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void filterContentForSearchText(const std::string& text);

 private:
  void build(const std::shared_ptr<plat::ViewController>& controller);
  void setupSearchEmptyView();
  void setSearchResultText(const std::string& text);
  plat::Value rowAt(long row) const;

  std::weak_ptr<plat::ViewController> controller_;
  plat::SearchBarPtr searchBar_;
  plat::SearchDisplayControllerPtr searchController_;
  std::shared_ptr<PublicAccountLocalSearchHandler> searchHandler_;
  std::shared_ptr<PublicAccountListLocalSearchViewModel> viewModel_;
  plat::KeyValueObservationController observer_;
  std::shared_ptr<NoResultView> emptySearchView_;
};
