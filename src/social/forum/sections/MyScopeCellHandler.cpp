/*
 * Turns a list of sections into rows of one fixed height and opens a section's home page on a tap.
 * Row count and height depend only on whether the list has items, while the cell and the tap look
 * up the item itself through sectionAt. Whatever cannot be answered here goes to the next handler;
 * with none, the result is 0 or null.
 */
#include "social/forum/sections/MyScopeCellHandler.h"

#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/sections/MyGroupCell.h"

namespace {

// Gives null for a row outside the list and for an item that is not a section, so callers need one
// check. The sign is tested before the cast because -1 as a size_t would be a huge number. With 3
// items, rows 0 to 2 pass.
std::shared_ptr<ForumSectionInfoObject> sectionAt(plat::IndexPath path, const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  if (path.row < 0 || std::size_t(path.row) >= items.size()) return nullptr;
  return items[std::size_t(path.row)].as<ForumSectionInfoObject>();
}

}  // namespace

long MyScopeCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                               const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  // The section number plays no part in this count, so each table section would show the whole
  // list.
  if (!items.empty()) return long(items.size());
  return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double MyScopeCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                   const plat::Value& data) {
  if (!ForumMutableList::itemsOf(data).empty()) return kRowHeight;
  return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

plat::TableViewCellPtr MyScopeCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  const auto section = sectionAt(indexPath, data);
  if (!section)
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
  auto cell =
      std::dynamic_pointer_cast<MyGroupCell>(tableView.dequeueReusableCell(MyGroupCell::kReuseIdentifier));
  if (!cell) cell = MyGroupCell::create();
  const auto& info = section->info;
  // Missing texts go in as empty strings, so a reused cell is handed a value for each field
  // instead of being left with the previous row's.
  cell->drawCellWithAvatar(info.imageID.value_or(""), info.name.value_or(""), info.intro.value_or(""),
                           static_cast<std::uint64_t>(info.role));
  return cell;
}

void MyScopeCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                 const plat::Value& data) {
  if (const auto section = sectionAt(indexPath, data))
    ForumPostProgress::JumpToSectionPageHomeWithSectionID(section->info.uuid.value_or(""),
                                                          section->info.name.value_or(""), controller());
  // Runs whether or not a section was opened above, so a later handler also sees taps that were
  // already acted on.
  if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
