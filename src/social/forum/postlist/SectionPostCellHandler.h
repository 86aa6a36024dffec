#pragma once
// The rows of one section's posts (the section home, the same-city list): a section post row
// with its pinned and fine marks per post, one 300-point empty row without rows (its create
// button only on the section home), and every other row (a post still being sent) measured,
// drawn and selected by the next link. The pages open the details themselves.

#include <memory>
#include <string>

#include "social/forum/postlist/PostRowCellHandler.h"
#include "social/forum/postlist/SectionPostCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SectionPostCellHandler : public PostRowCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "CommunityPostTableViewCell";
  static constexpr const char* kEmptyCellIdentifier = "postEmptyCell";
  static constexpr const char* kNoPostTipKey = "SectionPostCellHandler.NoPostTip";
  static constexpr const char* kButtonTitleKey = "SeciontPostCellHandler.ButtonTitle";
  static constexpr const char* kButtonImage = "mygroup_find_community.png";
  static constexpr const char* kSectionHomeClass = "TeamHomeWithAttentionViewController";
  static constexpr double kEmptyRowHeight = 300;

  // initWithController:nextHandler:
  SectionPostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                         std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "SectionPostCellHandler"; }

  ForumSectionInfo& sectionInfo() { return sectionInfo_; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void onclickLandLoadMangeBlock(const plat::Value& /*sender*/) {}

 private:
  plat::TableViewCellPtr emptyCell(plat::TableView& tableView);

  std::shared_ptr<SectionPostCell> calculateHeightCell_;
  ForumSectionInfo sectionInfo_;
};
