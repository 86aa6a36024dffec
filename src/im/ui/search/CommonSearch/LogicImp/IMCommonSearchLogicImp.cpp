/*
 * Lays out the search results as a four-section table and keeps it in step with the search view
 * model. initWithTableView builds the models, the handler chain and the empty-result picture in
 * that order; the base class then runs each search and calls observeViewModel to connect model
 * changes to the table. Table callbacks look up a row's data through rowAt and pass it to the
 * handler chain, while the loading row is handled here directly. Model, handler and control
 * callbacks hold the logic weakly, so they do nothing once it is gone.
 */
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchLogicImp.h"

#include "im/ui/search/CommonSearch/Handler/CommonSearchOrgSwitchCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchSectionHeadCellHandler.h"
#include "im/ui/search/CommonSearch/View/CommonSearchLoadingCell.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/NoResultView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCOrganization.h"

std::shared_ptr<IMCommonSearchLogicImp> IMCommonSearchLogicImp::initWithTableView(
    const std::shared_ptr<plat::TableView>& tableView,
    const std::shared_ptr<plat::ViewController>& controller,
    const std::shared_ptr<plat::ViewController>& sourceSearchViewController, std::int64_t options,
    std::int64_t recentTypeOptions, const std::optional<std::string>& sectionTitle,
    bool isSupportVirtualOrg) {
  auto imp = std::make_shared<IMCommonSearchLogicImp>(options, recentTypeOptions);
  imp->setTableView(tableView);
  // Both controllers are stored before commonInit, since configTableView locks controller_ to hand
  // it to every cell handler.
  imp->controller_ = controller;
  imp->sourceSearchViewController_ = sourceSearchViewController;
  imp->commonInit(sectionTitle, isSupportVirtualOrg);
  return imp;
}

IMCommonSearchLogicImp::IMCommonSearchLogicImp(std::int64_t options, std::int64_t recentTypeOptions)
    : IMCommonSearchResultsLogic(options, recentTypeOptions) {}

IMCommonSearchLogicImp::~IMCommonSearchLogicImp() = default;

// The optional title and switch models must exist before configTableView, which adds a handler for
// each one it finds. A missing or empty title creates no model, so its section stays without rows.
void IMCommonSearchLogicImp::commonInit(const std::optional<std::string>& sectionTitle,
                                        bool isSupportVirtualOrg) {
  viewModel_ = CommonSearchViewModel::initWithCommonSearchOptions(options_, recentTypeOptions_);
  if (sectionTitle && !sectionTitle->empty()) {
    sectionTitleViewModel_ = std::make_shared<CommonSearchSectionTitleViewModel>();
    sectionTitleViewModel_->title = *sectionTitle;
  }
  if (isSupportVirtualOrg) {
    orgSwitchCellViewModel_ = std::make_shared<CommonSearchOrgSwitchCellViewMdoel>();
    orgSwitchCellViewModel_->refreshOrg(nullptr);
  }
  configTableView();
}

void IMCommonSearchLogicImp::configTableView() {
  const auto table = tableView();
  if (!table) return;
  // Needs a shared owner, so this runs from initWithTableView and not from the constructor.
  const auto self = std::static_pointer_cast<IMCommonSearchLogicImp>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  table->setTableFooterView(std::make_shared<plat::View>());
  table->setEditing(false);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));

  const auto controller = controller_.lock();
  // The chain is built from its tail: each new handler takes over the one made before it. With a
  // title and a switch row the final order is agent, public account, group, user, organisation
  // switch, section title. With neither, chain is still null and the user handler ends it.
  std::unique_ptr<JWBaseCellHandler> chain;
  if (sectionTitleViewModel_) {
    auto handler = std::make_unique<CommonSearchSectionHeadCellHandler>(controller, std::move(chain));
    // The raw pointer is taken before the move. Moving a unique_ptr leaves the handler at the same
    // address, so the pointer stays usable while the chain lives.
    sectionHeadCellHandler_ = handler.get();
    chain = std::move(handler);
  }
  if (orgSwitchCellViewModel_) {
    auto handler = std::make_unique<CommonSearchOrgSwitchCellHandler>(controller, std::move(chain));
    // The logic owns the chain and the chain owns this block, so a strong capture would form a
    // cycle and keep the logic alive forever.
    const std::weak_ptr<IMCommonSearchLogicImp> weak = self;
    handler->setOnSwichOrgBlock([weak](const std::shared_ptr<UCOrganization>& organization) {
      const auto logic = weak.lock();
      if (!logic) return;
      logic->viewModel_->setOrg(organization);
      logic->orgSwitchCellViewModel_->refreshOrg(organization);
    });
    orgSwitchCellHandler_ = handler.get();
    chain = std::move(handler);
  }
  chainResultHandlers(controller, std::move(chain));
  addNoResultView(*table, false);
}

