#pragma once
// The hot list's section rows: 84 points each, drawn with the section at the row's index; a tap
// opens that section's home page. The last link of the chain.

#include "social/forum/common/ForumBaseCellHandler.h"

class HotSectionCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr double kRowHeight = 84;
  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "HotSectionCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
