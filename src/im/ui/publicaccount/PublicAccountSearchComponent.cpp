/*
 * Connects a search bar, its results table and a search view model. Typed text goes through
 * filterContentForSearchText to the view model; the change of searchResultArray reloads the table,
 * which then asks numberOfRows and rowAt for the new content. Cells, heights and taps are left to
 * the search handler, which receives each account wrapped in a value. The table callbacks rely on
 * the objects made in build, so the component has to come from initWithController.
 */
#include "im/ui/publicaccount/PublicAccountSearchComponent.h"

#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/publicaccount/PublicAccountListLocalSearchViewModel.h"
#include "im/ui/publicaccount/PublicAccountLocalSearchHandler.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/TextFormat.h"
#include "uikit/QYVCommon.h"

std::shared_ptr<PublicAccountSearchComponent> PublicAccountSearchComponent::initWithController(
    const std::shared_ptr<plat::ViewController>& controller) {
  // Two steps, because build hands out weak_from_this(), which is empty until a shared_ptr owns
  // the component.
  auto component = std::make_shared<PublicAccountSearchComponent>();
  component->build(controller);
  return component;
}

PublicAccountSearchComponent::~PublicAccountSearchComponent() {
  // Ends the observation before the view model and the other members are destroyed.
  observer_.unobserveAll();
}

void PublicAccountSearchComponent::build(const std::shared_ptr<plat::ViewController>& controller) {
  controller_ = controller;
  searchBar_ = PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder(
      IMBundleManager::localizedText("PublicAccountSearchComponent_search_the_public"));
  searchBar_->setDelegate(weak_from_this());
  searchController_ = plat::SearchDisplayController::create(searchBar_, controller);
  searchController_->setDelegate(weak_from_this());
  const auto results = searchController_->searchResultsTableView();
  results->setDataSource(weak_from_this());
  results->setDelegate(weak_from_this());
  results->setTableFooterView(std::make_shared<plat::View>());
  results->setEditing(false);
  results->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  searchHandler_ = std::make_shared<PublicAccountLocalSearchHandler>(controller, nullptr);
  viewModel_ = PublicAccountListLocalSearchViewModel::create();
  // The component owns the observer and the observer holds this block, so a strong capture would
  // keep the component alive.
  std::weak_ptr<PublicAccountSearchComponent> weak = weak_from_this();
  observer_.observe(viewModel_, "searchResultArray", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (const auto self = weak.lock()) self->searchController_->searchResultsTableView()->reloadData();
  });
  setupSearchEmptyView();
}

void PublicAccountSearchComponent::setupSearchEmptyView() {
  NoResultViewModel model("general_not_icon_seach", "", "", "");
  const auto page = controller_.lock();
  const plat::Rect bounds = page ? page->view()->bounds() : plat::Rect{};
  // Leaves room for two top bars. Without a page the bounds are zero, and the clamp turns the
  // negative height into 0.
  emptySearchView_ = NoResultView::create(
      {{0, 0}, {bounds.width(), std::max(0.0, bounds.height() - 2 * kUIScreen_TopBarHeight)}}, &model);
  // Starts invisible; numberOfRows decides from then on.
  emptySearchView_->setAlpha(0);
  searchController_->searchResultsTableView()->addSubview(emptySearchView_);
}

void PublicAccountSearchComponent::filterContentForSearchText(const std::string& text) {
  const NoResultViewModel model(
      "general_not_icon_seach",
      plat::formatText(IMBundleManager::localizedText("Search_Result_Empty"), {text}), "", "");
  // The empty view gets the new text before the search starts, so a result published at once
  // already finds the matching words.
  emptySearchView_->reloadWithModel(model);
  setSearchResultText("");
  viewModel_->searchText(text);
}

// Blanks the results table's own no-results label, so only the empty view speaks.
void PublicAccountSearchComponent::setSearchResultText(const std::string& text) {
  const auto results = searchController_->searchResultsTableView();
  for (const auto& subview : results->subviews()) {
    const auto label = std::dynamic_pointer_cast<plat::Label>(subview);
    // Only direct subviews that are labels are touched; the empty view and the cells are passed
    // over unless they are labels themselves.
    if (!label) continue;
    plat::Rect frame = label->frame();
    frame.size.height = 150;
    label->setFrame(frame);
    label->setNumberOfLines(2);
    label->setText(text);
  }
}

void PublicAccountSearchComponent::searchBarTextDidBeginEditing(plat::SearchBar&) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "搜索1");
}

void PublicAccountSearchComponent::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "取消1");
  bar.setText("");
}

bool PublicAccountSearchComponent::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                    const std::string& searchString) {
  filterContentForSearchText(searchString);
  // The results for this text may not be published yet; the observer reloads the table when they
  // are.
  return false;
}

bool PublicAccountSearchComponent::shouldReloadTableForSearchScope(plat::SearchDisplayController&, long) {
  // This callback brings no text, so the search is repeated with what the bar holds now.
  filterContentForSearchText(searchBar_->text());
  return false;
}

plat::Value PublicAccountSearchComponent::rowAt(long row) const {
  const auto& results = viewModel_->searchResultArray();
  // The negative check has to precede the cast to an unsigned type. With 3 results, rows 0 to 2
  // give an account, while -1, 3 or a list not yet published give a null value. Such a row is
  // still drawn, with empty texts, and a tap on it only writes a log line.
  if (!results || row < 0 || static_cast<std::size_t>(row) >= results->size()) return plat::Value();
  return publicAccountRow((*results)[static_cast<std::size_t>(row)]);
}

long PublicAccountSearchComponent::numberOfRows(plat::TableView&, long) {
  const auto& results = viewModel_->searchResultArray();
  const long count = results ? static_cast<long>(results->size()) : 0;
  // Counting also switches the empty view, so each reload brings it in line with the results. A
  // list not yet published counts as 0 and shows it as well.
  emptySearchView_->setAlpha(count == 0 ? 1 : 0);
  return count;
}

std::optional<double> PublicAccountSearchComponent::heightForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  return searchHandler_->heightForRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}

plat::TableViewCellPtr PublicAccountSearchComponent::cellForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  return searchHandler_->cellForRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}

void PublicAccountSearchComponent::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Tracked before the handler looks at the row, so a tap on a row without an account is counted
  // too.
  IMTrackEventManager::trackingEventName(kSearchEvent, "搜索1成功");
  searchHandler_->didSelectRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}
