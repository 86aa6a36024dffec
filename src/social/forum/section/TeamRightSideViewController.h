/*
 * Brings table, alert, avatar-tap and drawer callbacks together in one page object, so they share
 * its private fields. A caller sets the team and the cancel delegate, and the drawer hands itself
 * in through setDrawer. The inline setters only store their value, so calling one refreshes
 * nothing already on screen. The links outward, to the drawer and the cancel delegate, are weak,
 * while the section object, cell handler and views are held by shared pointers.
 */
#pragma once
// The section drawer: the signed-in user's row with the role in the section, and the actions
// (information, members, and unfollow for a manager or member unless the component hides the
// follow button). It owns no data: each opening reads the centre page's section object, and the
// centre page performs the unfollow. The pages it opens come from ForumScreenFactory:
// "SectionInfoViewController" ({"teamId", "sectionName", "isBeforeNavHidden": YES}) and
// "SectionMemberListViewController" ({"sectionId", "isBeforeNavHide": YES}). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/BXWDrawerController.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/section/SectionRightSideUserInfoCell.h"
#include "social/forum/section/SectionRightSideUserInfoCellHandler.h"
#include "social/forum/section/TeamCancelFollowDelegate.h"

// Each callback role is a public base, so a shared pointer to this page converts directly to the
// data source, delegate or drawer child type that another object expects.
class TeamRightSideViewController : public plat::ViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public plat::AlertViewDelegate,
                                    public BXWDrawerControllerChild,
                                    public BXWDrawerControllerPresenting,
                                    public SectionRightSideUserInfoCellDelegate {
 public:
  static constexpr double kVisibleStrip = 30;
  static constexpr double kTabBarHeight = 49;
  // At this height three action rows take 126 points and two take 84.
  static constexpr double kActionRowHeight = 42;
  static constexpr const char* kActionCellIdentifier = "cellForLabel";
  // The title and message constants are keys, not display text. Their spelling is part of the key,
  // so a change here must be matched in the entry it names.
  static constexpr const char* kInfoTitleKey = "SectionPageRightSideViewController.Title.SeciontInfo";
  static constexpr const char* kMembersTitleKey = "SectionPageRightSideViewController.Title.SectionMember";
  static constexpr const char* kUnfollowTitleKey = "SectionPageRightSideViewController.Title.CancelFollow";
  static constexpr const char* kUnfollowMessageKey =
      "SectionPageRightSideViewController.CancelFollow.TipMessage";
  static constexpr const char* kYesKey = "ForumCommon_YES";
  static constexpr const char* kCancelKey = "ForumCommon.Cancel";
  static constexpr const char* kBackgroundImage = "UserInfo_BackImage.png";
  static constexpr const char* kViewBackgroundColorKey = "forum_view_background_color";
  static constexpr const char* kUnfollowColorKey = "forum_teamrightside_textlabel";
  static constexpr const char* kInfoPageClass = "SectionInfoViewController";
  static constexpr const char* kMemberPageClass = "SectionMemberListViewController";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  ~TeamRightSideViewController() override;
  std::string className() const override { return "TeamRightSideViewController"; }

  const std::string& teamID() const { return teamID_; }
  // Takes the string by value and moves it in, so a caller passing a temporary pays for no copy.
  void setTeamID(std::string id) { teamID_ = std::move(id); }
  const std::string& teamName() const { return teamName_; }
  void setTeamName(std::string name) { teamName_ = std::move(name); }
  // Returns null when no delegate was set or the delegate has been destroyed, so test the result
  // before use. A non-null result keeps the delegate alive while the caller holds it.
  std::shared_ptr<TeamCancelFollowDelegate> cancelDelegate() const { return cancelDelegate_.lock(); }
  // Does not keep the delegate alive; some other owner must hold it for as long as it should
  // receive calls.
  void setCancelDelegate(std::weak_ptr<TeamCancelFollowDelegate> delegate) {
    cancelDelegate_ = std::move(delegate);
  }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }
  // Has no public setter, unlike isBeforeNavHidden; it starts as true.
  bool isNextNavHidden() const { return isNextNavHidden_; }
  // A reference to the member pointer, which is null until a section is assigned. Copy the shared
  // pointer if the object must outlive a later reassignment.
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }
  const std::vector<std::string>& array() const { return array_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }

  // BXWDrawerControllerChild
  std::shared_ptr<BXWDrawerController> drawer() const override { return drawer_.lock(); }
  // Kept as a weak pointer, so a drawer that owns this page does not form an ownership cycle with
  // it.
  void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) override { drawer_ = drawer; }
  // BXWDrawerControllerPresenting: no touches while the drawer moves.
  void drawerControllerWillOpen(BXWDrawerController& drawer) override;
  // The Will and Did calls come in pairs. Whatever a Will call switches off must be switched on
  // again in the matching Did call, or the page would stay deaf to touches after the movement
  // ends.
  void drawerControllerDidOpen(BXWDrawerController& drawer) override;
  void drawerControllerWillClose(BXWDrawerController& drawer) override;
  void drawerControllerDidClose(BXWDrawerController& drawer) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The mask names portrait alone and agrees with shouldAutorotate returning false; change the two
  // together.
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }

  void getData();
  void jumpToTeamInfoViewController();
  void checkSectionMember();
  void takeAwayAttentionOnTeam();
  void touchAvatar(const std::shared_ptr<plat::ImageView>& avatar) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  long numberOfSections(plat::TableView& table) override;
  // Every row counted here needs an answer for the same index path in cellForRow and didSelectRow,
  // so a change to the rows has to be made in all of them.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void initData();
  void initContentView();
  // Two without the unfollow row and three with it. Code that counts, builds or selects action
  // rows should go by this one number, because a fixed three would offer unfollowing to someone
  // who has nothing to unfollow.
  long actionRowCount() const;
  void pushPage(const plat::ViewControllerPtr& page);

  std::string teamID_;
  std::string teamName_;
  std::weak_ptr<BXWDrawerController> drawer_;
  std::weak_ptr<TeamCancelFollowDelegate> cancelDelegate_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
  // Shared, not copied: a change made to the object by another holder is visible here too.
  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
  std::vector<std::string> array_;
  std::shared_ptr<SectionRightSideUserInfoCellHandler> cellHandler_;
  // Null until the table is created, so the public accessor can return null before then.
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
};
