/*
 * Decides by one test, whether the data is empty, if a question is answered here or handed on
 * through ForumBaseCellHandler. All four methods must use the same test, or the table could count
 * the tip row and then ask another handler to size or draw it.
 */
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"

#include "social/forum/messagebox/MyMessageBoxEmptyCell.h"

long MyMessageBoxEmptyCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                         const plat::Value& data) {
  if (data.empty()) return 1;
  return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

double MyMessageBoxEmptyCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  if (data.empty()) return tableView.frame().height();
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr MyMessageBoxEmptyCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  if (!data.empty()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // A cell from the queue already bears its tip. The text is written only when a cell is made, so
  // setTipString has to be called before the tip row first appears.
  if (auto cell = tableView.dequeueReusableCell(kEmptyCellIdentifier)) return cell;
  auto cell =
      std::make_shared<MyMessageBoxEmptyCell>(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
  cell->tipLabel()->setText(tipString_);
  return cell;
}

void MyMessageBoxEmptyCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  // The tip row has no record behind it, so the tap ends here and the chain never sees it.
  if (data.empty()) return;
  ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}
