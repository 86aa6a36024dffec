#pragma once
// A praise of one of the user's posts: the praiser's info row, the praise line with its icon and
// the praised post in a quote box, one line, with an image tag centred on it when the post has
// pictures. Row height: the post's text height + 115.

#include <memory>

#include "platform/ui/Label.h"
#include "social/forum/messagebox/MessageBoxMessageCell.h"
#include "social/forum/messagebox/UIMessageBoxInterAction.h"

class PraiseMessageCell : public MessageBoxMessageCell {
 public:
  static constexpr const char* kTipKey = "PraiseMessageCell.Tip";
  static constexpr const char* kPraiseIcon = "microblog_praise_select.png";
  static constexpr const char* kImageTag = "square_img_tag.png";

  // initWithStyle:reuseIdentifier:
  PraiseMessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PraiseMessageCell"; }

  double calculateCellHeightWithPraise(const UIMessageBoxInterAction& praise);
  void drawCellWithPraiseMessage(const UIMessageBoxInterAction& praise);

  const std::shared_ptr<plat::Label>& praiseLabel() const { return praiseLabel_; }
  const std::shared_ptr<plat::ImageView>& praiseIcon() const { return praiseIcon_; }
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }
  const std::shared_ptr<plat::ImageView>& contentBackView() const { return contentBackView_; }
  const std::shared_ptr<plat::ImageView>& containImageView() const { return containImageView_; }

 private:
  double textWidth(const UIMessageBoxInterAction& praise) const;

  std::shared_ptr<plat::Label> praiseLabel_;
  std::shared_ptr<plat::ImageView> praiseIcon_;
  std::shared_ptr<plat::ImageView> contentBackView_;
  std::shared_ptr<QYVDocumentView> documentView_;
  std::shared_ptr<plat::ImageView> containImageView_;
};
