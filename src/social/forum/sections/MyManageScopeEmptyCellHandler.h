#pragma once
// The head of the managed-sections chain: an empty list is one row as high as the table, a
// MyManageGroupEmptyCell whose tap does nothing; anything else goes to the next link.

#include "social/forum/common/ForumBaseCellHandler.h"

class MyManageScopeEmptyCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kReuseIdentifier = "MyManageGroupEmptyCell";
  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "MyManageScopeEmptyCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
