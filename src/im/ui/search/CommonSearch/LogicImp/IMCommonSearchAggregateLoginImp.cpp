/*
 * Shows several kinds of search result in one table by turning view model lists into sections. The
 * factory wires the table and builds a chain of cell handlers; observed changes in the view model
 * then reload the table, whose callbacks look up the row's data and pass it to the chain. The
 * footer row and the no-result view follow the loading flag and whether any list has rows, so both
 * depend on the same view model state.
 */
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchAggregateLoginImp.h"

#include "im/ui/search/CommonSearch/Handler/CommonSearchHasMoreCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchSectionHeadCellHandler.h"
#include "im/ui/search/CommonSearch/View/CommonSearchFooterCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchSectionFooterView.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/NoResultView.h"

std::shared_ptr<IMCommonSearchAggregateLoginImp> IMCommonSearchAggregateLoginImp::initWithTableView(
    const std::shared_ptr<plat::TableView>& tableView,
    const std::shared_ptr<plat::ViewController>& controller,
    const std::shared_ptr<plat::ViewController>& sourceSearchViewController, std::int64_t options,
    std::int64_t recentTypeOptions) {
  auto imp = std::make_shared<IMCommonSearchAggregateLoginImp>(options, recentTypeOptions);
  imp->setTableView(tableView);
  imp->controller_ = controller;
  imp->sourceSearchViewController_ = sourceSearchViewController;
  // Runs last because it reads the table and controller set above, and outside the constructor
  // because shared_from_this() needs an object already owned by a shared_ptr.
  imp->commonInit();
  return imp;
}

IMCommonSearchAggregateLoginImp::IMCommonSearchAggregateLoginImp(std::int64_t options,
                                                                 std::int64_t recentTypeOptions)
    : IMCommonSearchResultsLogic(options, recentTypeOptions) {}

IMCommonSearchAggregateLoginImp::~IMCommonSearchAggregateLoginImp() = default;

void IMCommonSearchAggregateLoginImp::commonInit() {
  viewModel_ = CommonSearchViewModel::initWithCommonSearchOptions(options_, recentTypeOptions_,
                                                                  CommonSearchViewModel::kModeAggregate);
  const auto table = tableView();
  // Without a table the view model still exists, but no handlers are chained.
  if (!table) return;
  const auto self = std::static_pointer_cast<IMCommonSearchAggregateLoginImp>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  table->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  table->setEditing(false);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->registerHeaderFooter(CommonSearchSectionFooterView::kIdentifier, [](const std::string& identifier) {
    return std::make_shared<CommonSearchSectionFooterView>(identifier);
  });

  const auto controller = controller_.lock();
  // Each handler takes ownership of the one before it, so the raw pointer is read before the move.
  // Moving a unique_ptr does not move the handler itself, so the pointer stays good for as long as
  // the chain lives.
  auto head = std::make_unique<CommonSearchSectionHeadCellHandler>(controller, nullptr);
  sectionHeadCellHandler_ = head.get();
  auto more = std::make_unique<CommonSearchHasMoreCellHandler>(controller, std::move(head));
  // Through the factory no block has been set yet, so this one is empty; setCancelBlock passes on
  // the real one later.
  more->setCancelBlock(cancelBlock());
  hasMoreCellHandler_ = more.get();
  chainResultHandlers(controller, std::move(more));
  addNoResultView(*table, true);
}

// The base gets a copy first and the handler takes the original; the other order would store a
// moved-from block. The handler is null until commonInit has built the chain.
void IMCommonSearchAggregateLoginImp::setCancelBlock(CancelBlock block) {
  IMCommonSearchLogicImpBase::setCancelBlock(block);
  if (hasMoreCellHandler_) hasMoreCellHandler_->setCancelBlock(std::move(block));
}

void IMCommonSearchAggregateLoginImp::observeViewModel() {
  observations_.unobserveAll();
  // The blocks hold this object weakly, since a strong reference kept by its own observations
  // would stop it from ever being freed.
  const std::weak_ptr<IMCommonSearchAggregateLoginImp> weak =
      std::static_pointer_cast<IMCommonSearchAggregateLoginImp>(shared_from_this());
  const auto reload = [weak](const plat::KeyValueChange&) {
    const auto logic = weak.lock();
    if (!logic) return;
    // A list change can only hide the no-result view. An empty list in the middle of a search
    // proves nothing, so showing the view waits for loading to end.
    if (logic->hasSearchData()) logic->noResultView_->setAlpha(0);
    if (const auto table = logic->tableView()) table->reloadData();
  };
  for (const char* key :
       {CommonSearchViewModel::kSearchRecentContactsKey, CommonSearchViewModel::kSearchContactsKey,
        CommonSearchViewModel::kSearchGroupsKey, CommonSearchViewModel::kSearchPublicAccountsKey,
        CommonSearchViewModel::kSearchAgentsKey})
    observations_.observe(viewModel_, key, plat::kObserveNew, reload);
  // Both values are needed to detect a change of state. Going from true to false with five empty
  // lists shows the no-result view; false to false does nothing. A missing value counts as not
  // loading.
  observations_.observe(viewModel_, CommonSearchViewModel::kIsLoadingKey,
                        plat::kObserveOld | plat::kObserveNew, [weak](const plat::KeyValueChange& change) {
                          const auto logic = weak.lock();
                          if (!logic) return;
                          const bool wasLoading = !change.oldValue.isNull() && change.oldValue.boolValue();
                          const bool loading = !change.newValue.isNull() && change.newValue.boolValue();
                          if (wasLoading && !loading && !logic->hasSearchData())
                            logic->noResultView_->setAlpha(1);
                          if (!change.newValue.isNull() && wasLoading != loading) {
                            // The footer row reads the loading flag only when its cell is made, so
                            // a change needs a reload.
                            if (const auto table = logic->tableView()) table->reloadData();
                          }
                        });
}

