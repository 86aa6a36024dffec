#pragma once
// The page of one thread: the thread as its first row and its comments below, newest first,
// twenty at a time, with a second-level comment input at the foot. It loads the thread by id,
// then the post and the first comment page (and the section, at once when the thread names it,
// else once the post has come), and sends the typed comments to the thread. A thread or post
// found gone is announced and the page leaves after 1.0 s. Rows are built off the main thread
// (their authors are looked up); everything the page holds changes on the main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/editor/PostCommentInputComponent.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "uikit/QYVTableRedraw.h"

class PostReplyViewController : public plat::ViewController,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate,
                                public PostCommentInputDelegate {
 public:
  static constexpr const char* kTitleKey = "PostReplyViewController.Title";
  static constexpr const char* kThreadUnExistKey = "PostReplyViewController.ThreadUnExist";
  static constexpr const char* kCommentSuccessKey = "PostReplyViewController.CommentSuccess";
  static constexpr const char* kReplySomebodyKey = "ForumCommon.ReplySomebody";
  static constexpr const char* kPostNotExistKey = "ForumCommon.PostNotExist";
  static constexpr std::size_t kPageSize = 20;
  static constexpr std::uint64_t kNewest = 9223372036854775807ULL;
  static constexpr double kCloseDelay = 1.0;

  // initWithThreadInfo: / initWithThreadInfo:subComment:
  explicit PostReplyViewController(const std::shared_ptr<UIForumThreadInfo>& threadInfo,
                                   std::shared_ptr<UIForumCommentInfo> subComment = nullptr);
  // initWithThreadId:
  explicit PostReplyViewController(std::string threadId);
  ~PostReplyViewController() override;
  std::string className() const override { return "PostReplyViewController"; }

  // Registers the page with the forum screen factory: {"threadInfo" (a UIForumThreadInfo) or
  // "threadId", "subComment" (a UIForumCommentInfo), "uiPostInfo" (a UIForumPostInfo),
  // "sectionID"}.
  static void registerScreens();

  // The reply prefill of a comment: the text, the uid text and the one mention record.
  struct Prefill {
    std::string text;
    std::string uid;
    PostCommentInputComponent::MentionRecord record;
  };
  static Prefill replyPrefill(const UIForumCommentInfo& comment);

  const std::string& threadId() const { return threadId_; }
  const std::shared_ptr<UIForumThreadInfo>& uiThreadInfo() const { return uiThreadInfo_; }
  const std::shared_ptr<UIForumThreadInfo>& commentWithRecntReply() const { return commentWithRecntReply_; }
  void setCommentWithRecntReply(std::shared_ptr<UIForumThreadInfo> thread) {
    commentWithRecntReply_ = std::move(thread);
  }
  const std::shared_ptr<UIForumPostInfo>& uiPostInfo() const { return uiPostInfo_; }
  void setUiPostInfo(std::shared_ptr<UIForumPostInfo> post) { uiPostInfo_ = std::move(post); }
  const std::string& sectionID() const { return sectionID_; }
  void setSectionID(std::string id) { sectionID_ = std::move(id); }
  const std::optional<ForumSectionInfo>& sectionInfo() const { return sectionInfo_; }
  std::vector<std::shared_ptr<UIForumCommentInfo>>& threadReplyArray() { return threadReplyArray_; }
  const std::shared_ptr<UIForumCommentInfo>& subCommentInfo() const { return subCommentInfo_; }
  const std::shared_ptr<PostCommentInputComponent>& inputComponent() const { return inputComponent_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return baseCellHandler_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  void setIsNextNavHidden(bool on) { isNextNavHidden_ = on; }

  void hideInputComponent();
  void showInputComponent();
  void reloadTable();
  void leftHeaderButtonClick();
  // Closes this page after 1.0 s, while it is still on its stack (pages opened over it stay).
  void closeLater();

  // --- PostCommentInputDelegate ---
  void sendComment(const std::string& text, std::vector<plat::Image> images,
                   std::vector<std::uint64_t> atUids) override;

  // --- life cycle ---
  void viewDidLoad() override;
  // The rows are drawn again when the page comes back on show and each minute while it is on
  // show, so the times they say are as old as they are now (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  // --- table ---
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // --- loading ---
  void initServiceData();
  void getPostInfo();
  void getSectionInfo();
  void getThreadReplyList();
  void loadMoreData();
  void shouldLoadMore(std::size_t count);

 private:
  void setTitleFloor(std::uint32_t floor);
  plat::Value dataOfSection(long section) const;
  // Builds the rows off the main thread, then appends them (or puts the one new row first).
  void addRows(const std::vector<CmtIrtComment>& comments, bool atFront, std::function<void()> done);

  std::string threadId_;
  std::shared_ptr<UIForumThreadInfo> uiThreadInfo_;
  std::shared_ptr<UIForumThreadInfo> commentWithRecntReply_;
  std::shared_ptr<UIForumPostInfo> uiPostInfo_;
  std::string sectionID_;
  std::optional<ForumSectionInfo> sectionInfo_;
  bool sectionRequested_ = false;
  std::vector<std::shared_ptr<UIForumCommentInfo>> threadReplyArray_;
  std::shared_ptr<UIForumCommentInfo> subCommentInfo_;
  std::shared_ptr<PostCommentInputComponent> inputComponent_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<ForumBaseCellHandler> baseCellHandler_;
  bool isNextNavHidden_ = false;
  QYVTableRedraw redraw_;
};
