#pragma once
// The head of the followed-sections chain: an empty list is one row as high as the table, a
// MyAllGroupEmptyCell whose tap does nothing; anything else goes to the next link. It is the
// delegate of the cells it makes; their find button stays hidden on these pages.

#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"

class MyAllScopeEmptyCellHandler : public ForumBaseCellHandler, public MyAllGroupEmptyCellDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "MyAllGroupEmptyCell";
  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "MyAllScopeEmptyCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  // Only logs: these pages never show the button.
  void findTeam() override;
};
