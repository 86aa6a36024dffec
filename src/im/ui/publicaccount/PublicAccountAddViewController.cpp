/*
 * Feeds two tables, the page's own and the search controller's results table, from the view
 * model's one list of rows. User actions set the model's mode or search text and then request a
 * page; results come back as key-value notifications, which reload the tables and switch the
 * loading row and the empty view. The views are built before the model exists, and the model is
 * observed before its first request. The load-more control is attached later, on the first
 * appearance.
 */
#include "im/ui/publicaccount/PublicAccountAddViewController.h"

#include <cmath>

#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/common/PublicAccountRecommendedHeader.h"
#include "im/ui/publicaccount/PublicAccountAddSearchHandler.h"
#include "im/ui/publicaccount/PublicAccountAddViewModel.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

constexpr const char* kEmptyImage = "general_not_icon_seach";

}  // namespace

std::shared_ptr<PublicAccountAddViewController> PublicAccountAddViewController::create() {
  return std::make_shared<PublicAccountAddViewController>();
}

PublicAccountAddViewController::~PublicAccountAddViewController() {
  // Ends the observations while the members are still intact. The callbacks lock a weak pointer as
  // well, so none of them reaches a page that is going away.
  observer_.unobserveAll();
}

const plat::SelectorTable& PublicAccountAddViewController::classSelectors() {
  // Built once, on first use. The string is the name by which the method is called, so it stays
  // fixed even if the method is renamed; the cast assumes that self is a page of this class.
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<PublicAccountAddViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::shared_ptr<PublicAccountAddViewController> PublicAccountAddViewController::self() {
  return std::static_pointer_cast<PublicAccountAddViewController>(plat::ViewController::shared_from_this());
}

void PublicAccountAddViewController::viewDidLoad() {
  // The order matters. Observers with the initial option run at once and touch the loading and
  // empty views, so the views come first; observing comes before the request so that raising
  // isLoading and clearing the rows are already heard.
  buildViews();
  viewModel_ = PublicAccountAddViewModel::create();
  observeViewModel();
  viewModel_->setIsRecommanded(true);
  viewModel_->requestFirstPage();
}

void PublicAccountAddViewController::buildViews() {
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary(
                                     {{"text", text("PublicAccountAddViewController_add_the_public")}})}}));
  const auto header = [](const std::string& identifier) {
    return std::make_shared<PublicAccountRecommendedHeader>(identifier);
  };
  publicTableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  publicTableView_->setAutoresizingMask(plat::kFlexibleSize);
  publicTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  publicTableView_->setTableFooterView(std::make_shared<plat::View>());
  publicTableView_->setDataSource(self());
  publicTableView_->setDelegate(self());
  publicTableView_->registerHeaderFooter(PublicAccountRecommendedHeader::identifier(), header);
  view()->addSubview(publicTableView_);

  publicSearchBar_ = PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder(
      text("PublicAccountAddViewController_input_the_public_name"));
  publicSearchBar_->setDelegate(self());
  searchController_ = plat::SearchDisplayController::create(publicSearchBar_, self());
  searchController_->setDelegate(self());
  // The results table gets the same data source and delegate, so both tables show the same rows,
  // and each needs its own header registration because viewForHeader dequeues from the table that
  // asks.
  const auto results = searchController_->searchResultsTableView();
  results->setDataSource(self());
  results->setDelegate(self());
  results->setTableFooterView(std::make_shared<plat::View>());
  results->setEditing(false);
  results->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  results->registerHeaderFooter(PublicAccountRecommendedHeader::identifier(), header);
  auto barHolder = std::make_shared<plat::View>(plat::Rect{{0, 0}, publicSearchBar_->frame().size});
  barHolder->addSubview(publicSearchBar_);
  publicTableView_->setTableHeaderView(barHolder);

  const NoResultViewModel empty(
      kEmptyImage, text("PublicAccountAddViewController_search_the_public_enjoy_more_service"), "", "");
  const double width = view()->bounds().width();
  // Starts 44 below the top and takes the height left under the top bar: for a view 667 high and a
  // top bar of 64, say, 667 - 64 - 44 = 559. The max keeps a very short view from giving a
  // negative height.
  emptyView_ = NoResultView::create(
      {{0, 44}, {width, std::max(0.0, view()->bounds().height() - kUIScreen_TopBarHeight - 44)}}, &empty);
  results->addSubview(emptyView_);

  cellHandler_ = std::make_shared<PublicAccountAddSearchHandler>(self(), nullptr);
  // The page owns the handler and the handler owns this closure, so a strong capture would keep
  // all of them alive for good. viewModel_ is checked because it is created only after the views.
  std::weak_ptr<PublicAccountAddViewController> weak = self();
  cellHandler_->isSubscibed = [weak](const IPublicAccountInfoPtr& info) {
    const auto page = weak.lock();
    return page && page->viewModel_ && page->viewModel_->isSubscribed(info);
  };

  firstAppear_ = true;
  loadingView_ =
      std::make_shared<plat::View>(plat::Rect{{0, publicSearchBar_->frame().maxY() + 73}, {width, 30}});
  loadingView_->setAlpha(0.7);
  loadingView_->setHidden(true);
  loadingLabel_ = std::make_shared<plat::Label>();
  loadingLabel_->setFont(plat::Font::systemFont(13));
  loadingLabel_->setBackgroundColor(plat::Color::clearColor());
  loadingLabel_->setText(text("CommonSearchComponent_Loading"));
  loadingView_->addSubview(loadingLabel_);
  loadingIndicator_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  loadingIndicator_->startAnimating();
  loadingView_->addSubview(loadingIndicator_);
  updateLoadingLabelWidth();
  view()->addSubview(loadingView_);
}

