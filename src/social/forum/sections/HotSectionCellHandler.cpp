/*
 * Turns a table row into a section looked up in the list that comes with the call, so the handler
 * keeps no rows of its own. Drawing and tapping both go through sectionAt and pass the row to
 * ForumBaseCellHandler when it finds nothing. The height asks for less: a list that is not empty
 * is enough.
 */
#include "social/forum/sections/HotSectionCellHandler.h"

#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/sections/HotSectionCell.h"

namespace {

// Gives null for a row outside the list: with 3 items, rows 0 to 2 are looked up and row 3 is not.
// Callers take that null as the sign to use the base handler.
std::shared_ptr<ForumSectionInfoObject> sectionAt(plat::IndexPath path, const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  if (path.row < 0 || std::size_t(path.row) >= items.size()) return nullptr;
  return items[std::size_t(path.row)].as<ForumSectionInfoObject>();
}

}  // namespace

double HotSectionCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                      const plat::Value& data) {
  if (!ForumMutableList::itemsOf(data).empty()) return kRowHeight;
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr HotSectionCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                    plat::IndexPath indexPath,
                                                                    const plat::Value& data) {
  const auto section = sectionAt(indexPath, data);
  if (!section) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<HotSectionCell>(
      tableView.dequeueReusableCell(HotSectionCell::kReuseIdentifier));
  // The cast gives null for an empty reuse queue and for a cell of another class alike, so both
  // end in a new cell.
  if (!cell) cell = HotSectionCell::create();
  cell->drawHotCommunityCellWithCommunityInfo(section->info);
  return cell;
}

void HotSectionCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                    const plat::Value& data) {
  const auto section = sectionAt(indexPath, data);
  if (!section) return ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
  const auto page = controller();
  // Set before the jump, because the hot page reads this flag in viewWillDisappear. A controller
  // that is no ForumNextNavPage skips it and still jumps.
  if (auto* const next = dynamic_cast<ForumNextNavPage*>(page.get())) next->setIsNextNavHidden(true);
  ForumPostProgress::JumpToSectionPageHomeWithSectionID(section->info.uuid.value_or(""),
                                                        section->info.name.value_or(""), page);
}
