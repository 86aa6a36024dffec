#pragma once
// The last link of the post detail page's chain: the replies still being sent in section 3. It
// draws each entry in the thread cell and turns the cell's taps into notifications the page
// handles: "CommentResend" from the status text of a failed entry and "DeleteCommentSendFailed"
// from its delete button (at once: the entry was never on the server). A mention in the entry's
// text opens that person's page. Main thread only.

#include <memory>
#include <string>

#include "social/forum/detail/PostBaseCellHandler.h"
#include "social/forum/detail/PostCommentCell.h"

class PostCommentSendingCellHandler : public PostBaseCellHandler, public PostCommentCellDelegate {
 public:
  static constexpr const char* kCommentResend = "CommentResend";
  static constexpr const char* kDeleteCommentSendFailed = "DeleteCommentSendFailed";

  PostCommentSendingCellHandler(const std::shared_ptr<PostDetailViewController>& controller,
                                std::shared_ptr<ForumBaseCellHandler> nextHandler, std::string sectionID);
  std::string className() const override { return "PostCommentSendingCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  void deleteComment(PostCommentCell& cell) override;
  void atFriendButtonDidClick(PostCommentCell& cell,
                              const std::shared_ptr<QYVAtFriendElement>& element) override;

  const std::string& sectionID() const { return sectionID_; }

 private:
  std::string sectionID_;
};
