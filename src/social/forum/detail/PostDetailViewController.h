#pragma once
// The page of one forum post: the row naming its section (section 0), the post itself (1), the
// strip of who praised it (2) and its replies, each with its first comments (3). Every table
// question goes to the head of a chain of row handlers with the data of its section; the page
// loads the post, then together its section, the first ten replies and the praise strip, then
// the first three comments of every reply of the page; further replies come ten at a time from
// the load-more control. Changes made on other pages arrive as notifications. The page hosts one
// reply input for the post.
//
// A reply typed in the input shows at once as a sending entry first in the thread list; its
// pictures go to the content service one by one and the thread is created, on a background queue,
// each reply in its own task; the created thread then takes the entry's place (or is left for
// paging while not every thread is loaded). A failed reply stays, marked, to be sent again or
// removed. The action sheet plugs in through `setExtensions`, which can also replace the rows of
// section 3 and the reply flow. Main thread only; the section and the first page are fetched
// together on a background queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/detail/PostPraiseListData.h"
#include "social/forum/editor/PostCommentInputComponent.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "uikit/QYVTableRedraw.h"

class PostDetailViewController;

// What other modules add to the page.
struct PostDetailExtensions {
  // The head of the handlers of section 3 (threads and sending entries), given the page and the
  // section id at the time the chain is built. Without it: the thread and sending-entry rows.
  std::function<std::shared_ptr<ForumBaseCellHandler>(const std::shared_ptr<PostDetailViewController>& page,
                                                      const std::string& sectionID)>
      threadHandlers;
  // Sends a reply to the post typed in the page's input, in place of the page's own flow.
  std::function<void(PostDetailViewController& page, const std::string& text, std::vector<plat::Image> images,
                     std::vector<std::uint64_t> atUids)>
      sendComment;
  // Sends a failed entry of the thread list again, in place of the page's own flow.
  std::function<void(PostDetailViewController& page, const plat::Value& entry)> resend;
  // The moderation and report sheet of the header's right button.
  std::function<void(PostDetailViewController& page)> openActionSheet;
};

class PostDetailViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public PostCommentInputDelegate {
 public:
  static constexpr const char* kTitleKey = "PostDetailViewController.Title";
  static constexpr const char* kPlaceholderKey = "PostDetailViewController.FistInputComponet.PlaceHodler";
  static constexpr const char* kLoadingKey = "ForumCommon.Loading";
  static constexpr const char* kPostNotExistKey = "ForumCommon.PostNotExist";
  static constexpr const char* kBackgroundColorKey = "forum_base_view_background_color";
  static constexpr const char* kTableBackgroundImageKey = "social_forum_bg_image";
  static constexpr const char* kTableBackgroundColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kDetailTiming = "论坛UI-获取帖子详情";
  static constexpr const char* kThreadPageTiming = "论坛UI-主贴跟帖列表";
  static constexpr std::uint64_t kTimingThreshold = 1000;
  static constexpr std::uint32_t kThreadPageSize = 10;
  static constexpr std::size_t kCommentsPerThread = 3;
  static constexpr std::uint32_t kPraisePageSize = 4;
  static constexpr std::uint64_t kNewest = 9223372036854775807ULL;
  static constexpr double kInputDelay = 0.5;
  static constexpr double kCloseDelay = 1.0;

  // Observed.
  static constexpr const char* kThreadDelete = "ThreadDelete";
  static constexpr const char* kCreateComment = "CreateComment";
  static constexpr const char* kDeleteComment = "DeleteComment";
  static constexpr const char* kCommentResend = "CommentResend";
  static constexpr const char* kDeleteCommentSendFailed = "DeleteCommentSendFailed";
  static constexpr const char* kAvatarChanged = "forum_person_avatar_chagne";
  // Posted.
  static constexpr const char* kDeletePostSuccess = "deletePostSuccess";
  static constexpr const char* kThreadCreateOrDelete = "ThreadCreateOrDelete";
  // The reply flow.
  static constexpr const char* kOnlyImageKey = "ForumCommon.OnlyImagePost.Content";
  static constexpr const char* kSendNoPostKey = "PostDetailViewController.ThreadSendFailue.NOPost";
  static constexpr const char* kAddThreadForbiddenKey = "ForumComponent.AddThread.Forbide";
  static constexpr const char* kGetTipKey = "ForumCommon.GetTip";
  static constexpr const char* kUploadTiming = "论坛UI-内容服务-帖子详情-发送帖子图片";
  static constexpr const char* kCreateTiming = "论坛UI-发起跟帖";
  static constexpr const char* kImageType = "jpg";
  // The header menu.
  static constexpr const char* kFineKey = "PostDetailViewController.FinePost";
  static constexpr const char* kUnFineKey = "PostDetailViewController.UnFinePost";
  static constexpr const char* kTopKey = "PostDetailViewController.TopPost";
  static constexpr const char* kUnTopKey = "PostDetailViewController.UnTopPost";
  static constexpr const char* kDeleteKey = "PostDetailViewController.DeletePost";
  static constexpr const char* kReplyKey = "PostDetailViewController.CreateThread";
  static constexpr const char* kReportKey = "PostDetailViewController.ReportPost";
  static constexpr const char* kCancelKey = "ForumCommon.Cancel";
  static constexpr const char* kReportReason = "垃圾广告";
  static constexpr std::uint32_t kReportType = 1;
  static constexpr const char* kTopPostNotFound = "FORUM/TOPPOST_NOT_FOUND";

