/*
 * Connects a search bar and its display controller to one search implementation chosen by style.
 * Begin, text, scope and end callbacks arrive from the display controller and are passed to the
 * implementation first, then, for begin and end, to the host's delegate. The implementation may be
 * null, so each use checks it. Host and delegate are held weakly, and closures stored in owned
 * objects capture the component weakly, so none of them keeps it alive in a cycle.
 */
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"

#include "foundation/ZXULog.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchCategoryLogicImp.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/GestureRecognizer.h"
#include "uikit/QYVHexColors.h"

// The order matters: makeSearchImp reads the result table from searchController_ and switches on
// style_, so both are set before it runs. Without a controller the bar gets width 0. A
// userCellStyle of 1 turns on multiple selection in the implementation; other values leave it off.
std::shared_ptr<CommonSearchComponent> CommonSearchComponent::initWithController(
    const std::shared_ptr<plat::ViewController>& controller, std::int64_t options,
    std::int64_t recentTypeOptions, std::int64_t style, std::int64_t userCellStyle) {
  auto component = std::make_shared<CommonSearchComponent>();
  component->controller_ = controller;
  const double width = controller ? controller->view()->bounds().width() : 0;
  component->searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {width, kSearchBarHeight}});
  component->searchBar_->setDelegate(component);
  component->searchBar_->setTranslucent(false);
  component->searchBar_->setClipsToBounds(false);
  component->searchBar_->setPlaceholder(IMBundleManager::localizedText("RecentListView_search_Placeholder"));
  component->searchController_ = plat::SearchDisplayController::create(component->searchBar_, controller);
  component->searchController_->setDelegate(component);
  component->firstShowTableView_ = true;
  component->style_ = style;
  component->makeSearchImp(options, recentTypeOptions);
  if (const auto& imp = component->searchImp_) {
    imp->setIsMultiSeleted(userCellStyle == 1);
    // The component owns the implementation, which stores this block; a strong capture would keep
    // both alive for good.
    std::weak_ptr<CommonSearchComponent> weak = component;
    imp->setCancelBlock([weak] {
      if (const auto self = weak.lock()) self->searchController_->setActive(false, true);
    });
  }
  return component;
}

// Styles 0, 2 and 3 take their implementation from factories registered in CommonSearchScreens,
// and an unset factory leaves searchImp_ null. Style 3 shares the factory of style 0 but passes
// the component's own table and a true last argument.
void CommonSearchComponent::makeSearchImp(std::int64_t options, std::int64_t recentTypeOptions) {
  const auto host = controller_.lock();
  auto& screens = CommonSearchScreens::shared();
  const auto results = searchController_->searchResultsTableView();
  switch (style_) {
    case 0:
    case 3: {
      const bool virtualOrg = style_ == 3;
      if (screens.commonSearchLogicImp)
        searchImp_ = screens.commonSearchLogicImp(virtualOrg ? virtualOrgtableView() : results, host, host,
                                                  options, recentTypeOptions, std::nullopt, virtualOrg);
      if (searchImp_) searchImp_->setSearchBar(searchBar_);
      break;
    }
    case 1:
      searchImp_ =
          IMCommonSearchCategoryLogicImp::initWithTableView(results, host, options, recentTypeOptions);
      break;
    case 2:
      if (screens.commonSearchAggregateLogicImp)
        searchImp_ = screens.commonSearchAggregateLogicImp(results, host, host, options, recentTypeOptions);
      break;
    default:
      break;
  }
  // Only a style from 0 to 3 is expected to have an implementation, so style 7, for example, stays
  // silent while style 2 without its factory is logged.
  if (!searchImp_ && style_ >= 0 && style_ <= 3)
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] no search implementation for style {}", style_);
}

// Calls shared_from_this(), so the component must already be owned by a shared_ptr, as it is when
// initWithController gets here. The tap on the background holds it weakly because the component
// owns the table, and through it the background and the recognizer. Such a tap ends the search.
std::shared_ptr<plat::TableView> CommonSearchComponent::virtualOrgtableView() {
  if (virtualOrgtableView_) return virtualOrgtableView_;
  virtualOrgtableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  auto background = std::make_shared<plat::View>();
  background->setBackgroundColor(qyv_colorWithHexString("f5f5f5"));
  std::weak_ptr<CommonSearchComponent> weak =
      std::static_pointer_cast<CommonSearchComponent>(shared_from_this());
  background->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto self = weak.lock()) self->searchController_->setActive(false, true);
      }));
  virtualOrgtableView_->setBackgroundView(background);
  return virtualOrgtableView_;
}

void CommonSearchComponent::setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block) {
  // The field takes its copy before the block is moved on; the other way round it would store a
  // moved-from callback. The three setters below follow the same order.
  onUserCellClickBlock_ = block;
  if (searchImp_) searchImp_->setOnUserCellClickBlock(std::move(block));
}

void CommonSearchComponent::setOnGroupCellClickBlock(IIMCommonSearchLogicImp::GroupCellClick block) {
  onGroupCellClickBlock_ = block;
  if (searchImp_) searchImp_->setOnGroupCellClickBlock(std::move(block));
}

void CommonSearchComponent::setOnPublicAccountsCellClickBlock(
    IIMCommonSearchLogicImp::PublicAccountsCellClick block) {
  onPublicAccountsCellClickBlock_ = block;
  if (searchImp_) searchImp_->setOnPublicAccountsCellClickBlock(std::move(block));
}

