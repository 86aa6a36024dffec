#pragma once
// The centre page of a section's home: the header row with the follow bar (table section 0)
// and the section's post timeline (section 1), newest activity first, with the user's posts
// still being sent at its head. It loads the section and its first page (a spinner when the
// page hides the bottom bar, else the pull-to-refresh), pages by activity time, fetches the
// praise counters of each fetched page, opens the detail, information and editor pages, carries
// out the unfollow the drawer asks for, and keeps in step with what other pages post (see the
// handlers below). A section whose status is not 0 closes the page.
//
// The pages it opens come from ForumScreenFactory: "PostDetailViewController" ({"postInfo": the
// UIForumPostInfo, "postId", "isFromSection"/"isFromeSection": YES, "sectionId", "sectionInfo":
// the section as a JSON dictionary}), "SectionInfoViewController" ({"teamId", "sectionName"}) and
// "PostEditorViewController" ({"sectionId", "sectionName"}); a failed post is sent again by an
// editor made the same way and reached through ForumPostResending.
//
// Answers come on the main queue and are held weakly; an answer of a next page that started
// before a refresh is dropped. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "social/forum/common/BXWDrawerController.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/postlist/PostListEmptyCell.h"
#include "social/forum/section/TeamCancelFollowDelegate.h"
#include "social/interaction/CmtIrtCounterModels.h"

