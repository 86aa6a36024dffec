/*
 * Moves the views still alive through five equal keyframes, ending at offset zero; a shake counts
 * even when no view is left.
 */
#include "platform/ui/ViewShaker.h"

namespace plat {

void ViewShaker::shake() {
  ++shakes_;
  std::vector<ViewPtr> views;
  for (const auto& weak : views_)
    if (auto view = weak.lock()) views.push_back(std::move(view));
  if (views.empty()) return;
  View::animateKeyframes(kDuration, 0, 0, [views] {
    constexpr double kSteps[] = {1, -1, 0.5, -0.5, 0};
    // A double, so that 1 / kCount gives 0.2 and not 0.
    constexpr double kCount = std::size(kSteps);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
      const double x = kSteps[i] * kAmplitude;
      View::addKeyframe(static_cast<double>(i) / kCount, 1 / kCount, [views, x] {
        for (const auto& view : views)
          view->setTransform(AffineTransform::translation(x, 0));
      });
    }
  });
}

}  // namespace plat