// True when at least one of the two paged sources is searched. Options 0x23 contain 0x20, so they
// page; options 0x05 contain neither bit, so no load-more control is installed.
bool IMCommonSearchLogicImp::hasPaging() const {
  return (options_ & (CommonSearchViewModel::kOptionOrganization |
                      CommonSearchViewModel::kOptionNetworkPublicAccounts)) != 0;
}

void IMCommonSearchLogicImp::setOrginalTableViewEdgeInsets(plat::EdgeInsets insets) {
  // The base gets the insets first, so they are stored even when there is no table or no paging.
  IMCommonSearchLogicImpBase::setOrginalTableViewEdgeInsets(insets);
  const auto table = tableView();
  if (!table || !hasPaging()) return;
  // A second call (a page shown again) keeps the one control it already has.
  auto control = PullToRefresh::loadMoreControl(*table);
  if (!control) {
    const std::weak_ptr<IMCommonSearchLogicImp> weak =
        std::static_pointer_cast<IMCommonSearchLogicImp>(shared_from_this());
    control = QYV_addPullToLoadMoreWithActionHandler(*table, [weak](QYVRefreshControl&) {
      if (const auto logic = weak.lock()) logic->viewModel_->requestNextPage();
    });
  }
  // Applied to a new and an existing control alike, so changed insets reach the control on every
  // call.
  control->setOriginalContentInsetY(insets.top);
  control->setOriginalContentInsetBottom(insets.bottom);
  // A hasMore notification that came before the control existed had nothing to update, so the
  // current state is applied here.
  setLoadMoreFlag(viewModel_->hasMore());
}

// Passes 0 when more pages exist and 1 when they don't. Without a table, a control or a content
// view of the expected class it does nothing, so observers may call it for tables without paging.
void IMCommonSearchLogicImp::setLoadMoreFlag(bool hasMore) {
  const auto table = tableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  if (content) content->setLoadMoreFlag(hasMore ? 0 : 1);
}

bool IMCommonSearchLogicImp::hasResults() const {
  return !viewModel_->searchResults().empty();
}

void IMCommonSearchLogicImp::unobserveViewModel() {
  observations_.unobserveAll();
}

// Dropping the old observations first makes repeated calls harmless: beginSearch and
// searchWithKeyword both come here, and leftover observers would handle each change twice.
void IMCommonSearchLogicImp::observeViewModel() {
  unobserveViewModel();
  const std::weak_ptr<IMCommonSearchLogicImp> weak =
      std::static_pointer_cast<IMCommonSearchLogicImp>(shared_from_this());
  observations_.observe(viewModel_, CommonSearchViewModel::kSearchResultsKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange&) {
                          const auto logic = weak.lock();
                          if (!logic) return;
                          // The picture never covers results, whenever the table asks again.
                          if (!logic->viewModel_->searchResults().empty()) logic->noResultView_->setAlpha(0);
                          if (const auto table = logic->tableView()) table->reloadData();
                        });
  // Both old and new values are requested because the picture depends on the transition. It
  // appears on true to false with no results, that is, when a search has ended empty. A null value
  // counts as not loading.
  observations_.observe(viewModel_, CommonSearchViewModel::kIsLoadingKey,
                        plat::kObserveOld | plat::kObserveNew, [weak](const plat::KeyValueChange& change) {
                          const auto logic = weak.lock();
                          if (!logic) return;
                          const bool wasLoading = !change.oldValue.isNull() && change.oldValue.boolValue();
                          const bool loading = !change.newValue.isNull() && change.newValue.boolValue();
                          if (wasLoading && !loading && logic->viewModel_->searchResults().empty())
                            logic->noResultView_->setAlpha(1);
                          const bool bothAbsent = change.oldValue.isNull() && change.newValue.isNull();
                          // Reloads only the loading section, and only on a real change, so the
                          // result rows are left alone; the reload makes the table ask for the 44
                          // or 0 height again.
                          if (!bothAbsent && wasLoading != loading) {
                            if (const auto table = logic->tableView())
                              table->reloadSections({kLoadingSection}, plat::TableView::RowAnimation::None);
                          }
                        });
  // The initial notification sets the footer at once from the model's present state, without
  // waiting for the first change.
  observations_.observe(viewModel_, CommonSearchViewModel::kHasMoreKey,
                        plat::kObserveInitial | plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                          if (const auto logic = weak.lock())
                            logic->setLoadMoreFlag(logic->viewModel_->hasMore());
                        });
  // Acts when no request is running, which is the end of a page request or the initial call; the
  // latter also ends a load-more state left from before observing began.
  observations_.observe(viewModel_, CommonSearchViewModel::kIsRequestingNextPageKey,
                        plat::kObserveInitial | plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                          const auto logic = weak.lock();
                          if (!logic || logic->viewModel_->isRequestingNextPage()) return;
                          if (const auto table = logic->tableView()) QYV_endLoadMore(*table);
                        });
}

