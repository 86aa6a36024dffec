/*
 * Checks how a backpack screen changes the shared navigation bar and gives it back. The fixture
 * puts a known image, shadow and opacity on the bar before any screen is pushed, because Page
 * backs the bar up as soon as its view loads. The tests then push or pop, let the transition
 * finish so that the appear and disappear hooks have run, and compare the bar with the known look.
 * A screen is told through setIsBackpackNavForNext, before it is covered, whether the next one
 * keeps the backpack look.
 */
#include <gtest/gtest.h>

#include "foundation/categories/ZXUViewTag.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "social/backpack/ui/BPBaseViewController.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVHexColors.h"

namespace {

// The first byte of each pixel gets the given value and the other three stay 255. Side 4 makes 64
// bytes, 16 of them changed; barImage and shadow differ in both side and value, so one cannot pass
// for the other.
plat::Image solid(int side, std::uint8_t red) {
  plat::Data pixels(static_cast<std::size_t>(side * side * 4), 255);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    pixels[i] = red;
  return plat::Image::fromPixels(side, side, std::move(pixels));
}

// A backpack screen as its subclasses use the base: backed up on load, switching on appear and
// disappear.
class Page : public BPBaseViewController {
 public:
  void viewDidLoad() override { backupNavigationData(); }
  void viewWillAppear(bool) override { switchNavigationBarForViewAppear(); }
  void viewDidDisappear(bool) override { switchNavigationBarForViewDisappear(); }
};

// Only direct subviews are counted, not deeper ones.
std::size_t taggedViews(const plat::View& view) {
  return static_cast<std::size_t>(std::count_if(
      view.subviews().begin(), view.subviews().end(),
      [](const auto& v) { return zxu_tagString(*v) == std::string(BPBaseViewController::kBackupNavBgTag); }));
}

class BPBaseViewControllerTest : public ScreenTest {
 protected:
  void SetUp() override {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    bar = nav->navigationBar();
    bar->setBackgroundImage(barImage);
    bar->setShadowImage(shadow);
    bar->setTranslucent(false);
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<plat::NavigationBar> bar;
  plat::Image barImage = solid(4, 10);
  plat::Image shadow = solid(2, 20);
};

TEST_F(BPBaseViewControllerTest, TheBarIsTransparentInsideTheBackpackAndRestoredWhenLeavingIt) {
  auto page = std::make_shared<Page>();
  nav->pushViewController(page, true);
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().isEmpty());
  EXPECT_TRUE(bar->shadowImage().isEmpty());
  EXPECT_TRUE(bar->isTranslucent());
  EXPECT_TRUE(page->backupNavImage().samePixels(barImage));
  EXPECT_EQ(taggedViews(*nav->view()), 1u);

  // A second backpack screen over the first keeps the look and adds no second bar-look view.
  page->setIsBackpackNavForNext(true);
  auto next = std::make_shared<Page>();
  // Both screens are on the stack now, so the pop below must come back to the transparent bar; the
  // saved look returns only with the second pop.
  nav->pushViewController(next, true);
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().isEmpty());
  EXPECT_EQ(taggedViews(*nav->view()), 1u);
  nav->popViewController(true);
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().isEmpty());

  nav->popViewController(true);
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().samePixels(barImage));
  EXPECT_TRUE(bar->shadowImage().samePixels(shadow));
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(taggedViews(*nav->view()), 0u);
  EXPECT_FALSE(page->shouldAutorotate());
}

TEST_F(BPBaseViewControllerTest, CoveringWithAnOrdinaryScreenPutsTheOldLookBack) {
  auto page = std::make_shared<Page>();
  nav->pushViewController(page, true);
  ui.runAnimations();
  page->setIsBackpackNavForNext(false);
  page->pushViewController(std::make_shared<plat::ViewController>());
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().samePixels(barImage));
  // The test never sets this on the pushed controller, so it has to come from the page's own
  // pushViewController.
  EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
  nav->popViewController(true);
  ui.runAnimations();
  EXPECT_TRUE(bar->backgroundImage().isEmpty());
}

TEST_F(BPBaseViewControllerTest, AnOrdinaryScreenShowsTheParentsOldLookAboveItsTopEdge) {
  // One row for a bar with an image, one with only a tint and one with neither, where the grey
  // 215, 215, 215 is expected.
  struct Look {
    bool image;
    std::optional<plat::Color> tint;
  } const looks[] = {{true, std::nullopt}, {false, plat::Color::redColor()}, {false, std::nullopt}};
  for (const auto& look : looks) {
    // The look must be in place before main is pushed, since main backs it up on loading.
    bar->setBackgroundImage(look.image ? barImage : plat::Image());
    bar->setBarTintColor(look.tint);
    auto main = std::make_shared<Page>();
    nav->pushViewController(main, false);
    ui.settle();
    // When inner's view loads, main has already appeared and cleared the bar, so the old look
    // expected below has to come from the parent's backup.
    auto inner = std::make_shared<Page>();
    main->addChildViewController(inner);
    main->view()->addSubview(inner->view());
    inner->didMoveToParentViewController(main.get());

    auto ordinary = std::make_shared<plat::ViewController>();
    inner->pushViewController(ordinary);
    ui.runAnimations();
    ASSERT_EQ(nav->topViewController(), ordinary);
    ASSERT_FALSE(ordinary->view()->subviews().empty());
    const auto shown = std::dynamic_pointer_cast<plat::ImageView>(ordinary->view()->subviews().back());
    ASSERT_TRUE(shown);
    // Top -64 plus height 64 gives 0, so the picture ends exactly where the view begins.
    EXPECT_EQ(shown->frame(), (plat::Rect{0, -64, plat::Screen::main().bounds().size.width, 64}));
    if (look.image) {
      EXPECT_TRUE(shown->image().samePixels(barImage));
    } else {
      EXPECT_EQ(shown->backgroundColor(), look.tint ? *look.tint : qyv_colorWith8BitRed(215, 215, 215));
    }
    // Clears the stack so that the next row can set a fresh bar look.
    nav->popToRootViewController(false);
    ui.settle();
  }
}

}  // namespace
