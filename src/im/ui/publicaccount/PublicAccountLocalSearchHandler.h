#pragma once
// The result rows of the local search: PublicAccountLocalSearchCell rows 57 high; a tap on a row
// or on its avatar opens the account's chat through the coordinator (not limited to one) on the
// list page's navigation controller. Made with make_shared: its cells hold it weakly.

#include <memory>

#include "im/ui/shell/JWBaseCellHandler.h"

class PublicAccountLocalSearchHandler : public JWBaseCellHandler,
                                        public std::enable_shared_from_this<PublicAccountLocalSearchHandler> {
 public:
  static constexpr const char* kNoDataLog = "PublicAccountLocalSearchHandler tap with no data";

  using JWBaseCellHandler::JWBaseCellHandler;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  void openChat(const plat::Value& data);
};