// The count is fixed at four, and unused sections report no rows or zero height, so section
// numbers such as the one reloaded for loading stay valid. With no results the picture isn't
// touched, which lets the table ask before configTableView has created it.
long IMCommonSearchLogicImp::numberOfSections(plat::TableView& /*table*/) {
  if (!viewModel_->searchResults().empty()) noResultView_->setAlpha(0);
  return 4;
}

// The title needs at least one result, while the switch row stays with an empty list. The loading
// section keeps its one row at all times and is hidden through heightForRow.
long IMCommonSearchLogicImp::numberOfRows(plat::TableView& /*table*/, long section) {
  switch (section) {
    case kTitleSection:
      return sectionTitleViewModel_ && !viewModel_->searchResults().empty() ? 1 : 0;
    case kOrgSwitchSection:
      return orgSwitchCellViewModel_ ? 1 : 0;
    case kResultSection:
      return static_cast<long>(viewModel_->searchResults().size());
    case kLoadingSection:
      return 1;
    default:
      return 0;
  }
}

// Single lookup behind cells, heights and taps. A null value means there is nothing to show: an
// absent title or switch model, the loading section, or a row out of range, such as row 3 of three
// results.
plat::Value IMCommonSearchLogicImp::rowAt(plat::IndexPath indexPath) const {
  switch (indexPath.section) {
    case kTitleSection:
      return sectionTitleViewModel_ ? plat::Value(sectionTitleViewModel_) : plat::Value();
    case kOrgSwitchSection:
      return orgSwitchCellViewModel_ ? plat::Value(orgSwitchCellViewModel_) : plat::Value();
    case kResultSection: {
      const auto& rows = viewModel_->searchResults();
      if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return {};
      return plat::Value(rows[static_cast<std::size_t>(indexPath.row)]);
    }
    default:
      return {};
  }
}

plat::TableViewCellPtr IMCommonSearchLogicImp::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  plat::TableViewCellPtr cell;
  if (indexPath.section == kLoadingSection) {
    auto loading = std::dynamic_pointer_cast<CommonSearchLoadingCell>(
        table.dequeueReusableCell(CommonSearchLoadingCell::identifier()));
    if (!loading) loading = JWBaseTableViewCell::create<CommonSearchLoadingCell>();
    loading->setLoadingState(viewModel_->isLoading());
    cell = loading;
  } else if (indexPath.section >= kTitleSection && indexPath.section <= kResultSection) {
    const plat::Value data = rowAt(indexPath);
    if (indexPath.section == kResultSection) {
      // The separator is hidden on the last result: with three rows, row 2 gives 2 + 1 == 3. It is
      // worked out again for each request, since a row that was last gets its line back once the
      // list grows, and it has to be set before the handler fills the cell.
      if (const auto row = data.as<CommonSearchCellViewModel>())
        row->isLineViewHidden =
            static_cast<std::size_t>(indexPath.row) + 1 == viewModel_->searchResults().size();
    }
    if (!data.isNull()) cell = cellHandler_->cellForRowAtIndexPath(table, indexPath, data);
  }
  // The table gets a blank cell when there is no data or no handler supplied one, so null is not
  // returned.
  return cell ? cell : std::make_shared<plat::TableViewCell>();
}

// The loading row collapses to 0 when idle, and rows without data do too; other heights come from
// the handler chain.
std::optional<double> IMCommonSearchLogicImp::heightForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  if (indexPath.section == kLoadingSection) return viewModel_->isLoading() ? kLoadingRowHeight : 0;
  const plat::Value data = rowAt(indexPath);
  if (data.isNull()) return 0;
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, data);
}

void IMCommonSearchLogicImp::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // Taps on the title and loading rows are not passed to the handlers, but they still reach the
  // keyboard step below.
  if (indexPath.section == kOrgSwitchSection || indexPath.section == kResultSection) {
    const plat::Value data = rowAt(indexPath);
    if (!data.isNull()) cellHandler_->didSelectRowAtIndexPath(table, indexPath, data);
  }
  if (const auto bar = searchBar_.lock()) bar->resignFirstResponder();
}

void IMCommonSearchLogicImp::scrollViewWillBeginDragging(plat::ScrollView& /*scrollView*/) {
  if (const auto bar = searchBar_.lock()) bar->resignFirstResponder();
}
