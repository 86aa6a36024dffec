#pragma once
// A search display controller: binds a search bar to a result table that covers its contents
// controller's view while searching. Editing the bar makes it active (willBeginSearch, a dimming
// cover below the bar, the cancel button, didBeginSearch); each typed change asks
// shouldReloadTableForSearchString and reloads the table when answered true, then a non-empty
// text shows the result table (didShowSearchResultsTableView) and an empty one hides it; the
// cancel button (or setActive(false)) ends it (willEndSearch, the table and cover go, the text is
// emptied, the keyboard resigns, didEndSearch). Transitions complete at once.
//
// The cover and the result table follow the contents view's size (a page that makes room for
// the keyboard shrinks them with it). A finger put on the result table, or dragging it, puts the
// keyboard away and leaves the search active, so the results and what the keyboard covered can
// be reached.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace plat {

class SearchDisplayController;

class SearchDisplayDelegate {
 public:
  virtual ~SearchDisplayDelegate() = default;
  virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController& /*controller*/) {}
  virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController& /*controller*/) {}
  virtual void searchDisplayControllerWillEndSearch(SearchDisplayController& /*controller*/) {}
  virtual void searchDisplayControllerDidEndSearch(SearchDisplayController& /*controller*/) {}
  virtual bool shouldReloadTableForSearchString(SearchDisplayController& /*controller*/,
                                                const std::string& /*searchString*/) {
    return true;
  }
  virtual bool shouldReloadTableForSearchScope(SearchDisplayController& /*controller*/, long /*scope*/) {
    return true;
  }
  virtual void didShowSearchResultsTableView(SearchDisplayController& /*controller*/, TableView& /*table*/) {}
  virtual void didHideSearchResultsTableView(SearchDisplayController& /*controller*/, TableView& /*table*/) {}
};

// The result table of a search display, with its built-in "No Results" label.
class SearchResultsTableView : public TableView {
 public:
  static constexpr const char* kNoResultsText = "No Results";
  SearchResultsTableView();
  std::string className() const override { return "SearchResultsTableView"; }
  const std::shared_ptr<Label>& noResultsLabel() const { return noResults_; }
  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  // Told when a finger comes down on the table and when a drag moves it.
  void setTouchListener(std::function<void()> listener) { touched_ = std::move(listener); }

 protected:
  void contentOffsetDidChange() override;

 private:
  std::shared_ptr<Label> noResults_;
  std::function<void()> touched_;
};

class SearchDisplayController : public Object, public SearchBarDelegate {
 public:
  static std::shared_ptr<SearchDisplayController> create(
      SearchBarPtr searchBar, const std::shared_ptr<ViewController>& contentsController);
  std::string className() const override { return "SearchDisplayController"; }

  const SearchBarPtr& searchBar() const { return bar_; }
  std::shared_ptr<ViewController> searchContentsController() const { return contents_.lock(); }
  // Made on first use. It holds the display's own "No Results" label as a direct subview, shown
  // only while the table has no rows (pages may write into it or blank it).
  std::shared_ptr<TableView> searchResultsTableView();
  // The cover below the bar while active (it ends the search when tapped); null when inactive.
  const ViewPtr& dimmingView() const { return dimming_; }

  bool isActive() const { return active_; }
  void setActive(bool active, bool animated = false);
  // Whether the result table is on screen.
  bool isShowingResults() const { return table_ && table_->superview() != nullptr; }

  void setDelegate(std::weak_ptr<SearchDisplayDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SearchDisplayDelegate> delegate() const { return delegate_.lock(); }

  // The scope bar's choice changed.
  void setSelectedScope(long scope);

  // Heard from the bar.
  void searchBarTextDidBeginEditing(SearchBar& bar) override;
  void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(SearchBar& bar) override;

  SearchDisplayController(SearchBarPtr searchBar, const std::shared_ptr<ViewController>& contentsController);

 private:
  // The area below the bar in the contents view.
  Rect coverFrame();
  void showResults();
  void hideResults();

  SearchBarPtr bar_;
  std::weak_ptr<ViewController> contents_;
  std::weak_ptr<SearchDisplayDelegate> delegate_;
  std::shared_ptr<TableView> table_;
  ViewPtr dimming_;
  bool active_ = false;
};

using SearchDisplayControllerPtr = std::shared_ptr<SearchDisplayController>;

}  // namespace plat
