/*
 * Turns a tap on the row into a new search page filled from what the row model carries: keyword,
 * options and section title. The handler itself adds the current controller and the cancel
 * callback. Data of another type goes to the next handler in the chain.
 */
#include "im/ui/search/CommonSearch/Handler/CommonSearchHasMoreCellHandler.h"

#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/View/CommonSearchGroupFooterCell.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

double CommonSearchHasMoreCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  if (!rowOf<CommonSearchHasMoreMarkViewModel>(data)) return nextHeight(tableView, indexPath, data);
  return CommonSearchGroupFooterCell::defaultHeight();
}

plat::TableViewCellPtr CommonSearchHasMoreCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                             plat::IndexPath indexPath,
                                                                             const plat::Value& data) {
  const auto row = rowOf<CommonSearchHasMoreMarkViewModel>(data);
  if (!row) return nextCell(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<CommonSearchGroupFooterCell>(
      tableView.dequeueReusableCell(CommonSearchGroupFooterCell::identifier()));
  // Null here means no reusable cell, or one of another class; both cases get a fresh cell.
  if (!cell) cell = JWBaseTableViewCell::create<CommonSearchGroupFooterCell>();
  cell->textLabel()->setText(row->title);
  return cell;
}

void CommonSearchHasMoreCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  const auto row = rowOf<CommonSearchHasMoreMarkViewModel>(data);
  if (!row) return nextSelect(tableView, indexPath, data);
  // Of the host's callbacks only the cancel one travels to the new page; user, group and account
  // click callbacks are not set here.
  IMCommonSearchViewControllerArguments arguments;
  arguments.searchString = row->currentSearchString;
  // IMCommonSearchViewController climbs from this controller to find the page its Cancel button
  // returns to, so it has to be the page showing this row.
  arguments.sourceSearchViewController = controller();
  arguments.options = row->options;
  arguments.recentTypeOptions = row->recentTypeOptions;
  arguments.isMultiSelected = false;
  arguments.cancelBlock = cancelBlock_;
  arguments.titleText = row->sectionTitle;
  // With no factory registered the tap ends here without a page.
  const auto& factory = CommonSearchScreens::shared().commonSearchViewController;
  if (factory) pushPage(factory(arguments));
}
