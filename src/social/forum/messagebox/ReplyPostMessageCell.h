#pragma once
// A reply to one of the user's posts: the replier's info row, the reply on one line, and the
// user's post quoted below it on at most five lines. A tap on the card opens the reply, a tap on
// the quoted post the post; the quoted post's tap wins over the card's. Row height: the two text
// heights + 100.

#include <functional>
#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "social/forum/messagebox/MessageBoxMessageCell.h"
#include "social/forum/messagebox/UIMessageBoxThread.h"

class ReplyPostMessageCell : public MessageBoxMessageCell {
 public:
  static constexpr const char* kImageTag = "square_img_tag";
  using JumpToRecord = std::function<void(const std::shared_ptr<UIMessageBoxThread>& thread)>;

  // initWithStyle:reuseIdentifier:
  ReplyPostMessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ReplyPostMessageCell"; }

  void drawCellWithThread(const std::shared_ptr<UIMessageBoxThread>& thread);
  double calculateCellHeightWithThread(const UIMessageBoxThread& thread);

  const std::shared_ptr<QYVDocumentView>& replyDocumentView() const { return replyDocumentView_; }
  const std::shared_ptr<plat::ImageView>& contentImageView() const { return contentImageView_; }
  const std::shared_ptr<plat::ImageView>& contentBackView() const { return contentBackView_; }
  const std::shared_ptr<QYVDocumentView>& contentDocumentView() const { return contentDocumentView_; }
  const std::shared_ptr<plat::ImageView>& containImageView() const { return containImageView_; }
  const std::shared_ptr<UIMessageBoxThread>& thread() const { return thread_; }

  const JumpToRecord& jumpToReply() const { return jumpToReply_; }
  void setJumpToReply(JumpToRecord block) { jumpToReply_ = std::move(block); }
  const JumpToRecord& jumpToPost() const { return jumpToPost_; }
  void setJumpToPost(JumpToRecord block) { jumpToPost_ = std::move(block); }

 private:
  void addCellBackImageViewAction();
  void addDocumentViewAction();
  double postWidth(const UIMessageBoxThread& thread) const;

  std::shared_ptr<QYVDocumentView> replyDocumentView_;
  std::shared_ptr<plat::ImageView> contentImageView_;
  std::shared_ptr<plat::ImageView> contentBackView_;
  std::shared_ptr<QYVDocumentView> contentDocumentView_;
  std::shared_ptr<plat::ImageView> containImageView_;
  std::shared_ptr<plat::TapGestureRecognizer> cardTap_;
  std::shared_ptr<plat::TapGestureRecognizer> postTap_;
  std::shared_ptr<UIMessageBoxThread> thread_;
  JumpToRecord jumpToReply_;
  JumpToRecord jumpToPost_;
};
