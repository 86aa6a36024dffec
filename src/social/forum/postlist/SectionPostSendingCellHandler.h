#pragma once
// The last link of a section home's chain: it draws the posts the user wrote for the section
// that are still being sent (`UIForumSendingPostInfo`) in section post rows without tags, praise,
// comment or navigation, and the empty row of a list without items. A failed post's resend
// prompt posts "ResendPostInfo" with the post; the row's delete action (installed, though the
// row never shows its label) removes the post from the page's list and marks it deleted.

#include <memory>
#include <string>

#include "social/forum/postlist/PostListBaseCellHandler.h"
#include "social/forum/postlist/SectionPostCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SectionPostSendingCellHandler : public PostListBaseCellHandler {
 public:
  static constexpr const char* kSendingCellIdentifier = "CommunityPostTableViewSendingCell";
  static constexpr const char* kEmptyCellIdentifier = "postEmptyCell";
  static constexpr const char* kResendNotification = "ResendPostInfo";
  static constexpr const char* kNoPostTipKey = "SectionPostCellHandler.NoPostTip";
  static constexpr const char* kButtonTitleKey = "SeciontPostCellHandler.ButtonTitle";
  static constexpr const char* kButtonImage = "mygroup_find_community.png";
  static constexpr double kEmptyRowHeight = 300;

  // initWithController:nextHandler:
  SectionPostSendingCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "SectionPostSendingCellHandler"; }

  // The rows come from the page's list (a ForumMutableList, or an array read only).
  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;

  ForumSectionInfo& sectionInfo() { return sectionInfo_; }

 private:
  plat::TableViewCellPtr emptyCell(plat::TableView& tableView);

  std::shared_ptr<SectionPostCell> calculateHeightCell_;
  ForumSectionInfo sectionInfo_;
};
