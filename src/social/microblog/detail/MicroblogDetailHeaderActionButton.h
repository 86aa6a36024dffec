#pragma once
// One tab of the detail page's list header: the list's name and its count meeting near the middle
// with a 5-point gap, and an underline that marks the list on show.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MicroblogDetailHeaderActionButton : public plat::Button {
 public:
  static constexpr double kGap = 5;

  explicit MicroblogDetailHeaderActionButton(plat::Rect frame = {});
  std::string className() const override { return "MicroblogDetailHeaderActionButton"; }

  void initSubViews();
  // The count shows as countConversion gives it ("0" for 0). A long title narrows the count
  // label to its text.
  void drawButtonWithTitle(const std::string& title, std::uint32_t count);
  void refreshButton(bool selected);
  bool isSelectedTab() const { return selected_; }

  const std::shared_ptr<plat::Label>& actTitleLabel() const { return actTitleLabel_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::Label> actTitleLabel_;
  std::shared_ptr<plat::Label> countLabel_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  // The count label's width when the count width rule narrowed it.
  std::optional<double> countWidth_;
  bool selected_ = false;
};