// Label, gap and indicator together are centred on the screen.
void PublicAccountAddViewController::updateLoadingLabelWidth() {
  const double labelWidth =
      std::ceil(plat::TextMetrics::width(loadingLabel_->text(), loadingLabel_->font())) + 1;
  const double screenWidth = plat::Screen::main().bounds().width();
  // 50 is the gap of 20 plus the indicator's 30. On a screen 320 wide with a label of 71, left is
  // (320 - 121) / 2 = 99.5 and the indicator ends at 220.5, which leaves 99.5 on the right as
  // well.
  const double left = (screenWidth - (labelWidth + 50)) / 2;
  loadingLabel_->setFrame({{left, 0}, {labelWidth, 30}});
  loadingIndicator_->setFrame({{left + labelWidth + 20, 0}, {30, 30}});
}

void PublicAccountAddViewController::observeViewModel() {
  std::weak_ptr<PublicAccountAddViewController> weak = self();
  // Wraps a handler so that it runs only while the page is alive. The stored closure copies weak
  // and f because it outlives this call.
  const auto on = [&](const char* key, unsigned options,
                      std::function<void(PublicAccountAddViewController&)> f) {
    observer_.observe(viewModel_, key, options, [weak, f](const plat::KeyValueChange&) {
      if (const auto page = weak.lock()) f(*page);
    });
  };
  on("publicAccounts", plat::kObserveNew,
     [](PublicAccountAddViewController& page) { page.onPublicAccountsChanged(); });
  on("errorMessage", plat::kObserveNew | plat::kObserveInitial, [](PublicAccountAddViewController& page) {
    const auto& message = page.viewModel_->errorMessage();
    if (message && !message->empty()) page.showToast(*message, true);
  });
  // The empty view's visibility is decided only here, when isLoading is assigned. The model
  // therefore stores new rows before it lowers isLoading; the other way round, the cleared list
  // would be judged and the empty view would cover real results. Later pages do not raise
  // isLoading, so the loading row belongs to first pages.
  on("isLoading", plat::kObserveNew | plat::kObserveInitial, [](PublicAccountAddViewController& page) {
    const bool loading = page.viewModel_->isLoading();
    page.loadingView_->setHidden(!loading);
    const auto& rows = page.viewModel_->publicAccounts();
    const bool empty = !rows || rows->empty();
    page.emptyView_->setAlpha(!loading && empty ? 1 : 0);
  });
  on("isRecommanded", plat::kObserveNew | plat::kObserveInitial, [](PublicAccountAddViewController& page) {
    page.loadingLabel_->setText(text(page.viewModel_->isRecommanded()
                                         ? "CommonSearchComponent_Loading"
                                         : "PublicAccountAddViewController_search_loading"));
    page.updateLoadingLabelWidth();
  });
}

