#pragma once
// The head of a section home's chain: table section 0, the header row (95 high, 0 with the
// component's "forumInfoHide") and, as the section's footer, the follow bar for a user who is
// not a member (the join button) or whose application waits (a disabled button). With
// "subscribeButtonHide" or "forumInfoHide" no section has a footer. Following asks the server,
// posts "FollowSection" with the page's own section object (its role already the answer's) and
// hands the role to the page. Every other section goes to the next link.

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumSectionInfoObject.h"

class SectionPageInfoCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr double kRowHeight = 95;
  static constexpr double kFooterHeight = 50;
  static constexpr double kBarHeight = 40;
  static constexpr const char* kBarColorKey = "forum_section_views_background";
  static constexpr const char* kLineColorKey = "forum_sectiondetailinfocell_lineimageview";
  static constexpr const char* kButtonTitleColorKey = "forum_pageinfocell_charactorlabel";
  static constexpr const char* kButtonImage = "uphand_apply.png";
  static constexpr const char* kWaitingTitleKey = "SectionPageInfoCellHandler.ButtonTitleTwo";
  static constexpr const char* kFollowedKey = "SectionPageInfoCellHandler.FollowSuccessOne";
  static constexpr const char* kAppliedKey = "SectionPageInfoCellHandler.FollowSuccessTwo";
  static constexpr const char* kFollowNotification = "FollowSection";
  static constexpr const char* kTimingLabel = "论坛UI-订阅版块";

  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "SectionPageInfoCellHandler"; }

  // The section given when the header cell was last made.
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }
  // The follow bar's button made last (tests).
  const std::shared_ptr<plat::Button>& attentionButton() const { return attentionButton_; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  double heightForFooterInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  plat::ViewPtr viewForFooterInSection(plat::TableView& tableView, long section,
                                       const plat::Value& data) override;

  void onclickattentionButton(plat::Control& sender);

 private:
  static bool footersOff();
  static bool barShows(const plat::Value& data);

  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
  std::shared_ptr<plat::Button> attentionButton_;
};
