/*
 * Runs the search from the typed text to the rows shown. The search display's callbacks pass the
 * text to filterContentForSearchText, which hides the empty view and asks the view model to
 * search; when the view model publishes, the observation reloads the results table, and the row
 * count then decides whether the empty view shows. The bar exists after initWithController, while
 * the results table is wired only in setSearchController, so code that touches the table checks
 * for the controller first.
 */
#include "im/ui/groups/lists/IMRecentGroupListSearchComponent.h"

#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/groups/SearchLocalGroupCellHandler.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Label.h"
#include "uikit/QYVCommon.h"

namespace {

constexpr const char* kTrackEvent = "IM_group_home";
constexpr const char* kSearchImage = "general_not_icon_seach";
// While the bar is edited the list moves up over the hidden segment control and grows by as
// much. The stand-in keeps the navigation bar during a search, so the move is by this distance
// from where the list rests rather than to fixed tops of 20 and 44.
constexpr double kSearchLift = 24;

}  // namespace

// The controller's view should already have its frame, since the bar takes its width from it;
// without a controller the bar is 0 wide. Delegates are set here and not in a constructor because
// they need the shared_ptr to the component.
std::shared_ptr<IMRecentGroupListSearchComponent> IMRecentGroupListSearchComponent::initWithController(
    const std::shared_ptr<plat::ViewController>& controller) {
  auto component = std::make_shared<IMRecentGroupListSearchComponent>();
  component->controller_ = controller;
  const double width = controller ? controller->view()->frame().width() : 0;
  component->searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {width, 44}});
  component->searchBar_->setTranslucent(false);
  component->searchBar_->setDelegate(component);
  component->searchBar_->setPlaceholder(IMBundleManager::localizedText("RecentListView_search_Placeholder"));
  component->searchHandler_ = std::make_unique<SearchLocalGroupCellHandler>(controller, nullptr);
  return component;
}

// Can be called again with another controller, and null just drops the current one. The component
// becomes delegate and data source of the results table, so the row methods below serve that
// table, not the page's own list.
void IMRecentGroupListSearchComponent::setSearchController(
    const plat::SearchDisplayControllerPtr& searchController) {
  searchController_ = searchController;
  if (!searchController) return;
  const auto self = std::static_pointer_cast<IMRecentGroupListSearchComponent>(shared_from_this());
  searchController->setDelegate(self);
  const auto table = searchController->searchResultsTableView();
  table->setDelegate(self);
  table->setDataSource(self);
  table->setTableFooterView(std::make_shared<plat::View>());
  table->setEditing(false);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  plat::Rect frame;
  if (const auto page = controller_.lock()) {
    const auto size = page->view()->frame().size;
    // Leaves out two top bar heights: with a page of 500 and a bar height of 50 the view would be
    // 400 high. If the page is already gone the frame stays empty.
    frame = {{0, 0}, {size.width, size.height - 2 * kUIScreen_TopBarHeight}};
  }
  const NoResultViewModel model(kSearchImage, "", "", "");
  // The previous empty view is taken out first, or a second call would leave two of them stacked
  // when the same table comes back.
  if (emptyView_) emptyView_->removeFromSuperview();
  emptyView_ = NoResultView::create(frame, &model);
  // Hidden until numberOfRows has a count to judge by.
  emptyView_->setAlpha(0);
  table->addSubview(emptyView_);
}

// Old observations are dropped before the new one is added, so a replaced view model can no longer
// reload the table.
void IMRecentGroupListSearchComponent::setViewModel(
    const std::shared_ptr<IMRecentGroupListSearchViewModel>& viewModel) {
  viewModel_ = viewModel;
  observation_.unobserveAll();
  std::weak_ptr<IMRecentGroupListSearchComponent> weak =
      std::static_pointer_cast<IMRecentGroupListSearchComponent>(shared_from_this());
  observation_.observe(viewModel, IMRecentGroupListSearchViewModel::kSearchResultArrayKey, plat::kObserveNew,
                       [weak](const plat::KeyValueChange&) {
                         const auto self = weak.lock();
                         // Results can arrive before a search controller is set; they are then not
                         // drawn, but the view model keeps them for the next reload.
                         if (self && self->searchController_)
                           self->searchController_->searchResultsTableView()->reloadData();
                       });
}

