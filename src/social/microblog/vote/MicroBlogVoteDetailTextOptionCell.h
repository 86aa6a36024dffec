#pragma once
// An option of a text vote to choose: a round (single choice) or square (multiple choice) mark
// on the left and the option text beside it; the cell is as high as the text plus 12 above and
// below. The mark shows the cell's selected state.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroBlogVoteDetailTextOptionCell : public plat::Button {
 public:
  static constexpr double kTitleMargin = 12;  // above and below the text, and after the mark
  static constexpr double kRightMargin = 16;

  explicit MicroBlogVoteDetailTextOptionCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogVoteDetailTextOptionCell"; }

  const MicroblogVoteItem& item() const { return item_; }
  void setItem(MicroblogVoteItem item);
  bool isMutiOption() const { return isMutiOption_; }
  void setIsMutiOption(bool on);
  void setSelected(bool selected) override;
  // The cell's height at a width.
  double contentHeight(double width) const;
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& optionTitleLabel() const { return optionTitleLabel_; }
  const std::shared_ptr<plat::ImageView>& leftImageView() const { return leftImageView_; }

 private:
  double titleWidth(double width) const;

  MicroblogVoteItem item_;
  bool isMutiOption_ = false;
  std::shared_ptr<plat::Label> optionTitleLabel_;
  std::shared_ptr<plat::ImageView> leftImageView_;
  plat::ViewPtr separator_;
};