  enum Section : long { kOriginSection = 0, kContentSection = 1, kPraiseSection = 2, kThreadSection = 3 };

  // initWithPostId:isFromeSection:
  PostDetailViewController(const std::string& postId, bool isFromeSection);
  // initWithPostInfo:isFromSection: the post shows at once.
  PostDetailViewController(const std::shared_ptr<UIForumPostInfo>& post, bool isFromSection);
  ~PostDetailViewController() override;
  std::string className() const override { return "PostDetailViewController"; }

  static void setExtensions(PostDetailExtensions extensions);
  static const PostDetailExtensions& extensions();
  static void resetExtensions();

  // --- what the handlers, the input and the reply flow use (main thread) ---
  const std::string& postID() const { return postID_; }
  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }
  void setSectionInfo(ForumSectionInfo section) { sectionInfo_ = std::move(section); }
  const std::shared_ptr<UIForumPostInfo>& uiForumPostInfo() const { return uiForumPostInfo_; }
  // Nothing until the strip is first loaded (opened by id) or an empty list (opened with a post);
  // its state tells whether it is the server's answer.
  const std::shared_ptr<PostPraiseListData>& postPraiseList() const { return postPraiseList_; }
  // Thread entries (UIForumThreadInfo) and sending entries (UIForumSendingThreadInfo) in order.
  const plat::Value::Array& postThreadList() const { return postThreadList_; }
  plat::Value::Array& mutablePostThreadList() { return postThreadList_; }
  std::uint64_t nowIndex() const { return nowIndex_; }
  const std::vector<std::string>& threadIDArray() const { return threadIDArray_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return baseCellHandler_; }
  const plat::ProgressHUDPtr& progressHUD() const { return progressHUD_; }
  const std::shared_ptr<PostCommentInputComponent>& firstInputComponet() const { return firstInputComponet_; }
  std::vector<plat::Image>& pictureArray() { return pictureArray_; }
  const std::optional<plat::Error>& error() const { return error_; }

  bool isFromeSection() const { return isFromeSection_; }
  bool isComment() const { return isComment_; }
  void setIsComment(bool on) { isComment_ = on; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  void setIsNextNavHidden(bool on) { isNextNavHidden_ = on; }
  bool isFirstComment() const { return isFirstComment_; }
  void setIsFirstComment(bool on) { isFirstComment_ = on; }
  const std::string& currentPostId() const { return currentPostId_; }

  // Opens the reply input for the post (made first when there is none).
  void showFirstInputComponetWith(const std::string& postId);
  void hideFirstInputComponent();
  // A new text HUD over the page's view, kept in progressHUD and shown.
  void showProgressHUD(const std::string& text);
  void reloadTable();

  void leftHeaderButtonClick();
  // Closes this page after 1.0 s, while it is still on its stack (pages opened over it stay).
  void closeLater();
  void rightHeaderButtonClick();

  // --- the reply flow ---
  using UploadSuccess = std::function<void(const std::string& idList, const plat::Value& addition)>;
  using UploadFailure = std::function<void(const plat::Error& error)>;
  // The reply entry of the header menu: the input for the post, or an alert when the section
  // forbids replies.
  void createThread();
  // A new sending entry of the signed-in user with the latest pictures (pictureArray).
  std::shared_ptr<UIForumSendingThreadInfo> createLocalSendingThread(const std::string& text);
  // Puts the entry first in the thread list and reloads.
  void shouldReloadTableViewSending(const std::shared_ptr<UIForumSendingThreadInfo>& entry);
  // Uploads the pictures in order with one session of the signed-in user and stops at the first
  // failure: success(ids joined by ",", the addition with "imageSize", or null without ids) or
  // failure(error). Blocks: background queues only.
  static void sendImages(const std::vector<plat::Image>& images, const UploadSuccess& success,
                         const UploadFailure& failure);
  // The thread to create for the post in that section: "TEXT", the ids, and the addition with
  // "sectionId" written as JSON text.
  static ForumThreadInfo newThreadInfo(const std::string& postId, const std::string& sectionId,
                                       const std::string& text, const std::optional<std::string>& imageList,
                                       plat::Value addition);
  // Adds a created thread: appended, or only reloaded while more threads exist than are held;
  // the count rises and "ThreadCreateOrDelete" is posted.
  void shouldReloadTableView(const ForumThreadInfo& created);
  void handleCommentResend(const plat::Value& object);
  void handleCommentDeleteSendFailed(const plat::Value& object);

  // --- the header menu (moderation and report) ---
  // The entries the signed-in user gets for the post, in order (title keys).
  std::vector<std::string> actionSheetEntries() const;
  void finePost();
  void unFinePost();
  void topPost();
  void unTopPost();
  // The forbid alert, or the confirmation whose second button deletes the post.
  void deletePost();
  void reportPost();

  // --- PostCommentInputDelegate ---
  void sendComment(const std::string& text, std::vector<plat::Image> images,
                   std::vector<std::uint64_t> atUids) override;
  bool answers(Method method) const override { return method == Method::ChangeViewWithOffset; }
  void changeViewWithOffset(double /*offset*/) override {}

  // --- life cycle ---
  void viewDidLoad() override;
  // The rows are drawn again when the page comes back on show and each minute while it is on
  // show, so the times they say are as old as they are now (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }
  bool shouldAutorotateToInterfaceOrientation(plat::InterfaceOrientation orientation) const {
    return orientation == plat::InterfaceOrientation::Portrait;
  }

  // --- table ---
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // --- loading (internal; public for the load-more control and the reply flow) ---
  void getData();
  void getSectionAndThreadData();
  void getPraiseList();
  void getThreadCommentList();
  void loadMoreData();
  void shouldLoadMore(std::size_t count);
  void createInputComponent();
  void showInputComponent();

 private:
  // Replies that could not load (the page opened offline, or their page failed) say so under the
  // post with the error's words and a button that asks again (QYVLoadFailureView), which the
  // network's return presses too: the post and its replies when the post never came, else the
  // replies. A page of replies takes it away.
  void showRepliesFailure(const plat::Error& error);
  // The praisers were not asked for without a network, or their answer failed: the strip says so
  // (a post known to have praises is never told as praised by nobody) and they are asked again
  // when the network returns.
  void praisesNotLoaded();
  void initNavigationHeader();
  void initContentView();
  void initCellHandler();
  void addObservers();
  plat::Value dataOfSection(long section) const;
  // The thread entries of the fetched threads, with the post's section as `forumId`; their ids
  // become threadIDArray.
  plat::Value::Array threadEntries(const std::vector<ForumThreadInfo>& threads);
  std::string postSectionID() const;
  void hideLoadingHUD();
  void onThreadDelete(const plat::Value& object);
  void onCreateComment(const plat::Value& object);
  void onDeleteComment(const plat::Value& object);
  void onDeleteSendFailed(const plat::Value& object);
  void onCommentResend(const plat::Value& object);
  // Uploads the entry's own pictures and creates its thread in a task on the background queue.
  void sendEntry(const std::shared_ptr<UIForumSendingThreadInfo>& entry);
  // The creation failed (on the main queue).
  // One of top, untop, fine and unfine.
  void changeFlag(const char* timing, bool top, bool on, const char* notification, const char* successKey);
  void confirmedDeletePost();
  // The post is gone: announced, the toast, and the page leaves after 1.0 s.
  void postGone(const char* toastKey);
  void threadNotCreated(const std::shared_ptr<UIForumSendingThreadInfo>& entry, const plat::Error& error);

  std::string postID_;
  ForumSectionInfo sectionInfo_;
  std::shared_ptr<UIForumPostInfo> uiForumPostInfo_;
  plat::Value::Array postThreadList_;
  std::shared_ptr<PostPraiseListData> postPraiseList_;
  std::vector<ForumThreadInfo> forumThreadArray_;
  std::vector<std::string> threadIDArray_;
  std::uint64_t nowIndex_ = 0;
  std::optional<plat::Error> error_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<ForumBaseCellHandler> baseCellHandler_;
  plat::ProgressHUDPtr progressHUD_;
  std::shared_ptr<PostCommentInputComponent> firstInputComponet_;
  std::vector<plat::Image> pictureArray_;
  bool isFromeSection_ = false;
  bool isComment_ = false;
  // Whether a first page of replies has come since the page opened.
  bool threadsLoaded_ = false;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = false;
  bool isFirstComment_ = false;
  std::string currentPostId_;
  QYVTableRedraw redraw_;
  // The praisers' latest ask: an answer of an earlier one changes nothing.
  std::uint64_t praiseAsk_ = 0;
  plat::LoadAgainWhenBack praisesAgain_;
};
