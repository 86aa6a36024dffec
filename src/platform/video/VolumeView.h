#pragma once
// The system's volume control, as the platform's volume view: a view holding one slider of the
// class "MPVolumeSlider" that shows the device's output volume (plat::AudioSession) and, when a
// touch on it ends (touch up inside), makes its value the output volume. That is the only way an
// app changes the device volume.

#include <memory>

#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace plat {

class VolumeSlider : public Slider {
 public:
  explicit VolumeSlider(Rect frame = {});
  std::string className() const override { return "MPVolumeSlider"; }
};

class VolumeView : public View {
 public:
  explicit VolumeView(Rect frame = {});
  std::string className() const override { return "MPVolumeView"; }
  // Builds the slider once the view is held by a shared pointer.
  static std::shared_ptr<VolumeView> make(Rect frame = {});
};

}  // namespace plat
