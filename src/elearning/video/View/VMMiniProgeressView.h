#pragma once
// The passive progress strip the player shows while its controls are hidden: a play-state icon,
// a time label and a thin bar that takes no touches and has no visible thumb. Loaded from the
// interface resource "VMMiniProgeressView"; the owner writes the time text and the played
// fraction into the outlets directly.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

class VMMiniProgeressView : public plat::View {
 public:
  static constexpr const char* kNibName = "VMMiniProgeressView";
  enum : long long { kStatusPlay = 0, kStatusPause = 1, kStatusStop = 2 };

  explicit VMMiniProgeressView(plat::Rect frame = {});
  std::string className() const override { return "VMMiniProgeressView"; }

  // The strip as its interface resource builds it (outlets connected, awakeFromNib run).
  static std::shared_ptr<VMMiniProgeressView> loadFromNib();
  static void registerNib();

  void awakeFromNib();
  // 0 play, 1 pause, 2 stop; any other value leaves the icon.
  void setPlayStatus(long long status);

  std::shared_ptr<plat::Label> labelProgress() const { return labelProgress_.lock(); }
  std::shared_ptr<plat::ImageView> imageViewStatus() const { return imageViewStatus_.lock(); }
  std::shared_ptr<plat::Slider> sliderProgress() const { return sliderProgress_.lock(); }

 private:
  // Outlets: the subviews are held by the view tree.
  std::weak_ptr<plat::Label> labelProgress_;
  std::weak_ptr<plat::ImageView> imageViewStatus_;
  std::weak_ptr<plat::Slider> sliderProgress_;
};
