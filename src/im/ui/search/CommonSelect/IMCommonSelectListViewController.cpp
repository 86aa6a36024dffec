/*
 * Runs a picker page made of a search bar above one table of rows. Subclasses supply the view
 * model, row handler, search options and callback; this base builds them in viewDidLoad and then
 * asks the view model for its rows. A change of the rows reloads the table, whose data source
 * calls look up the row by index and leave height, cell and tap to the row handler.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectListViewController.h"

#include <algorithm>

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "uikit/QYVCommon.h"

IMCommonSelectListViewController::~IMCommonSelectListViewController() {
  observations_.unobserveAll();
}

void IMCommonSelectListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary({{"text", IMBundleManager::localizedText(titleKey())}})}}));
  createViewModel();
  createTableView();
  createSearchComponent();
  // Comes last because the observer dereferences tableView_, and a reload needs cellHandler_.
  // Observing before this refresh also means the first load is noticed.
  viewModel_->refreshSubModels();
}

void IMCommonSelectListViewController::createViewModel() {
  viewModel_ = makeViewModel();
  // Held weakly because the closure is stored through the page's own observations_; a strong
  // pointer would make the page keep itself alive.
  const std::weak_ptr<IMCommonSelectListViewController> weak =
      std::static_pointer_cast<IMCommonSelectListViewController>(shared_from_this());
  observations_.observe(viewModel_, IMCommonSelectRowsViewModel::kSubModelsKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange&) {
                          if (const auto self = weak.lock()) self->tableView_->reloadData();
                        });
}

void IMCommonSelectListViewController::createTableView() {
  const auto root = view();
  // The page does not extend under the bars: the table starts below the navigation bar.
  plat::Rect frame = root->bounds();
  frame.origin.y = kUIScreen_TopBarHeight;
  // For example, with bounds 600 high and a bar of 64 the table starts at 64 and is 536 high. The
  // max keeps the height from going negative in a view shorter than the bar.
  frame.size.height = std::max(0.0, frame.size.height - kUIScreen_TopBarHeight);
  tableView_ = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  const auto self = std::static_pointer_cast<IMCommonSelectListViewController>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  root->addSubview(tableView_);
  cellHandler_ = makeCellHandler();
}

void IMCommonSelectListViewController::createSearchComponent() {
  commonSearchComponent_ = CommonSearchComponent::initWithController(
      std::static_pointer_cast<plat::ViewController>(shared_from_this()), searchOptions(),
      recentTypeOptions(), 0, 0);
  passCallback(*commonSearchComponent_);
  // The table must exist by now, which is why createTableView runs first.
  tableView_->setTableHeaderView(commonSearchComponent_->searchBar());
}

plat::Value IMCommonSelectListViewController::rowAt(plat::IndexPath indexPath) const {
  const auto& rows = viewModel_->subModels();
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. With 3 rows, index 2 is the last valid one and index 3 gives an empty value.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return {};
  return plat::Value(rows[static_cast<std::size_t>(indexPath.row)]);
}

long IMCommonSelectListViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  // Zero rows until viewDidLoad has made the view model.
  return viewModel_ ? static_cast<long>(viewModel_->subModels().size()) : 0;
}

plat::TableViewCellPtr IMCommonSelectListViewController::cellForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  const plat::Value data = rowAt(indexPath);
  // Recomputed at each draw, because a row stops being last when the list grows. With 3 rows,
  // index 2 gives 2 + 1 == 3 and hides its line. It is set before the handler binds the row to a
  // cell.
  if (const auto row = data.as<IMCommonSelectRowViewModel>())
    row->setIsLineViewHidden(static_cast<std::size_t>(indexPath.row) + 1 == viewModel_->subModels().size());
  auto cell = cellHandler_->cellForRowAtIndexPath(table, indexPath, data);
  // A plain cell stands in when the handler returns none, so the table never receives null from
  // here.
  return cell ? cell : std::make_shared<plat::TableViewCell>();
}

std::optional<double> IMCommonSelectListViewController::heightForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, rowAt(indexPath));
}

void IMCommonSelectListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  cellHandler_->didSelectRowAtIndexPath(table, indexPath, rowAt(indexPath));
}
