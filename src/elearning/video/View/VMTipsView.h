#pragma once
// The player's square dark tip: a 100 × 100 bubble centred in the frame with an icon and a text
// the owner writes (seek and gesture feedback). Fading out grows it a little as it goes, then
// hides it, ready to be shown again.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VMTipsView : public plat::View {
 public:
  explicit VMTipsView(plat::Rect frame = {});
  static std::shared_ptr<VMTipsView> initWithFrame(plat::Rect frame);
  std::string className() const override { return "VMTipsView"; }

  void dismissTips();

  const std::shared_ptr<plat::ImageView>& bubbleView() const { return bubbleView_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::Label>& tipLbael() const { return tipLbael_; }

 private:
  std::shared_ptr<plat::ImageView> bubbleView_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::shared_ptr<plat::Label> tipLbael_;
};
