/*
 * Handles the hot list's empty state and sends other requests on through the base class. Two kinds
 * of data select it: an empty list decides the height and the tap, while a text decides the cell
 * and becomes its tip. The row count is not overridden here.
 */
#include "social/forum/sections/SectionListEmptyCellHandler.h"

#include "platform/ui/Shared.h"
#include "social/forum/postlist/ForumMutableList.h"

namespace {

// Tells list data, either a ForumMutableList or a plain array, from other data such as the tip's
// text. Callers test this first, so itemsOf is asked only about a list.
bool isList(const plat::Value& data) {
  return data.as<ForumMutableList>() != nullptr || data.isArray();
}

}  // namespace

double SectionListEmptyCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  if (isList(data) && ForumMutableList::itemsOf(data).empty()) return tableView.frame().height();
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr SectionListEmptyCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                          plat::IndexPath indexPath,
                                                                          const plat::Value& data) {
  // Only a text brings up the empty row; an empty list passed here goes to the base class.
  if (!data.isString()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell =
      std::dynamic_pointer_cast<SectionListEmptyCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) {
    cell = SectionListEmptyCell::create(kReuseIdentifier);
    // Set only on a new cell, as a reused one keeps the delegate it was given.
    cell->setDelegate(std::static_pointer_cast<SectionListEmptyCellDelegate>(plat::shared(this)));
  }
  // Set on each request, since a reused cell still holds the text it last showed.
  cell->tipLabel()->setText(data.stringValue());
  return cell;
}

void SectionListEmptyCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                          plat::IndexPath indexPath,
                                                          const plat::Value& data) {
  if (isList(data) && ForumMutableList::itemsOf(data).empty()) return;
  ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}
