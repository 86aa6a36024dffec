#pragma once
// A comment on one of the user's replies: the commenter's info row, the comment on one line, and
// the user's reply quoted below it on at most five lines. It has no tap areas of its own: a tap
// on the row goes to its handler. Row height: the two text heights + 100.

#include <memory>

#include "social/forum/messagebox/MessageBoxMessageCell.h"
#include "social/forum/messagebox/UIMessageBoxComment.h"

class ReplyThreadMessageCell : public MessageBoxMessageCell {
 public:
  static constexpr const char* kImageTag = "square_img_tag";

  // initWithStyle:reuseIdentifier:
  ReplyThreadMessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ReplyThreadMessageCell"; }

  void drawCellWithComment(const UIMessageBoxComment& comment);
  double calculateCellHeightWithComment(const UIMessageBoxComment& comment);

  const std::shared_ptr<QYVDocumentView>& replyDocumentView() const { return replyDocumentView_; }
  const std::shared_ptr<plat::ImageView>& contentImageView() const { return contentImageView_; }
  const std::shared_ptr<plat::ImageView>& contentBackView() const { return contentBackView_; }
  const std::shared_ptr<QYVDocumentView>& contentDocumentView() const { return contentDocumentView_; }
  const std::shared_ptr<plat::ImageView>& containImageView() const { return containImageView_; }

 private:
  double quoteWidth(const UIMessageBoxComment& comment) const;

  std::shared_ptr<QYVDocumentView> replyDocumentView_;
  std::shared_ptr<plat::ImageView> contentImageView_;
  std::shared_ptr<plat::ImageView> contentBackView_;
  std::shared_ptr<QYVDocumentView> contentDocumentView_;
  std::shared_ptr<plat::ImageView> containImageView_;
};
