/*
 * Adds a plain table that fills the view and resizes with it; tableView() is null until the view
 * has loaded.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectUserViewController.h"

void IMCommonSelectUserViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  tableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
}
