#pragma once
// The rows of the mixed-section post timelines (followed sections, my posts, posts I replied
// to): a post row per post with its section name above it, or, without posts, one empty row as
// tall as the table whose text names the list (`postType` 0, 1, or another). A row opens the
// post's detail page.

#include <memory>
#include <string>

#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/postlist/PostRowCellHandler.h"
#include "social/forum/postlist/SubscribeCell.h"

class SubscribePostCellHandler : public PostRowCellHandler, public MyAllGroupEmptyCellDelegate {
 public:
  static constexpr const char* kCellIdentifier = "SubscribeTableViewCell";
  static constexpr const char* kEmptyCellIdentifier = "EmptyCell";
  static constexpr const char* kNoFollowPostTipKey = "SubscribePostCellHandler.NoFollowPostTip";
  static constexpr const char* kNoMyPostTipKey = "SubscribePostCellHandler.NoMyPostTip";
  static constexpr const char* kNoMyJoinPostTipKey = "SubscribePostCellHandler.NoMyJoinPostTip";
  static constexpr const char* kEmptyImage = "hot_team_empty_cell_bg.png";
  static constexpr const char* kEmptyTextColorKey = "forum_emptycells_textcolor";
  static constexpr long kEmptyTextTag = 9301;

  // initWithController:nextHandler:
  SubscribePostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                           std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "SubscribePostCellHandler"; }

  long postType() const { return postType_; }
  void setPostType(long type) { postType_ = type; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  void changeIsNextNavHidden(bool hidden) { changePageNextNavHidden(hidden); }
  void findTeam() override {}

  const std::shared_ptr<SubscribeCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  plat::TableViewCellPtr emptyCell(plat::TableView& tableView);

  std::shared_ptr<SubscribeCell> calculateHeightCell_;
  long postType_ = 0;
};
