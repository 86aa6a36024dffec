#pragma once
// Section 3 of the post detail page: the threads. It measures and builds a thread cell for each
// thread of the page's list and hands the entries still being sent to the next link. It acts on
// a thread cell's taps: deleting the thread or one of its comments (network and forbid checks, a
// confirmation, the service call, "ThreadDelete" or "DeleteComment" for the page and a text),
// opening the reply page to reply, to see all comments or to answer one comment, a mentioned
// person's page, a link and the picture browser.
//
// The ids of a deletion are taken from the cell when the confirmation shows and handed to the
// request when it is confirmed; each request keeps its own, so a later confirmation never
// redirects an answer still to come. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "social/forum/common/ForumPhotoBrowserDelegate.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/detail/PostBaseCellHandler.h"
#include "social/forum/detail/PostCommentCell.h"

class PostCommentCellHandler : public PostBaseCellHandler,
                               public PostCommentCellDelegate,
                               public ForumPhotoBrowserDelegate,
                               public plat::AlertViewDelegate {
 public:
  static constexpr long kDeleteThreadTag = 110;
  static constexpr long kDeleteCommentTag = 111;
  static constexpr const char* kThreadDelete = "ThreadDelete";
  static constexpr const char* kDeleteComment = "DeleteComment";
  static constexpr const char* kCallerPageKey = forum_row::kCallerPageKey;
  static constexpr const char* kAvatarEvent = forum_row::kAvatarEvent;
  static constexpr const char* kReplyPageClass = "PostReplyViewController";
  static constexpr const char* kDeleteTiming = forum_row::kDeleteThreadTiming;
  static constexpr const char* kCommentNotFound = forum_row::kCommentNotFound;

  // initWithController:nextHandler:, with the post's section id.
  PostCommentCellHandler(const std::shared_ptr<PostDetailViewController>& controller,
                         std::shared_ptr<ForumBaseCellHandler> nextHandler, std::string sectionID);
  std::string className() const override { return "PostCommentCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  // --- PostCommentCellDelegate ---
  void deleteComment(PostCommentCell& cell) override;
  void replyComment(PostCommentCell& cell) override;
  void moreReply(PostCommentCell& cell) override;
  void commitReply(PostCommentCell& cell, const std::shared_ptr<UIForumCommentInfo>& comment) override;
  void deleteReply(const std::string& commentId, const std::string& objectId,
                   const std::shared_ptr<UIForumPostInfo>& uiPostInfo) override;
  void atFriendButtonDidClick(PostCommentCell& cell,
                              const std::shared_ptr<QYVAtFriendElement>& element) override;

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  void deleteThreadInfo();
  void deleteCommentInfo();
  // The shared photo browser at that picture.
  void jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index);

  const std::string& sectionID() const { return sectionID_; }
  const std::string& deleteThreadID() const { return deleteThreadID_; }
  const std::string& deleteCommentID() const { return deleteCommentID_; }

  // The avatar event of a person ({"uid"}) with the page as caller; nothing for an empty id.
  static void goAvatarPage(const std::shared_ptr<PostDetailViewController>& page, const std::string& uid);

 private:
  void prepareToLeave();
  // Pushes the reply page made with those arguments.
  void openReplyPage(plat::Value arguments);

  std::string sectionID_;
  std::string deleteThreadID_;
  std::string deleteCommentID_;
};
