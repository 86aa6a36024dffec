// The activities' area menu hangs under its button and stays inside the window, wherever the
// button is.
#include "social/activity/ui/ActivityPopover.h"

#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

TEST(ActivityPopoverTest, TheMenuStaysInsideItsHost) {
  const auto host = std::make_shared<plat::View>(plat::Rect{0, 0, 375, 667});
  for (const double x : {20.0, 187.5, 360.0}) {
    SCOPED_TRACE(x);
    auto popover = std::make_shared<ActivityPopover>();
    const auto menu = std::make_shared<plat::View>(plat::Rect{0, 0, 120, 315});
    popover->showAtPoint({x, 80}, menu, host);
    const plat::Rect shown = menu->convertRectTo(menu->bounds(), host.get());
    EXPECT_GE(shown.minX(), 0);
    EXPECT_LE(shown.maxX(), 375);
    EXPECT_GT(shown.minY(), 80);
    // Framed, so it does not run into the page beneath.
    EXPECT_GT(menu->layer().borderWidth(), 0);
    EXPECT_TRUE(menu->layer().borderColor());
    popover->dismiss();
  }
}
