#pragma once
// One second-level comment as a single rich text indented 53 points: the author's name, ":",
// the content, two blanks and the time. A comment by the post's author gets the landlord tag
// after the colon; when the signed-in user may delete the comment (its object's owner, the
// thread's author, the comment's author, the post's author, or the section's owner or managers)
// a delete button ends the run. Mentions, links and the delete button take taps that reach the
// blocks the host sets.
//
// Measuring changes the comment's document, so every measure and draw takes a fresh copy
// (UIForumCommentInfo::initWithNewContent): tags are then added exactly once. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "uikit/richtext/QYVDocumentView.h"

class PostReplyCell : public plat::TableViewCell, public QYVDocumentViewDelegate {
 public:
  static constexpr double kTextLeft = 53;
  static constexpr double kTextTop = 5;
  static constexpr double kRightMargin = 20;
  static constexpr double kLayoutHeight = 5000;
  static constexpr const char* kLandlordImage =
      "ForumComponentBundle.bundle/postDetail_landLord_background.png";
  static constexpr const char* kLandlordKey = "MasterKey";
  static constexpr const char* kDeleteImage = "ForumComponentBundle.bundle/post_cell_delete_normal.png";
  static constexpr const char* kDeleteKey = "DeleteKey";
  static constexpr const char* kDeleteNormal = "post_cell_delete_normal.png";
  static constexpr const char* kDeleteSelected = "post_cell_delete_selected.png";
  static constexpr const char* kLandlordBackground = "postDetail_landLord_background.png";
  static constexpr const char* kLandlordColorKey = "forum_postreplaycell_landlord";
  static constexpr const char* kLandlordTextKey = "ForumCommon.LanLordTip";

  using JumpToUserHome = std::function<void(const std::shared_ptr<QYVAtFriendElement>& element)>;
  using JumpToUrl = std::function<void(const std::string& linkText)>;
  using DeleteReply = std::function<void(const std::string& commentId, const std::string& objectId,
                                         const ForumSectionInfo& section)>;

  // initWithStyle:reuseIdentifier:
  PostReplyCell(Style style, std::string reuseIdentifier);
  ~PostReplyCell() override;
  std::string className() const override { return "PostReplyCell"; }

  // The row height: the comment's document with the tags added and laid out, plus 10. The post
  // and the thread may be absent.
  static double cellHeightForReplyCell(UIForumCommentInfo& comment, const UIForumPostInfo* postInfo,
                                       const UIForumThreadInfo* threadInfo);
  // Whether the signed-in user may delete the comment (the rule of the delete button).
  static bool mayDelete(const CmtIrtComment& comment, const UIForumPostInfo* postInfo,
                        const UIForumThreadInfo* threadInfo);

  // Measures the fresh copy with the cell's post and thread, keeps it and shows its document.
  void drawCellWithData(const std::shared_ptr<UIForumCommentInfo>& comment);
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;

  void atFriendPushed(const std::shared_ptr<QYVAtFriendElement>& element);
  void onLinkPushed(const std::shared_ptr<QYVLinkElement>& element);
  void deleteReply();

  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }
  const std::shared_ptr<UIForumCommentInfo>& commentInfo() const { return commentInfo_; }
  void setCommentInfo(std::shared_ptr<UIForumCommentInfo> comment) { commentInfo_ = std::move(comment); }
  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }
  void setPostInfo(std::shared_ptr<UIForumPostInfo> post) { postInfo_ = std::move(post); }
  const std::shared_ptr<UIForumThreadInfo>& threadInfo() const { return threadInfo_; }
  void setThreadInfo(std::shared_ptr<UIForumThreadInfo> thread) { threadInfo_ = std::move(thread); }
  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }
  void setSectionInfo(ForumSectionInfo section) { sectionInfo_ = std::move(section); }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  void setJumpToUrl(JumpToUrl block) { jumpToUrl_ = std::move(block); }
  void setDeleteReply(DeleteReply block) { deleteReply_ = std::move(block); }

 private:
  std::shared_ptr<QYVDocumentView> documentView_;
  std::shared_ptr<UIForumCommentInfo> commentInfo_;
  std::shared_ptr<UIForumPostInfo> postInfo_;
  std::shared_ptr<UIForumThreadInfo> threadInfo_;
  ForumSectionInfo sectionInfo_;
  JumpToUserHome jumpToUserHome_;
  JumpToUrl jumpToUrl_;
  DeleteReply deleteReply_;
};
