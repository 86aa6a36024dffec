// Page dots: their size follows the dot spacing, and with deferred display a tap moves the
// current page while the dots keep the old one until they are told to catch up.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/PageControl.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

using namespace plat;

TEST(PageControl, TheSizeFollowsTheSpacingAndATapWaitsForTheDisplayWhenDeferred) {
  auto dots = std::make_shared<PageControl>(Rect{0, 0, 100, 37});
  dots->setNumberOfPages(3);
  EXPECT_EQ(dots->sizeForNumberOfPages(3).width, 7 * 3 + 9 * 2);
  dots->setPageSpacing(2);
  EXPECT_EQ(dots->sizeForNumberOfPages(3).width, 7 * 3 + 2 * 2);
  EXPECT_EQ(dots->sizeForNumberOfPages(1).width, 7);

  auto window = std::make_shared<Window>();
  window->makeKeyAndVisible();
  window->addSubview(dots);
  UIDriver ui(window);
  int changes = 0;
  dots->addTarget([&](Control&) { ++changes; }, kValueChanged);
  dots->setDefersCurrentPageDisplay(true);
  ASSERT_TRUE(ui.press(dots, Point{90, 18}));
  ui.lift();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dots->currentPage(), 1);
  EXPECT_EQ(dots->displayedPage(), 0);
  dots->updateCurrentPageDisplay();
  EXPECT_EQ(dots->displayedPage(), 1);
  // Setting the page in code shows it at once.
  dots->setCurrentPage(2);
  EXPECT_EQ(dots->displayedPage(), 2);
}
