#pragma once
// Every row of the thread reply page: the thread (section 0) in the thread cell without its
// comments, the comments (section 1) in comment rows. A tap on a comment prefills the input as a
// reply to its author; the thread's reply button opens the input as it is. Deleting a comment or
// the thread goes through the forbid check, a confirmation and the service; the page drops the
// comment itself and leaves 1.0 s after its thread is gone. Each request keeps the ids it was
// confirmed with. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumPhotoBrowserDelegate.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/detail/PostCommentCell.h"

class PostReplyViewController;

class PostReplyCellHandler : public ForumBaseCellHandler,
                             public PostCommentCellDelegate,
                             public ForumPhotoBrowserDelegate,
                             public plat::AlertViewDelegate {
 public:
  static constexpr long kDeleteThreadTag = 112;
  static constexpr long kDeleteCommentTag = 113;
  static constexpr const char* kReplyIdentifier = "PostReplyCell";
  // The ground of the floor's card, which its replies share.
  static constexpr const char* kReplyGroundKey = "forum_postcommentcell_background";
  static constexpr const char* kAddReplyForbiddenKey = "ForumComponent.AddReply.Forbide";

  explicit PostReplyCellHandler(const std::shared_ptr<PostReplyViewController>& page);
  std::string className() const override { return "PostReplyCellHandler"; }

  std::shared_ptr<PostReplyViewController> replyPage() const { return page_.lock(); }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  void replyComment(PostCommentCell& cell) override;
  void deleteComment(PostCommentCell& cell) override;
  void atFriendButtonDidClick(PostCommentCell& cell,
                              const std::shared_ptr<QYVAtFriendElement>& element) override;
  // A comment row's delete button.
  void deleteReplyComment(const std::string& commentId, const std::string& threadId,
                          const ForumSectionInfo& section);

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  // The shared photo browser at that picture.
  void jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index);
  void closeControllerPage();

  const std::string& deleteThreadID() const { return deleteThreadID_; }
  const std::string& deleteCommentID() const { return deleteCommentID_; }

 private:
  void prepareToLeave();
  void goProfile(const std::string& uid);
  void deleteThreadConfirmed();
  void deleteCommentConfirmed();

  std::weak_ptr<PostReplyViewController> page_;
  std::string deleteThreadID_;
  std::string deleteCommentID_;
};
