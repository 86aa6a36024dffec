#pragma once
// The only link of the hot post list's chain: a hot row per post with its rank (row + 1), or one
// empty row as tall as the table (its create button hidden). A row opens the post's detail page
// and keeps the system navigation bar hidden for it.

#include <memory>
#include <string>

#include "social/forum/postlist/HotEmptyCell.h"
#include "social/forum/postlist/HotPostCell.h"
#include "social/forum/postlist/PostRowCellHandler.h"

class HotPostCellHandler : public PostRowCellHandler, public HotEmptyCellDelegate {
 public:
  static constexpr const char* kCellIdentifier = "HotPostCell";
  static constexpr const char* kEmptyCellIdentifier = "EmptyCell";
  static constexpr const char* kNoHotPostTipKey = "HotPostCellHandler.NoHotPostTip";
  static constexpr const char* kCreateButtonTitleKey = "HotPostCellHandler.createButtonTitle";
  static constexpr const char* kCreateButtonImage = "mygroup_find_community.png";

  // initWithController:nextHandler:
  HotPostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                     std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "HotPostCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  // The empty row's button: the parent page shows its first segment.
  void createButtonClick() override;

  const std::shared_ptr<HotPostCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  std::shared_ptr<HotPostCell> calculateHeightCell_;
};
