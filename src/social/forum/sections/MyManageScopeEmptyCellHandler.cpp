/*
 * Answers the table's questions for an empty managed list and passes them to the next handler
 * otherwise. Each method makes the same emptiness test on the data it is given; the tests have to
 * agree, or the table would count a row that another method sizes or fills as something else. With
 * no next handler, a non-empty list gives no rows, zero height and no cell.
 */
#include "social/forum/sections/MyManageScopeEmptyCellHandler.h"

#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/sections/MyManageGroupEmptyCell.h"

long MyManageScopeEmptyCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                          const plat::Value& data) {
  // An empty list still counts as one row, since without a row the table would never ask for the
  // placeholder cell.
  if (ForumMutableList::itemsOf(data).empty()) return 1;
  return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyManageScopeEmptyCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  if (ForumMutableList::itemsOf(data).empty()) return tableView.frame().height();
  return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

plat::TableViewCellPtr MyManageScopeEmptyCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  if (!ForumMutableList::itemsOf(data).empty())
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
  auto cell =
      std::dynamic_pointer_cast<MyManageGroupEmptyCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  // The cast gives null when nothing is queued and also when the queued cell has another type;
  // both cases make a new cell. The placeholder's content is fixed, so a reused one needs no
  // filling.
  if (!cell) cell = MyManageGroupEmptyCell::create(kReuseIdentifier);
  return cell;
}

void MyManageScopeEmptyCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  // Row 0 stands for no section here, so the tap ends before a later handler could look one up.
  if (ForumMutableList::itemsOf(data).empty()) return;
  if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
