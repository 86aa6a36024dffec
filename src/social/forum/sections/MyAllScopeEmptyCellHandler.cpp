/*
 * Stands in front of the row handler and decides by one test, whether the list is empty. An empty
 * list is answered here with a single placeholder row; otherwise the call goes to the next link
 * unchanged. The four table methods must use the same test, or the row count, height and cell
 * would describe different tables. Without a next link a filled list gives 0 rows, height 0 and no
 * cell.
 */
#include "social/forum/sections/MyAllScopeEmptyCellHandler.h"

#include "foundation/ZXULog.h"
#include "platform/ui/Shared.h"
#include "social/forum/postlist/ForumMutableList.h"

long MyAllScopeEmptyCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                       const plat::Value& data) {
  if (ForumMutableList::itemsOf(data).empty()) return 1;
  return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyAllScopeEmptyCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  // The row takes the table's whole height, so in a table 480 points high the placeholder is 480
  // high and fills it.
  if (ForumMutableList::itemsOf(data).empty()) return tableView.frame().height();
  return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

plat::TableViewCellPtr MyAllScopeEmptyCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                         plat::IndexPath indexPath,
                                                                         const plat::Value& data) {
  if (!ForumMutableList::itemsOf(data).empty())
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
  auto cell = std::dynamic_pointer_cast<MyAllGroupEmptyCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) {
    cell = MyAllGroupEmptyCell::create(plat::TableViewCell::Style::Default, kReuseIdentifier);
    // Needed on creation only: a cell that comes back from the reuse queue under this identifier
    // was given its delegate when it was made.
    cell->setDelegate(std::static_pointer_cast<MyAllGroupEmptyCellDelegate>(plat::shared(this)));
  }
  return cell;
}

void MyAllScopeEmptyCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                         plat::IndexPath indexPath, const plat::Value& data) {
  // The placeholder row stands for no section, so its tap must stop here and not reach a handler
  // that would look one up.
  if (ForumMutableList::itemsOf(data).empty()) return;
  if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void MyAllScopeEmptyCellHandler::findTeam() {
  ZXU_LOG_INFO("跳转到热门版块");
}