void PublicAccountAddViewController::onPublicAccountsChanged() {
  // A failed later page gets here too, because the model then assigns the same rows again; that is
  // what ends the load-more state after an error.
  QYV_endLoadMore(*publicTableView_);
  publicTableView_->reloadData();
  searchController_->searchResultsTableView()->reloadData();
  const auto& rows = viewModel_->publicAccounts();
  // Null until viewDidAppear has attached the control, while the rows are first cleared in
  // viewDidLoad.
  const auto loadMore = PullToRefresh::loadMoreControl(*publicTableView_);
  if (rows && !rows->empty()) {
    if (loadMore) loadMore->setHidden(false);
    return;
  }
  if (loadMore) loadMore->setHidden(true);
  if (viewModel_->isRecommanded()) {
    showEmptyViewForRecommended();
  } else {
    // The text is prepared before the view is visible. A search for abc first clears the rows,
    // which already puts abc into the message; if the answer is empty, the isLoading observer then
    // reveals it.
    emptyView_->reloadWithModel(NoResultViewModel(
        kEmptyImage,
        plat::formatText(text("PublicAccountAddViewController_sorry_to_search_relate_public"),
                         {viewModel_->searchString()}),
        "", ""));
  }
}

void PublicAccountAddViewController::showEmptyViewForRecommended() {
  emptyView_->reloadWithModel(NoResultViewModel(
      kEmptyImage, text("PublicAccountAddViewController_search_the_public_enjoy_more_service"), "", ""));
}

// The content view's flag is 0 while there are more pages and 1 when there are none. Without a
// control the value is dropped, which is why hasMore is observed only once the control exists.
void PublicAccountAddViewController::setLoadMoreFlag(bool hasMore) {
  const auto control = PullToRefresh::loadMoreControl(*publicTableView_);
  if (!control) return;
  if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
    content->setLoadMoreFlag(hasMore ? 0 : 1);
}

void PublicAccountAddViewController::viewWillAppear(bool) {
  IMTrackEventManager::beginLogPageView(kClassName);
}

void PublicAccountAddViewController::viewDidAppear(bool) {
  // One-time setup: a page that appears again, for instance after a pushed screen is closed, must
  // not get a second control or a second hasMore observer.
  if (!firstAppear_) return;
  firstAppear_ = false;
  std::weak_ptr<PublicAccountAddViewController> weak = self();
  QYV_addPullToLoadMoreWithActionHandler(*publicTableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->viewModel_->requestNextPage();
  });
  const auto& rows = viewModel_->publicAccounts();
  // Rows may have arrived before the control existed, when onPublicAccountsChanged had nothing to
  // show or hide, so its state is caught up here.
  if (const auto control = PullToRefresh::loadMoreControl(*publicTableView_))
    control->setHidden(!rows || rows->empty());
  observer_.observe(viewModel_, "hasMore", plat::kObserveNew | plat::kObserveInitial,
                    [weak](const plat::KeyValueChange&) {
                      if (const auto page = weak.lock()) page->setLoadMoreFlag(page->viewModel_->hasMore());
                    });
}

void PublicAccountAddViewController::viewWillDisappear(bool) {
  IMTrackEventManager::endLogPageView(kClassName);
}

void PublicAccountAddViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kSearchEvent, "查找公众号返回");
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void PublicAccountAddViewController::showToast(const std::string& message, bool) {
  hud_ = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud_->setMode(plat::ProgressHUD::Mode::Text);
  hud_->setLabelText(message);
  hud_->hide(true, kToastSeconds);
}