class TeamHomeWithAttentionViewController : public ForumBasePullRefreshTableViewController,
                                            public BXWDrawerControllerChild,
                                            public BXWDrawerControllerPresenting,
                                            public TeamCancelFollowDelegate,
                                            public PostListEmptyCellDelegate,
                                            public plat::AlertViewDelegate,
                                            public ForumNextNavPage {
 public:
  static constexpr std::size_t kPageSize = 20;
  static constexpr std::uint64_t kNoUpperBound = 9223372036854775807ull;
  static constexpr std::uint64_t kWriteThreshold = 1000;
  static constexpr double kTabBarHeight = 49;
  static constexpr double kFirstLoadCloseDelay = 1.5;
  static constexpr double kRefreshCloseDelay = 1.0;
  static constexpr const char* kBusinessType = "FORUM";
  static constexpr const char* kObjectType = "OBJECT";

  static constexpr const char* kSectionTimingLabel = "论坛UI-获取版块信息";
  static constexpr const char* kPostsTimingLabel = "论坛UI-获取版块的帖子列表";
  static constexpr const char* kUnfollowTimingLabel = "论坛UI-取消订阅版块";

  static constexpr const char* kNotApprovedKey = "SectionHomePageViewController.Forum.NotApproved";
  static constexpr const char* kApproveRefusedKey = "SectionHomePageViewController.Forum.ApproveRefused";
  static constexpr const char* kUnfollowSuccessKey = "SectionPageViewController.CacelFollowSuccessTip";
  static constexpr const char* kPostForbiddenKey = "ForumComponent.AddPost.Forbide";
  // What an applicant is told at the pencil: she waits for the owner's approval (the section
  // forbids her posts until then, which as "禁止发帖" would read as the section's own rule).
  static constexpr const char* kPostAwaitingApprovalKey = "SectionPageInfoCellHandler.FollowSuccessTwo";
  static constexpr const char* kGetTipKey = "ForumCommon.GetTip";
  static constexpr const char* kPostSentKey = "PostEditorViewController.PostSendSuccess";

  static constexpr const char* kBackgroundImageKey = "social_forum_bg_image";
  static constexpr const char* kTableBackgroundColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kViewBackgroundColorKey = "forum_view_background_color";
  static constexpr const char* kRightButtonImage = "communityhome_rightbutton.png";
  static constexpr const char* kPencilImage = "pencle_normal.png";
  static constexpr const char* kPencilPressedImage = "pencle_click.png";

  static constexpr const char* kDetailPageClass = "PostDetailViewController";
  static constexpr const char* kInfoPageClass = "SectionInfoViewController";
  static constexpr const char* kEditorPageClass = "PostEditorViewController";

  // Notifications observed (see the handlers) and posted.
  static constexpr const char* kAvatarChange = "AvatarChange";
  static constexpr const char* kTagsChange = "TagsChange";
  static constexpr const char* kIntroChange = "IntroChange";
  static constexpr const char* kRoleChange = "RoleChange";
  static constexpr const char* kDeletePost = "deletePostSuccess";
  static constexpr const char* kCreatePostSuccess = "CreatePostSuccess";
  static constexpr const char* kCreatePostFailed = "CreatePostFailed";
  static constexpr const char* kSendPostStart = "SendPostStart";
  static constexpr const char* kResendPostInfo = "ResendPostInfo";
  static constexpr const char* kTopPost = "topPost";
  static constexpr const char* kUnTopPost = "unTopPost";
  static constexpr const char* kFinePost = "finePost";
  static constexpr const char* kUnFinePost = "unFinePost";
  static constexpr const char* kPraiseOrCancel = "PraiseOrCancel";
  static constexpr const char* kThreadCreateOrDelete = "ThreadCreateOrDelete";
  static constexpr const char* kPersonAvatarChange = "forum_person_avatar_chagne";
  static constexpr const char* kCancelFollowSection = "CancelFollowSection";

  // initWithTeamID:teamName:
  TeamHomeWithAttentionViewController(std::string teamID, std::string teamName)
      : teamID_(std::move(teamID)), teamName_(std::move(teamName)) {}
  ~TeamHomeWithAttentionViewController() override;
  std::string className() const override { return "TeamHomeWithAttentionViewController"; }

  const std::string& teamID() const { return teamID_; }
  const std::string& teamName() const { return teamName_; }
  // Nothing until the first section load succeeds.
  const std::shared_ptr<ForumSectionInfoObject>& sectionInfo() const { return sectionInfo_; }
  // The timeline (UIForumPostInfo and UIForumSendingPostInfo entries); nothing before the first page.
  const std::shared_ptr<ForumMutableList>& scopePostArray() const { return scopePostArray_; }
  const std::vector<std::shared_ptr<UIForumSendingPostInfo>>& onSendingPostArr() const {
    return onSendingPostArr_;
  }
  const std::vector<std::string>& postIDArray() const { return postIDArray_; }
  std::size_t nowFirstIndex() const { return nowFirstIndex_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityView() const { return activityView_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return cellHandler(); }
  // The no-more-data flag of the load-more control (1: nothing more).
  long loadMoreFlag() const;

  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }
  bool isNextNavHidden() const override { return isNextNavHidden_; }
  void setIsNextNavHidden(bool hidden) override { isNextNavHidden_ = hidden; }

  // BXWDrawerControllerChild
  std::shared_ptr<BXWDrawerController> drawer() const override { return drawer_.lock(); }
  void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) override { drawer_ = drawer; }
  // BXWDrawerControllerPresenting: no touches while the drawer is open.
  void drawerControllerWillOpen(BXWDrawerController& drawer) override;
  void drawerControllerDidClose(BXWDrawerController& drawer) override;

  // TeamCancelFollowDelegate
  bool implementsGetTeamDetailInfo() const override { return true; }
  std::shared_ptr<ForumSectionInfoObject> getTeamDetailInfo() override { return sectionInfo_; }
  bool implementsCancelFollow() const override { return true; }
  void cancelFollow(const std::string& sectionId, Success success, Failure failure) override;

  // After a follow: the role, and the table again.
  void updateSectionInfo(std::uint32_t role);

  void initContentView() override;
  void initNavigationHeader() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void leftHeaderButtonClick(plat::Control& sender) override;
  void rightHeaderButtonClick(plat::Control& sender) override;

  void loadData() override;
  void loadMoreData() override;
  void loadTeamData();
  void loadTeamPostData();
  void loadPostPriaseNum();
  void shouldLoadMore(std::size_t received);

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;

  void editPost(plat::Control& sender);
  void createButtonClick() override;
  void clickedButtonAtIndex(plat::AlertView& /*alert*/, long /*index*/) override {}

  // The live updates; each takes the notification's object.
  void handleAvatarChange(const plat::Value& object);
  void handlerTagsChange(const plat::Value& object);
  void handleIntroChange(const plat::Value& object);
  void handleRoleChange(const plat::Value& object);
  void handlePersonAvatarChagne(const plat::Value& object);
  void handleDeletePost(const plat::Value& object);
  void handleSendPostStart(const plat::Value& object);
  void handleCreatePost(const plat::Value& object);
  void handleCreatePostFailed(const plat::Value& object);
  void handleResend(const plat::Value& object);
  void handleTopPost(const plat::Value& object);
  void handleUnTopPost(const plat::Value& object);
  void handleFinePost(const plat::Value& object);
  void handleUnFinePost(const plat::Value& object);
  void handlePraiseOrCancel(const plat::Value& object);
  void handleThreadCreateOrDelete(const plat::Value& object);

 private:
  void addAllObservers();
  void reloadTable();
  void stopSpinner();
  void endRefreshing();
  void endLoadMore();
  void showButtons();
  void toast(const std::string& key);
  // Pops the home page after the delay, when it is then still the top of its stack.
  void scheduleClose(double seconds);
  // The page this one stands for on the navigation stack (the home page container, or itself).
  plat::ViewControllerPtr stackPage() const;
  void push(const plat::ViewControllerPtr& page, bool nextNavHidden);
  bool isOwnSection(const UIForumSendingPostInfo& post) const;
  // Index of the first loaded post of the id.
  std::optional<std::size_t> indexOfPost(const std::string& postID) const;
  std::shared_ptr<UIForumPostInfo> matchOf(const plat::Value& object, std::size_t* index = nullptr) const;
  // Where a new or unpinned post goes: before the first loaded post that is not pinned.
  std::size_t placementIndex() const;
  void removeSending(const std::shared_ptr<UIForumSendingPostInfo>& post);
  std::vector<std::string> wrapPosts(const std::vector<ForumPostInfo>& posts,
                                     std::vector<plat::Value>& into) const;
  void applyCounters(const CmtIrtObjectCounterList& counters, const std::vector<std::string>& askedIDs);
  void applySectionAnswer(const ForumSectionInfo& section, bool refresh);
  plat::Value sectionData() const;
  plat::Value postsData() const;

  std::string teamID_;
  std::string teamName_;
  std::shared_ptr<ForumSectionInfoObject> sectionInfo_;
  std::shared_ptr<ForumMutableList> scopePostArray_;
  std::vector<std::shared_ptr<UIForumSendingPostInfo>> onSendingPostArr_;
  std::vector<std::string> postIDArray_;
  std::size_t nowFirstIndex_ = 0;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
  std::weak_ptr<BXWDrawerController> drawer_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
};
