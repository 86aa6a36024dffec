/*
 * Answers the table callbacks with fixed values, whatever the section or model; only the cell
 * callback uses the table, to reuse a cell. These bodies end a chain, so a subclass that wants its
 * successor asked must call nextHandler() itself.
 */
#include "im/ui/shell/JWBaseCellHandler.h"

long JWBaseCellHandler::numberOfSectionsInTableView(plat::TableView&, const plat::Value&) {
  return 1;
}
long JWBaseCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}
std::shared_ptr<plat::View> JWBaseCellHandler::viewForHeaderInSection(plat::TableView&, long,
                                                                      const plat::Value&) {
  return nullptr;
}
double JWBaseCellHandler::heightForHeaderInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}
std::shared_ptr<plat::View> JWBaseCellHandler::viewForFooterInSection(plat::TableView&, long,
                                                                      const plat::Value&) {
  return nullptr;
}
double JWBaseCellHandler::heightForFooterInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}
double JWBaseCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath, const plat::Value&) {
  return 0;
}

// Asks the table's reuse queue first and builds a default-style cell on a miss. Both steps must
// use the same identifier, or the cells made here would not be found again.
plat::TableViewCellPtr JWBaseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath,
                                                                const plat::Value&) {
  if (auto cell = tableView.dequeueReusableCell(kBaseCellIdentifier)) return cell;
  return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kBaseCellIdentifier);
}

void JWBaseCellHandler::didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath, const plat::Value&) {}
