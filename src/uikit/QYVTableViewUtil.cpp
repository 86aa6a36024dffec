/*
 * Computes scroll offsets from the table's content height, measured before and after a change
 * where rows must stay put.
 */
#include "uikit/QYVTableViewUtil.h"

void qyv_scrollsToBottom(plat::TableView& table, bool animated) {
  const double contentHeight = table.contentSize().height;
  const double frameHeight = table.frame().height();
  if (contentHeight < frameHeight) return;
  // Content 1000, frame 600 and bottom inset 20 give 420.
  table.setContentOffset({table.contentOffset().x, contentHeight - frameHeight + table.contentInset().bottom},
                         animated);
}

void qyv_reloadDataWithoutScroll(plat::TableView& table) {
  // Both values are read before reloadData changes them: offset 100 and height 800 growing to 950
  // give 100 + 950 − 800 = 250.
  const double oldHeight = table.contentSize().height;
  const double oldOffset = table.contentOffset().y;
  table.reloadData();
  const double newHeight = table.contentSize().height;
  if (newHeight > table.frame().height())
    table.setContentOffset({0, oldOffset + newHeight - oldHeight}, false);
}

void qyv_removeTableHeaderViewWithoutScroll(plat::TableView& table) {
  const double oldHeight = table.contentSize().height;
  const double oldOffset = table.contentOffset().y;
  if (auto header = table.tableHeaderView()) header->removeFromSuperview();
  table.setTableHeaderView(nullptr);
  table.setContentOffset({0, oldOffset + table.contentSize().height - oldHeight}, false);
}
