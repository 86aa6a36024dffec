/*
 * Passes table questions along a linked chain of handlers until one answers, and supplies neutral
 * answers where the chain ends. A subclass overrides the questions it owns and calls the base
 * version for the rest, which moves to the next link with the same arguments. No link records
 * which handler answered, so related questions such as row count, height and cell must be claimed
 * consistently by the same subclass.
 */
#include "social/forum/common/ForumBaseCellHandler.h"

#include "social/forum/common/ForumBaseViewController.h"

// The next link is fixed here and has no setter, so a chain is built from its tail: create the
// last handler with a null next, then pass it to the one before.
ForumBaseCellHandler::ForumBaseCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                           std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : controller_(controller), nextHandler_(std::move(nextHandler)) {}

long ForumBaseCellHandler::numberOfSectionsInTableView(plat::TableView& tableView, const plat::Value& data) {
  return nextHandler_ ? nextHandler_->numberOfSectionsInTableView(tableView, data) : 1;
}

long ForumBaseCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                 const plat::Value& data) {
  return nextHandler_ ? nextHandler_->numberOfRowsInSection(tableView, section, data) : 0;
}

// View and height are separate questions. A subclass that overrides only the view leaves the
// height to later links, which is 0 if none answers; footers work the same way.
plat::ViewPtr ForumBaseCellHandler::viewForHeaderInSection(plat::TableView& tableView, long section,
                                                           const plat::Value& data) {
  return nextHandler_ ? nextHandler_->viewForHeaderInSection(tableView, section, data) : nullptr;
}

double ForumBaseCellHandler::heightForHeaderInSection(plat::TableView& tableView, long section,
                                                      const plat::Value& data) {
  return nextHandler_ ? nextHandler_->heightForHeaderInSection(tableView, section, data) : 0;
}

plat::ViewPtr ForumBaseCellHandler::viewForFooterInSection(plat::TableView& tableView, long section,
                                                           const plat::Value& data) {
  return nextHandler_ ? nextHandler_->viewForFooterInSection(tableView, section, data) : nullptr;
}

double ForumBaseCellHandler::heightForFooterInSection(plat::TableView& tableView, long section,
                                                      const plat::Value& data) {
  return nextHandler_ ? nextHandler_->heightForFooterInSection(tableView, section, data) : 0;
}

// Falls to 0 at the end of the chain, so a handler that adds rows must answer their height too.
double ForumBaseCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                     const plat::Value& data) {
  return nextHandler_ ? nextHandler_->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

plat::TableViewCellPtr ForumBaseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  if (nextHandler_) return nextHandler_->cellForRowAtIndexPath(tableView, indexPath, data);
  // A reused cell is preferred; a new one is made under the same identifier, so that it can be
  // found here once the table recycles it.
  if (auto cell = tableView.dequeueReusableCell(kBaseCellIdentifier)) return cell;
  return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kBaseCellIdentifier);
}

void ForumBaseCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                   const plat::Value& data) {
  if (nextHandler_) nextHandler_->didSelectRowAtIndexPath(tableView, indexPath, data);
}
