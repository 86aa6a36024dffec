/*
 * Makes one object the data source and delegate of both tables and the delegate of the search bar,
 * so a single set of row methods answers for recommendations and search results alike. The views
 * and the model are made when the view loads; until then their accessors return null. From there
 * the page follows the model through observer_ and hands the work on rows to cellHandler_.
 */
#pragma once
// The discovery page: recommended public accounts, page by page, and above them a search bar that
// switches the list to the server's search by name (only the search button sends a search;
// clearing the text or cancelling goes back to the recommendations). Each row can follow its
// account at once; pulling up loads the next page while there are more.

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class NoResultView;
class PublicAccountAddSearchHandler;
class PublicAccountAddViewModel;

class PublicAccountAddViewController : public plat::ViewController,
                                       public plat::TableViewDataSource,
                                       public plat::TableViewDelegate,
                                       public plat::SearchBarDelegate,
                                       public plat::SearchDisplayDelegate {
 public:
  // Names the page for className() and for both ends of the page-view log, which need the same
  // name to pair up.
  static constexpr const char* kClassName = "PublicAccountAddViewController";
  // Shared by the tracked actions of this page; the second argument of each tracking call tells
  // them apart.
  static constexpr const char* kSearchEvent = "IM_public_search";
  // Applies in recommended mode; search results get a header height of 0.
  static constexpr double kRecommendedHeaderHeight = 22;
  static constexpr double kToastSeconds = 2;

  // A page has to be owned by a shared_ptr before its view loads, because self() uses
  // shared_from_this; calling the constructor alone does not give that.
  static std::shared_ptr<PublicAccountAddViewController> create();
  PublicAccountAddViewController() = default;
  ~PublicAccountAddViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<PublicAccountAddViewModel>& viewModel() const { return viewModel_; }
  const plat::SearchBarPtr& publicSearchBar() const { return publicSearchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  const std::shared_ptr<plat::TableView>& publicTableView() const { return publicTableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<PublicAccountAddSearchHandler>& cellHandler() const { return cellHandler_; }
  // Null until the first toast, then the HUD of the latest one, even after it has hidden.
  const plat::ProgressHUDPtr& hud() const { return hud_; }
  const std::shared_ptr<plat::View>& loadingView() const { return loadingView_; }
  const std::shared_ptr<plat::Label>& loadingLabel() const { return loadingLabel_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void core_leftButtonClick();
  void showToast(const std::string& text, bool autoHide);
  void hideToast();
  // Has to run again after each change of the label's text, as both frames are computed from its
  // measured width.
  void updateLoadingLabelWidth();

  // Both tables.
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // Search bar and display.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;

 private:
  void buildViews();
  void observeViewModel();
  void onPublicAccountsChanged();
  void showEmptyViewForRecommended();
  void setLoadMoreFlag(bool hasMore);
  plat::Value rowAt(long row) const;
  // Not for use in the constructor or destructor, where no shared_ptr to the page can be had.
  std::shared_ptr<PublicAccountAddViewController> self();

  std::shared_ptr<PublicAccountAddViewModel> viewModel_;
  plat::SearchBarPtr publicSearchBar_;
  plat::SearchDisplayControllerPtr searchController_;
  std::shared_ptr<plat::TableView> publicTableView_;
  // A subview of the results table, shown and hidden through its alpha.
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<PublicAccountAddSearchHandler> cellHandler_;
  plat::ProgressHUDPtr hud_;
  // Declared after viewModel_ and so destroyed before it; the page's destructor has already ended
  // the observations by then.
  plat::KeyValueObservationController observer_;
  std::shared_ptr<plat::View> loadingView_;
  std::shared_ptr<plat::Label> loadingLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> loadingIndicator_;
  // True until the first viewDidAppear, which attaches the load-more control and the hasMore
  // observer once.
  bool firstAppear_ = true;
};
