/*
 * Turns a typed keyword into category rows, and a tap on a row into a full search page.
 * searchWithKeyword stores the text, hands it to the view model and reloads; the table then calls
 * back for row counts, cells and heights. didSelectRow narrows the stored options through
 * maskForType, copies the host's callbacks into the page arguments and pushes the page. Instances
 * have to come from initWithTableView, because commonInit creates the view model the other methods
 * read.
 */
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchCategoryLogicImp.h"

#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/View/IMCommonSearchCategoryCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVNavigationExtensions.h"

// The result is ANDed with the host's options, so a category can clear bits but not add any. With
// host options 0x3F, the groups row keeps 0x3F & 0x05 = 0x05. An unknown type yields zero masks,
// which clear everything.
IMCommonSearchCategoryLogicImp::CategoryMask IMCommonSearchCategoryLogicImp::maskForType(std::int64_t type) {
  switch (type) {
    case IMCommonSearchCategoryCellViewModel::kPeople:
      return {0x01 | 0x02 | 0x20, 0x01};
    case IMCommonSearchCategoryCellViewModel::kGroups:
      return {0x01 | 0x04, 0x02};
    case IMCommonSearchCategoryCellViewModel::kPublicAccounts:
      return {0x01 | 0x08 | 0x10, 0x04};
    default:
      return {0, 0};
  }
}

std::shared_ptr<IMCommonSearchCategoryLogicImp> IMCommonSearchCategoryLogicImp::initWithTableView(
    const std::shared_ptr<plat::TableView>& tableView,
    const std::shared_ptr<plat::ViewController>& controller, std::int64_t options,
    std::int64_t recentTypeOptions) {
  auto imp = std::make_shared<IMCommonSearchCategoryLogicImp>(options, recentTypeOptions);
  imp->setTableView(tableView);
  imp->controller_ = controller;
  // Has to follow make_shared: commonInit calls shared_from_this, which needs an existing shared
  // owner and so can't run in the constructor.
  imp->commonInit();
  return imp;
}

IMCommonSearchCategoryLogicImp::IMCommonSearchCategoryLogicImp(std::int64_t options,
                                                               std::int64_t recentTypeOptions)
    : options_(options), recentTypeOptions_(recentTypeOptions) {}

IMCommonSearchCategoryLogicImp::~IMCommonSearchCategoryLogicImp() {
  if (const auto table = tableView()) {
    table->setDataSource({});
    table->setDelegate({});
  }
}

void IMCommonSearchCategoryLogicImp::commonInit() {
  if (const auto table = tableView()) {
    const auto self = std::static_pointer_cast<IMCommonSearchCategoryLogicImp>(shared_from_this());
    table->setTableFooterView(std::make_shared<plat::View>());
    table->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
    table->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
    table->setSeparatorInset({0, 50, 0, 0});
    table->registerCellClass<IMCommonSearchCategoryCell>(IMCommonSearchCategoryCell::identifier());
  }
  // Created after the table is wired. If the table asks for its row count before this point,
  // numberOfRows still returns 0 on the empty keyword without touching viewModel_.
  viewModel_ = std::make_unique<IMCommonSearchCategoryViewModel>();
}

void IMCommonSearchCategoryLogicImp::searchWithKeyword(const std::string& keyword) {
  currentSearchString_ = keyword;
  viewModel_->searchWithKeyword(keyword);
  // Reload last, because numberOfRows reads both the stored keyword and the view model's rows.
  if (const auto table = tableView()) table->reloadData();
}

long IMCommonSearchCategoryLogicImp::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  if (currentSearchString_.empty()) return 0;
  return static_cast<long>(viewModel_->subViewModels().size());
}

plat::TableViewCellPtr IMCommonSearchCategoryLogicImp::cellForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<IMCommonSearchCategoryCell>(
      table.dequeueReusableCell(IMCommonSearchCategoryCell::identifier(), indexPath));
  // The cast gives null both for a missing cell and for one of another class; either way a new
  // cell is used, so the table gets a non-null cell.
  if (!cell) cell = std::make_shared<IMCommonSearchCategoryCell>();
  const auto& rows = viewModel_->subViewModels();
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < rows.size())
    cell->setViewModel(rows[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

std::optional<double> IMCommonSearchCategoryLogicImp::heightForRow(plat::TableView& /*table*/,
                                                                   plat::IndexPath /*indexPath*/) {
  return IMCommonSearchCategoryCell::cellHeight();
}

// The row is deselected before the range check, so the highlight goes away even when the index no
// longer matches a row.
void IMCommonSearchCategoryLogicImp::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto& rows = viewModel_->subViewModels();
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
  const CategoryMask mask = maskForType(rows[static_cast<std::size_t>(indexPath.row)]->type());
  const auto page = controller_.lock();
  IMCommonSearchViewControllerArguments arguments;
  arguments.searchString = currentSearchString_;
  arguments.sourceSearchViewController = page;
  // Example: options 0x07 on the people row become 0x07 & 0x23 = 0x03, and recent options 0x07
  // become 0x01.
  arguments.options = options_ & mask.options;
  arguments.recentTypeOptions = recentTypeOptions_ & mask.recentTypeOptions;
  arguments.onUserCellClickBlock = onUserCellClickBlock();
  arguments.onGroupCellClickBlock = onGroupCellClickBlock();
  arguments.onPublicAccountsCellClickBlock = onPublicAccountsCellClickBlock();
  arguments.isSelectedForUser = isSelectedForUser();
  arguments.isMultiSelected = isMultiSeleted();
  arguments.cancelBlock = cancelBlock();
  const auto& make = CommonSearchScreens::shared().commonSearchViewController;
  // An unset factory gives no page. The push needs both that page and a live host controller,
  // which is held weakly here and may already be gone; otherwise the tap has no further effect.
  const auto searchPage = make ? make(arguments) : nullptr;
  if (page && searchPage) qyv_pushViewController(*page, searchPage, true, nullptr);
}
