// A styled segmented control draws flat: its background stays, and the selection indicator runs
// along the selected segment's bottom only.
#include <gtest/gtest.h>

#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/SegmentedControl.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class SegmentedControlDrawingTest : public ScreenTest {};

// The control covers x 0 to 200 and y 100 to 140, so its two segments are 100 points wide and a
// 2-point indicator fills y 138 to 140. The probes at y 139 hit that strip under the selected and
// the unselected segment; the one at y 110 lies inside the selected segment, above the strip.
TEST_F(SegmentedControlDrawingTest, TheIndicatorRunsUnderTheSelectedSegmentOnly) {
  auto controller = std::make_shared<ViewController>();
  ui.show(controller);
  controller->view()->setBackgroundColor(Color::whiteColor());
  auto control =
      std::make_shared<SegmentedControl>(std::vector<std::string>{"a", "b"}, Rect{{0, 100}, {200, 40}});
  control->setBackgroundColor(Color::whiteColor());
  control->setSelectionIndicatorColor(Color::rgb255(0x38, 0xAD, 0xFF));
  control->setSelectionIndicatorHeight(2);
  control->setSelectedSegmentIndex(1);
  controller->view()->addSubview(control);
  const Image image = ScreenRenderer::render(*window);
  // Takes points, as the control's frame does, and multiplies by the image's scale to reach
  // pixels.
  const auto pixel = [&](double x, double y) {
    const auto px = image.pixelAt(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  EXPECT_EQ(pixel(150, 139), (std::array<int, 3>{0x38, 0xAD, 0xFF}));
  EXPECT_EQ(pixel(50, 139), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(pixel(150, 110), (std::array<int, 3>{255, 255, 255}));  // no filled selection
}

}  // namespace
