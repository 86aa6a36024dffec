#pragma once
// The section rows of the my-sections lists: one 86-point MyGroupCell per section of a non-empty
// list; a tap opens the row's section home page and is then handed on down the chain.

#include "social/forum/common/ForumBaseCellHandler.h"

class MyScopeCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr double kRowHeight = 86;
  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "MyScopeCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
