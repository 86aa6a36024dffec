#pragma once
// A button that shows a highlight picture over itself (centred, at its natural size) exactly
// while it is pressed.

#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class VMButton : public plat::Button {
 public:
  explicit VMButton(plat::Rect frame = {});
  static std::shared_ptr<VMButton> initWithFrame(plat::Rect frame, const plat::Image& hightlightImage);
  std::string className() const override { return "VMButton"; }

  void setHighlighted(bool highlighted) override;
  const std::shared_ptr<plat::ImageView>& hightlightImageView() const { return hightlightImageView_; }

 private:
  std::shared_ptr<plat::ImageView> hightlightImageView_;
};
