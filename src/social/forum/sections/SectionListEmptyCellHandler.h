#pragma once
// The head of the hot list's chain: for an empty list, one row as high as the table whose tap
// does nothing; for a cell asked with a text, the empty row showing that text. Everything else
// goes to the next link.

#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/sections/SectionListEmptyCell.h"

class SectionListEmptyCellHandler : public ForumBaseCellHandler, public SectionListEmptyCellDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "HotAndRecommentCommunityCell";
  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "SectionListEmptyCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  // The hot list has no use for the button (it stays hidden).
  void createButtonClick() override {}
};
