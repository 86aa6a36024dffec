/*
 * Runs a search as a two-state switch, setActive, driven by events from the bar, by taps on the
 * dimming cover and by direct calls. Going active puts the cover into the contents view; text
 * changes then reload the result table and put it in or take it out; ending the search undoes all
 * this. The controller owns the bar, the table and the cover, but holds the contents controller
 * and the delegate weakly, so both are locked anew where they are used. Delegate calls are made in
 * the middle of these steps, which makes the order of state changes matter.
 */
#include "platform/ui/SearchDisplayController.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

std::shared_ptr<SearchDisplayController> SearchDisplayController::create(
    SearchBarPtr searchBar, const std::shared_ptr<ViewController>& contentsController) {
  auto controller = std::make_shared<SearchDisplayController>(std::move(searchBar), contentsController);
  // This needs a finished shared_ptr, so it can't be done in the constructor. The bar keeps the
  // listener weakly, so there is no ownership cycle and the caller must hold on to the controller.
  controller->bar_->setDisplayListener(controller);
  return controller;
}

SearchDisplayController::SearchDisplayController(SearchBarPtr searchBar,
                                                 const std::shared_ptr<ViewController>& contentsController)
    : bar_(std::move(searchBar)), contents_(contentsController) {}

SearchResultsTableView::SearchResultsTableView() : noResults_(std::make_shared<Label>()) {
  noResults_->setText(SystemStrings::text(kNoResultsText));
  noResults_->setTextAlignment(TextAlignment::Center);
  noResults_->setHidden(true);
}

void SearchResultsTableView::layoutSubviews() {
  if (!noResults_->superview()) addSubview(noResults_);
  TableView::layoutSubviews();
  // Rows are summed over all sections: sections of 0 and 2 rows hide the label, while no sections
  // at all show it.
  long rows = 0;
  for (long s = 0; s < numberOfSections(); ++s)
    rows += numberOfRows(s);
  noResults_->setFrame({{0, 44}, {bounds().width(), 44}});
  noResults_->setHidden(rows > 0);
}

void SearchResultsTableView::touchesBegan(const TouchSet& touches, const Event& event) {
  if (touched_) touched_();
  TableView::touchesBegan(touches, event);
}

void SearchResultsTableView::contentOffsetDidChange() {
  TableView::contentOffsetDidChange();
  // Offset changes made by code while no drag is under way don't reach the listener, so they leave
  // the keyboard up.
  if (isDragging() && touched_) touched_();
}

std::shared_ptr<TableView> SearchDisplayController::searchResultsTableView() {
  if (!table_) {
    auto table = std::make_shared<SearchResultsTableView>();
    // A direct subview from the start, so pages find it before the first layout.
    table->addSubview(table->noResultsLabel());
    table->setAutoresizingMask(kFlexibleSize);
    // Held weakly so that a table kept by a page doesn't keep the bar alive.
    std::weak_ptr<SearchBar> bar = bar_;
    table->setTouchListener([bar] {
      const auto shown = bar.lock();
      if (shown && shown->searchField()->isFirstResponder()) shown->resignFirstResponder();
    });
    table_ = table;
  }
  return table_;
}

Rect SearchDisplayController::coverFrame() {
  const auto contents = contents_.lock();
  if (!contents) return {};
  const ViewPtr view = contents->view();
  // A bar that is in no view is taken to lie at the top of the contents, so its height alone is
  // the offset. Otherwise its bottom edge is converted: a bar 44 high at y 20 in a view 480 high
  // gives top 64 and a cover 416 high.
  double top = bar_->frame().height();
  if (bar_->superview()) top = bar_->convertRectTo(bar_->bounds(), view.get()).maxY();
  const Rect bounds = view->bounds();
  return {{0, top}, {bounds.width(), std::max(0.0, bounds.height() - top)}};
}

void SearchDisplayController::setActive(bool active, bool /*animated*/) {
  if (active == active_) return;
  // Keeps the controller alive to the end of the call, even if a delegate drops its last other
  // reference. It must already be owned by a shared_ptr, as create() arranges.
  const auto self = std::static_pointer_cast<SearchDisplayController>(shared_from_this());
  const auto delegate = delegate_.lock();
  if (active) {
    if (delegate) delegate->searchDisplayControllerWillBeginSearch(*this);
    // Set before the bar is touched: focusing the field below can report that editing began, which
    // calls setActive(true) again, and the check at the top then ends that inner call.
    active_ = true;
    bar_->setShowsCancelButton(true, true);
    if (const auto contents = contents_.lock()) {
      dimming_ = std::make_shared<View>(coverFrame());
      dimming_->setBackgroundColor(Color::white(0, 0.4));
      dimming_->setAutoresizingMask(kFlexibleSize);
      // The controller owns the cover, and the cover its recognizer, so a strong capture here
      // would keep all three alive for good.
      std::weak_ptr<SearchDisplayController> weak = self;
      dimming_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto c = weak.lock()) c->setActive(false, true);
      }));
      contents->view()->addSubview(dimming_);
    }
    if (!bar_->searchField()->isFirstResponder()) bar_->becomeFirstResponder();
    if (delegate) delegate->searchDisplayControllerDidBeginSearch(*this);
    return;
  }
  if (delegate) delegate->searchDisplayControllerWillEndSearch(*this);
  active_ = false;
  // The delegate hears that the table was hidden between the will-end and did-end calls, and only
  // if it was showing.
  hideResults();
  if (dimming_) dimming_->removeFromSuperview();
  dimming_.reset();
  // Setting the text in code raises no change event; one arriving here would start the search
  // again, because active_ is already false.
  bar_->setText("");
  bar_->resignFirstResponder();
  bar_->setShowsCancelButton(false, true);
  if (delegate) delegate->searchDisplayControllerDidEndSearch(*this);
}

void SearchDisplayController::showResults() {
  const auto contents = contents_.lock();
  // While the table is showing, further typing neither moves it nor repeats the did-show call. The
  // frame is worked out afresh at each new showing.
  if (!contents || isShowingResults()) return;
  const auto table = searchResultsTableView();
  table->setFrame(coverFrame());
  contents->view()->addSubview(table);
  if (const auto delegate = delegate_.lock()) delegate->didShowSearchResultsTableView(*this, *table);
}

void SearchDisplayController::hideResults() {
  if (!isShowingResults()) return;
  // The table leaves the view but stays in table_, so the next search reuses the same object.
  table_->removeFromSuperview();
  if (const auto delegate = delegate_.lock()) delegate->didHideSearchResultsTableView(*this, *table_);
}

void SearchDisplayController::setSelectedScope(long scope) {
  const auto delegate = delegate_.lock();
  // Without a delegate the table is reloaded. This creates the table if need be but doesn't show
  // it.
  if (!delegate || delegate->shouldReloadTableForSearchScope(*this, scope))
    searchResultsTableView()->reloadData();
}

void SearchDisplayController::searchBarTextDidBeginEditing(SearchBar& /*bar*/) {
  setActive(true, true);
}

void SearchDisplayController::searchBarTextDidChange(SearchBar& /*bar*/, const std::string& text) {
  // Typing can arrive while inactive, for example after code ended the search and the field got
  // focus back without a new begin event.
  if (!active_) setActive(true, true);
  const auto delegate = delegate_.lock();
  if (!delegate || delegate->shouldReloadTableForSearchString(*this, text))
    searchResultsTableView()->reloadData();
  if (text.empty())
    hideResults();
  else
    showResults();
}

void SearchDisplayController::searchBarCancelButtonClicked(SearchBar& /*bar*/) {
  setActive(false, true);
}

}  // namespace plat