void CommonSearchComponent::setIsSelectedForUser(IIMCommonSearchLogicImp::IsSelectedForUser block) {
  isSelectedForUser_ = block;
  if (searchImp_) searchImp_->setIsSelectedForUser(std::move(block));
}

void CommonSearchComponent::reloadSearchTableView() {
  if (!searchImp_) return;
  if (const auto table = searchImp_->tableView()) table->reloadData();
}

void CommonSearchComponent::searchDisplayControllerWillBeginSearch(
    plat::SearchDisplayController& /*controller*/) {
  IMTrackEventManager::trackingEventName(kTrackEventName, "搜索");
  if (searchImp_) searchImp_->beginSearch();
  std::weak_ptr<CommonSearchComponent> weak =
      std::static_pointer_cast<CommonSearchComponent>(shared_from_this());
  // Placement waits for a later turn of the main queue, after this callback has returned.
  // Searching may be over or the component gone by then, hence the weak capture here and the
  // isActive() test in placeVirtualOrgTable.
  plat::DispatchQueue::main()->async([weak] {
    if (const auto self = weak.lock()) self->placeVirtualOrgTable();
  });
  if (const auto d = delegate_.lock()) d->searchComponentWillBeginSearch(*this);
}

void CommonSearchComponent::placeVirtualOrgTable() {
  if (style_ != 3 || !searchController_->isActive()) return;
  const auto host = controller_.lock();
  if (!host) return;
  const auto view = host->view();
  const auto table = virtualOrgtableView();
  // Between the bottom of the bar and the bottom of the page, as wide as the page.
  double top = searchBar_->frame().height();
  // A bar inside a view hierarchy is measured in the page's coordinates: at y 64 with height 44
  // its bottom is 108, so a page 667 high leaves the table 559. A bar without a superview counts
  // as sitting at the top of the page. The height is clamped at 0 for a page that ends above the
  // bar's bottom.
  if (searchBar_->superview()) top = searchBar_->convertRectTo(searchBar_->bounds(), view.get()).maxY();
  const plat::Rect bounds = view->bounds();
  table->setFrame({{0, top}, {bounds.width(), std::max(0.0, bounds.height() - top)}});
  table->setAutoresizingMask(plat::kFlexibleSize);
  view->addSubview(table);
}

void CommonSearchComponent::searchDisplayControllerDidBeginSearch(
    plat::SearchDisplayController& /*controller*/) {
  if (const auto d = delegate_.lock()) d->searchComponentDidBeginSearch(*this);
}

void CommonSearchComponent::searchDisplayControllerWillEndSearch(
    plat::SearchDisplayController& /*controller*/) {
  if (const auto d = delegate_.lock()) d->searchComponentWillEndSearch(*this);
}

// The implementation ends its search before the delegate hears of it. The style 3 table only
// leaves the page; the component keeps it and adds it again at the next search.
void CommonSearchComponent::searchDisplayControllerDidEndSearch(
    plat::SearchDisplayController& /*controller*/) {
  if (searchImp_) searchImp_->endSearch();
  if (style_ == 3 && virtualOrgtableView_) virtualOrgtableView_->removeFromSuperview();
  if (const auto d = delegate_.lock()) d->searchComponentDidEndSearch(*this);
}

bool CommonSearchComponent::shouldReloadTableForSearchString(plat::SearchDisplayController& /*controller*/,
                                                             const std::string& searchString) {
  if (searchImp_) searchImp_->searchWithKeyword(searchString);
  // The implementation reloads its table itself when results arrive.
  return false;
}

bool CommonSearchComponent::shouldReloadTableForSearchScope(plat::SearchDisplayController& /*controller*/,
                                                            long /*scope*/) {
  // The scope value is not used: a scope change repeats the search with the text now in the bar.
  if (searchImp_) searchImp_->searchWithKeyword(searchBar_->text());
  return false;
}

void CommonSearchComponent::didShowSearchResultsTableView(plat::SearchDisplayController& /*controller*/,
                                                          plat::TableView& table) {
  // In style 3 the results are in the component's own table, which the shown one must not cover.
  if (style_ == 3) table.setHidden(true);
  if (!firstShowTableView_) return;
  // Insets are recorded at the first showing only; later showings return above. The implementation
  // gets them with the bottom set to 0: top 64 and bottom 49 are passed on as 64 and 0, while
  // originalInset_ keeps the 49.
  originalInset_ = style_ == 3 ? virtualOrgtableView()->contentInset() : table.contentInset();
  firstShowTableView_ = false;
  if (searchImp_)
    searchImp_->setOrginalTableViewEdgeInsets(
        {originalInset_.top, originalInset_.left, 0, originalInset_.right});
}

// Only clears the text and records the tap. The implementation's endSearch comes from
// searchDisplayControllerDidEndSearch, not from here.
void CommonSearchComponent::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  bar.setText("");
  IMTrackEventManager::trackingEventName(kTrackEventName, "取消");
}

// Searches for the bar's text even if it is the same as the last keyword, so the button can repeat
// a search.
void CommonSearchComponent::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  if (searchImp_) searchImp_->searchWithKeyword(bar.text());
}
