/*
 * Lays out sliders without a screen and checks where the thumb lands, by default from the value
 * and the thumb's size, or wherever an overridden thumbRectForBounds puts it.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

class FixedThumbSlider : public plat::Slider {
 public:
  using plat::Slider::Slider;
  plat::Rect thumbRectForBounds(const plat::Rect&, const plat::Rect&, double value) override {
    asked.push_back(value);
    return {{1, 2}, {3, 4}};
  }
  std::vector<double> asked;
};

TEST(Slider, LayoutAsksForTheThumbOfTheCurrentValue) {
  plat::Slider slider({{0, 0}, {228, 30}});
  slider.setValue(0.5);
  // The thumb travels 228 - 28 = 200 points, half of which is 100; (30 - 28) / 2 centres it at y
  // 1.
  slider.layoutIfNeeded();
  // The default thumb (28 points) stays within the track.
  EXPECT_EQ(slider.thumbRect(), (plat::Rect{{100, 1}, {28, 28}}));
  slider.setThumbImage(plat::Image::fromPixels(10, 10, plat::Data(400, 0)));
  slider.setValue(1);
  slider.layoutIfNeeded();
  // The travel follows the picture's width: 228 - 10 = 218 at the full value.
  EXPECT_EQ(slider.thumbRect(), (plat::Rect{{218, 10}, {10, 10}}));

  FixedThumbSlider custom({{0, 0}, {100, 30}});
  custom.setValue(0.25);
  custom.layoutIfNeeded();
  EXPECT_EQ(custom.asked, (std::vector<double>{0.25}));
  EXPECT_EQ(custom.thumbRect(), (plat::Rect{{1, 2}, {3, 4}}));
}

}  // namespace