// Prepares the empty view for this text and starts the search without waiting for it. Until the
// results are published, the table keeps the rows of the previous search.
void IMRecentGroupListSearchComponent::filterContentForSearchText(const std::string& searchText) {
  if (searchController_) {
    // The display's own "no results" label stays blank: the empty view says it instead.
    for (const auto& subview : searchController_->searchResultsTableView()->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(subview)) {
        // Only labels that are direct children of the table are reached, and this runs again at
        // each change of the text, so a label added later is blanked the next time.
        label->setText("");
        label->setNumberOfLines(2);
        auto frame = label->frame();
        frame.size.height = 150;
        label->setFrame(frame);
      }
  }
  if (emptyView_) {
    const std::string title =
        plat::formatText(IMBundleManager::localizedText("Search_Result_Empty"), {searchText});
    emptyView_->reloadWithModel(NoResultViewModel(kSearchImage, title, "", ""));
    // The title already names the new text while its result is still unknown, so the view is
    // hidden here; the reload that follows the result shows it again if there are no rows.
    emptyView_->setAlpha(0);
  }
  if (viewModel_) viewModel_->searchWithKeyword(searchText);
}

void IMRecentGroupListSearchComponent::searchBarTextDidBeginEditing(plat::SearchBar& /*bar*/) {
  if (const auto page = controller_.lock()) {
    auto frame = page->view()->frame();
    // Moving up and growing by the same 24 keeps the bottom edge in place: a page at y 64 with
    // height 400 goes to y 40 with height 424, and both end at 464.
    frame.origin.y -= kSearchLift;
    frame.size.height += kSearchLift;
    page->view()->setFrame(frame);
  }
}

// The exact reverse of searchBarTextDidBeginEditing. The frame is changed relative to its current
// value, so each begin needs one end, or the page would drift by 24 points.
void IMRecentGroupListSearchComponent::searchBarTextDidEndEditing(plat::SearchBar& /*bar*/) {
  if (const auto page = controller_.lock()) {
    auto frame = page->view()->frame();
    frame.origin.y += kSearchLift;
    frame.size.height -= kSearchLift;
    page->view()->setFrame(frame);
  }
}

void IMRecentGroupListSearchComponent::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  bar.setText("");
  IMTrackEventManager::trackingEventName(kTrackEvent, "搜索");
}

void IMRecentGroupListSearchComponent::searchDisplayControllerWillBeginSearch(
    plat::SearchDisplayController&) {
  if (segmentController_) segmentController_->setHidden(true);
  IMTrackEventManager::trackingEventName(kTrackEvent, "搜索");
}

void IMRecentGroupListSearchComponent::searchDisplayControllerDidEndSearch(plat::SearchDisplayController&) {
  if (segmentController_) segmentController_->setHidden(false);
}

// Returns false because the new results are not there yet; the table is reloaded by the
// observation when they are published. Returning true would ask for a reload with the old rows.
bool IMRecentGroupListSearchComponent::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                        const std::string& searchString) {
  filterContentForSearchText(searchString);
  return false;
}

// The scope itself plays no part: the text now in the bar is simply searched again.
bool IMRecentGroupListSearchComponent::shouldReloadTableForSearchScope(plat::SearchDisplayController&, long) {
  filterContentForSearchText(searchBar_->text());
  return false;
}

// Gives an empty value for a row outside the results. With 2 results, rows 0 and 1 are valid, and
// row 2 or -1 gives the empty value instead of reading past the end.
plat::Value IMRecentGroupListSearchComponent::resultAt(long row) const {
  const auto& results = viewModel_ ? *viewModel_->searchResultArray() : std::vector<IMSGroup>{};
  if (row < 0 || row >= static_cast<long>(results.size())) return {};
  return IMSGroupData::value(results[static_cast<std::size_t>(row)]);
}

// Besides counting, this switches the empty view: 0 rows set its alpha to 1, any other count to 0.
// It therefore has to be reached through a reload after each result. Without a view model the
// count is 0.
long IMRecentGroupListSearchComponent::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  const long count = viewModel_ ? static_cast<long>(viewModel_->searchResultArray()->size()) : 0;
  if (emptyView_) emptyView_->setAlpha(count == 0 ? 1 : 0);
  return count;
}

// The cell, height and tap methods all look the group up by row and leave the rest to the same
// handler, so they agree on what a row holds.
plat::TableViewCellPtr IMRecentGroupListSearchComponent::cellForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  return searchHandler_->cellForRowAtIndexPath(table, indexPath, resultAt(indexPath.row));
}

std::optional<double> IMRecentGroupListSearchComponent::heightForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  return searchHandler_->heightForRowAtIndexPath(table, indexPath, resultAt(indexPath.row));
}

// The event is logged for a tap on a result, not when a search finds something.
void IMRecentGroupListSearchComponent::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  IMTrackEventManager::trackingEventName(kTrackEvent, "搜索成功");
  table.deselectRow(indexPath, true);
  searchHandler_->didSelectRowAtIndexPath(table, indexPath, resultAt(indexPath.row));
}
