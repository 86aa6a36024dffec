/*
 * Seeds a slider from the shared audio session's output volume and writes the slider's value back
 * on touch up inside, so the session holds the volume.
 */
#include "platform/video/VolumeView.h"

#include "platform/media/AudioSession.h"

namespace plat {

VolumeSlider::VolumeSlider(Rect frame) : Slider(frame) {
  setValue(AudioSession::sharedInstance()->outputVolume());
}

// Leaves the view empty; only make adds the slider.
VolumeView::VolumeView(Rect frame) : View(frame) {}

std::shared_ptr<VolumeView> VolumeView::make(Rect frame) {
  auto view = std::make_shared<VolumeView>(frame);
  auto slider = std::make_shared<VolumeSlider>(Rect{0, 0, frame.size.width, 31});
  slider->addTarget(
      [](Control& sender) {
        AudioSession::sharedInstance()->setOutputVolume(
            static_cast<float>(static_cast<Slider&>(sender).value()));
      },
      kTouchUpInside);
  view->addSubview(slider);
  return view;
}

}  // namespace plat