const std::vector<std::shared_ptr<plat::KeyValueObject>>* IMCommonSearchAggregateLoginImp::sectionList(
    long section) const {
  // Counts, row data and gaps all go through this mapping, so swapping two cases moves the whole
  // section on screen. The pointer borrows the list and should not be stored.
  switch (section) {
    case 0:
      return &viewModel_->searchRecentContacts();
    case 1:
      return &viewModel_->searchContacts();
    case 2:
      return &viewModel_->searchGroups();
    case 3:
      return &viewModel_->searchAgents();
    case 4:
      return &viewModel_->searchPublicAccounts();
    default:
      return nullptr;
  }
}

long IMCommonSearchAggregateLoginImp::sectionDataCountForSectionIndex(long section) const {
  if (const auto* list = sectionList(section)) return static_cast<long>(list->size());
  // The footer section has no list but one row, so section 5 gives 1, while 6 or -1 gives 0.
  return section == kFooterSection ? 1 : 0;
}

bool IMCommonSearchAggregateLoginImp::hasSearchData() const {
  for (long section = 0; section < kFooterSection; ++section)
    if (sectionDataCountForSectionIndex(section) > 0) return true;
  return false;
}

// With counts 2, 0, 3, 0, 0, section 0 gets a gap because section 2 has rows; section 1 is empty
// and section 2 has nothing after it, so neither does.
bool IMCommonSearchAggregateLoginImp::isNeedAddFooterForSection(long section) const {
  if (section < 0 || section >= kFooterSection || sectionDataCountForSectionIndex(section) == 0) return false;
  for (long later = section + 1; later < kFooterSection; ++later)
    if (sectionDataCountForSectionIndex(later) > 0) return true;
  return false;
}

plat::Value IMCommonSearchAggregateLoginImp::cellViewModelForIndexPath(plat::IndexPath indexPath) const {
  const auto* list = sectionList(indexPath.section);
  // A row outside the current list yields a null value, which the height, cell and tap callbacks
  // each check before using a handler.
  if (!list || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list->size()) return {};
  return plat::Value((*list)[static_cast<std::size_t>(indexPath.row)]);
}

long IMCommonSearchAggregateLoginImp::numberOfSections(plat::TableView& /*table*/) {
  if (hasSearchData()) noResultView_->setAlpha(0);
  // The number is fixed: empty sections keep their place, so section indexes always match
  // sectionList.
  return kFooterSection + 1;
}

long IMCommonSearchAggregateLoginImp::numberOfRows(plat::TableView& /*table*/, long section) {
  return sectionDataCountForSectionIndex(section);
}

std::optional<double> IMCommonSearchAggregateLoginImp::heightForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  // Tested first because the footer has no row data and would otherwise get height 0.
  if (indexPath.section == kFooterSection) return kFooterRowHeight;
  const plat::Value data = cellViewModelForIndexPath(indexPath);
  if (data.isNull()) return 0;
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, data);
}

plat::TableViewCellPtr IMCommonSearchAggregateLoginImp::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  if (indexPath.section == kFooterSection) {
    auto footer = std::dynamic_pointer_cast<CommonSearchFooterCell>(
        table.dequeueReusableCell(CommonSearchFooterCell::identifier()));
    if (!footer) footer = JWBaseTableViewCell::create<CommonSearchFooterCell>();
    // Set on every request, as a reused cell still carries its earlier state.
    footer->setLoadingState(viewModel_->isLoading(), hasSearchData());
    return footer;
  }
  const plat::Value data = cellViewModelForIndexPath(indexPath);
  plat::TableViewCellPtr cell;
  if (!data.isNull()) {
    // Hides the line under a section's last row: with 3 rows, row 2 gives 2 + 1 == 3. It is set
    // before the handler is given the row.
    if (const auto row = data.as<CommonSearchCellViewModel>())
      row->isLineViewHidden = indexPath.row + 1 == sectionDataCountForSectionIndex(indexPath.section);
    cell = cellHandler_->cellForRowAtIndexPath(table, indexPath, data);
  }
  // The table always gets a cell, a blank one when there is no data or no handler made one.
  return cell ? cell : std::make_shared<plat::TableViewCell>();
}

plat::ViewPtr IMCommonSearchAggregateLoginImp::viewForFooter(plat::TableView& table, long section) {
  // Uses the same test as heightForFooter, so a gap view and its height appear together.
  if (!isNeedAddFooterForSection(section)) return nullptr;
  return table.dequeueReusableHeaderFooterView(CommonSearchSectionFooterView::kIdentifier);
}

std::optional<double> IMCommonSearchAggregateLoginImp::heightForFooter(plat::TableView& /*table*/,
                                                                       long section) {
  return isNeedAddFooterForSection(section) ? kSectionGap : 0;
}

void IMCommonSearchAggregateLoginImp::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Comes before the checks so that a tap on the footer row is deselected too, although it does
  // nothing else.
  table.deselectRow(indexPath, true);
  if (indexPath.section < 0 || indexPath.section >= kFooterSection) return;
  const plat::Value data = cellViewModelForIndexPath(indexPath);
  if (!data.isNull()) cellHandler_->didSelectRowAtIndexPath(table, indexPath, data);
}