void PublicAccountAddViewController::hideToast() {
  if (hud_) hud_->hide(true);
}

// Gives a null value when there is no list or the row is outside it, such as row 20 of 20 rows.
// The const reference keeps the conditional's temporary alive to the end of the function.
plat::Value PublicAccountAddViewController::rowAt(long row) const {
  const auto& rows = viewModel_ ? viewModel_->publicAccounts() : std::nullopt;
  if (!rows || row < 0 || static_cast<std::size_t>(row) >= rows->size()) return plat::Value();
  return publicAccountRow((*rows)[static_cast<std::size_t>(row)]);
}

// Zero while there is no model yet, since buildViews makes this object the data source before the
// model is created.
long PublicAccountAddViewController::numberOfRows(plat::TableView&, long) {
  const auto& rows = viewModel_ ? viewModel_->publicAccounts() : std::nullopt;
  return rows ? static_cast<long>(rows->size()) : 0;
}

std::optional<double> PublicAccountAddViewController::heightForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}

plat::TableViewCellPtr PublicAccountAddViewController::cellForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  return cellHandler_->cellForRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}

void PublicAccountAddViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  IMTrackEventManager::trackingEventName(kSearchEvent, viewModel_->isRecommanded() ? "推荐" : "搜索2成功");
  cellHandler_->didSelectRowAtIndexPath(table, indexPath, rowAt(indexPath.row));
}

plat::ViewPtr PublicAccountAddViewController::viewForHeader(plat::TableView& table, long) {
  return table.dequeueReusableHeaderFooterView(PublicAccountRecommendedHeader::identifier());
}

// A height of 0 collapses the header in search mode, although viewForHeader still supplies a view
// there.
std::optional<double> PublicAccountAddViewController::heightForHeader(plat::TableView&, long) {
  return viewModel_ && viewModel_->isRecommanded() ? kRecommendedHeaderHeight : 0;
}

void PublicAccountAddViewController::scrollViewWillBeginDragging(plat::ScrollView&) {
  publicSearchBar_->endEditing(true);
}

void PublicAccountAddViewController::searchBarTextDidBeginEditing(plat::SearchBar& bar) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "搜索2");
  bar.setShowsCancelButton(true, true);
}

void PublicAccountAddViewController::searchBarTextDidEndEditing(plat::SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
}

void PublicAccountAddViewController::searchBarTextDidChange(plat::SearchBar&, const std::string& typed) {
  // Done for every edit: after a search without results, further typing replaces the message that
  // names the old text with the general prompt.
  showEmptyViewForRecommended();
  if (!typed.empty()) return;
  // Mode and text are set before the request, which copies both. The answer to a search still on
  // its way no longer matches and is dropped by the model.
  viewModel_->setIsRecommanded(true);
  viewModel_->setSearchString("");
  viewModel_->requestFirstPage();
}

void PublicAccountAddViewController::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  viewModel_->searchFirstPageDataListForSearchString(bar.text());
  bar.endEditing(true);
}

void PublicAccountAddViewController::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "取消2");
  showEmptyViewForRecommended();
  bar.endEditing(true);
  // searchString keeps its old value here; in recommended mode it is neither sent nor compared.
  viewModel_->setIsRecommanded(true);
  viewModel_->requestFirstPage();
}

bool PublicAccountAddViewController::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                      const std::string&) {
  // Blanks labels placed directly in the results table, such as a built-in no-results text, so
  // that they do not show behind emptyView_. Labels nested inside emptyView_ are not direct
  // subviews and keep their text.
  for (const auto& subview : searchController_->searchResultsTableView()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(subview)) label->setText("");
  return true;
}

void PublicAccountAddViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  // Layout can run before buildViews has made the table, hence the check. The inset is applied
  // again on each pass, so it follows a changed layout.
  if (publicTableView_) core_insetBelowNavigationBar(*this, *publicTableView_);
}
