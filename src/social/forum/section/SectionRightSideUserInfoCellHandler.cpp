/*
 * Supplies the height and the cell of table section 0 and hands other sections to the base class,
 * reusing a cell when the table has one and redrawing it with the section's present role.
 */
#include "social/forum/section/SectionRightSideUserInfoCellHandler.h"

#include "platform/ui/TableView.h"
#include "social/forum/common/ForumSectionInfoObject.h"

double SectionRightSideUserInfoCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                    plat::IndexPath indexPath,
                                                                    const plat::Value& data) {
  if (indexPath.section != 0)
    return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  return kRowHeight;
}

plat::TableViewCellPtr SectionRightSideUserInfoCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                  plat::IndexPath indexPath,
                                                                                  const plat::Value& data) {
  if (indexPath.section != 0) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // An empty queue and a cell of another type both give null here, and both lead to a new cell.
  auto cell = std::dynamic_pointer_cast<SectionRightSideUserInfoCell>(
      tableView.dequeueReusableCell(SectionRightSideUserInfoCell::kReuseIdentifier));
  if (!cell) {
    cell = SectionRightSideUserInfoCell::create();
    // Set at creation and kept through reuse; the cell holds the page weakly as well.
    cell->setAvatarTapDelegate(page_);
  }
  const auto section = data.as<ForumSectionInfoObject>();
  cell->drawUserInfoCellWithUserRole(section ? section->info.role : ForumSectionRoleNoMember);
  return cell;
}
