// Frame values, places on the screen, orientation sizes and the owning controller.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/categories/ZXUViewFrame.h"
#include "platform/app/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using plat::Rect;

namespace {

TEST(ViewFrame, GettersReadTheFrame) {
  const plat::View view(Rect{{10, 20}, {40, 30}});
  EXPECT_EQ(zxu_top(view), 20);
  EXPECT_EQ(zxu_left(view), 10);
  EXPECT_EQ(zxu_bottom(view), 50);
  EXPECT_EQ(zxu_right(view), 50);
  EXPECT_EQ(zxu_centerX(view), 30);
  EXPECT_EQ(zxu_centerY(view), 35);
  EXPECT_EQ(zxu_width(view), 40);
  EXPECT_EQ(zxu_height(view), 30);
  EXPECT_EQ(zxu_origin(view), (plat::Point{10, 20}));
  EXPECT_EQ(zxu_size(view), (plat::Size{40, 30}));
}

TEST(ViewFrame, EachSetterChangesOnlyWhatItNames) {
  struct Case {
    const char* name;
    std::function<void(plat::View&)> set;
    Rect expected;
  };
  const Rect start{{10, 20}, {40, 30}};
  const Case cases[] = {
      {"top", [](plat::View& v) { zxu_setTop(v, 70); }, {{10, 70}, {40, 30}}},
      {"left", [](plat::View& v) { zxu_setLeft(v, 60); }, {{60, 20}, {40, 30}}},
      // A view 30 high whose bottom goes to 100 has its top at 70; one 40 wide whose right goes
      // to 100 has its left at 60.
      {"bottom", [](plat::View& v) { zxu_setBottom(v, 100); }, {{10, 70}, {40, 30}}},
      {"right", [](plat::View& v) { zxu_setRight(v, 100); }, {{60, 20}, {40, 30}}},
      {"centerX", [](plat::View& v) { zxu_setCenterX(v, 50); }, {{30, 20}, {40, 30}}},
      {"centerY", [](plat::View& v) { zxu_setCenterY(v, 50); }, {{10, 35}, {40, 30}}},
      {"width", [](plat::View& v) { zxu_setWidth(v, 80); }, {{10, 20}, {80, 30}}},
      {"height", [](plat::View& v) { zxu_setHeight(v, 5); }, {{10, 20}, {40, 5}}},
      {"origin",
       [](plat::View& v) {
         zxu_setOrigin(v, {1, 2});
       },
       {{1, 2}, {40, 30}}},
      {"size",
       [](plat::View& v) {
         zxu_setSize(v, {3, 4});
       },
       {{10, 20}, {3, 4}}},
  };
  for (const auto& c : cases) {
    plat::View view(start);
    c.set(view);
    EXPECT_EQ(view.frame(), c.expected) << c.name;
  }
}

TEST(ViewFrame, ScreenPlacesSumTheWayUpAndScrolledOnesTakeOffTheOffsets) {
  plat::Window::resetAll();
  auto window = std::make_shared<plat::Window>(Rect{{0, 0}, {375, 667}});
  auto box = std::make_shared<plat::View>(Rect{{10, 20}, {300, 400}});
  auto scroll = std::make_shared<plat::ScrollView>(Rect{{5, 5}, {200, 200}});
  scroll->setContentSize({200, 1000});
  auto child = std::make_shared<plat::View>(Rect{{1, 100}, {50, 60}});
  window->addSubview(box);
  box->addSubview(scroll);
  scroll->addSubview(child);
  scroll->setContentOffset({0, 50});

  EXPECT_EQ(zxu_screenX(*child), 16);
  EXPECT_EQ(zxu_screenY(*child), 125);
  EXPECT_EQ(zxu_screenViewX(*child), 16);
  EXPECT_EQ(zxu_screenViewY(*child), 75);  // scrolled down by 50: 50 less
  EXPECT_EQ(zxu_screenFrame(*child), (Rect{{16, 75}, {50, 60}}));
  // Where the platform shows it.
  EXPECT_EQ(zxu_screenFrame(*child), child->convertRectTo(child->bounds(), nullptr));
  // The scroll view's own offset counts for itself too.
  EXPECT_EQ(zxu_screenViewY(*scroll), -25);
  EXPECT_EQ(zxu_screenY(*box), 20);
  plat::Window::resetAll();
}

TEST(ViewFrame, OrientationSizesSwapInLandscape) {
  plat::Application::resetShared();
  const plat::View view(Rect{{0, 0}, {40, 30}});
  struct Case {
    plat::StatusBarOrientation orientation;
    double width, height;
  };
  for (const auto& c : {Case{plat::StatusBarOrientation::Portrait, 40, 30},
                        Case{plat::StatusBarOrientation::PortraitUpsideDown, 40, 30},
                        Case{plat::StatusBarOrientation::LandscapeLeft, 30, 40},
                        Case{plat::StatusBarOrientation::LandscapeRight, 30, 40}}) {
    plat::Application::shared().setStatusBarOrientation(c.orientation);
    EXPECT_EQ(zxu_orientationWidth(view), c.width) << static_cast<int>(c.orientation);
    EXPECT_EQ(zxu_orientationHeight(view), c.height) << static_cast<int>(c.orientation);
  }
  plat::Application::resetShared();
}

TEST(ViewFrame, TheOwningControllerIsFoundFromTheSuperviewUp) {
  auto parent = std::make_shared<plat::ViewController>();
  auto child = std::make_shared<plat::ViewController>();
  parent->addChildViewController(child);
  parent->view()->addSubview(child->view());
  child->didMoveToParentViewController(parent.get());
  auto inChild = std::make_shared<plat::View>();
  auto deeper = std::make_shared<plat::View>();
  child->view()->addSubview(inChild);
  inChild->addSubview(deeper);

  // A root view does not find its own controller.
  EXPECT_EQ(zxu_viewController(*parent->view()), nullptr);
  EXPECT_EQ(zxu_viewController(*child->view()), parent);
  EXPECT_EQ(zxu_viewController(*inChild), child);
  EXPECT_EQ(zxu_viewController(*deeper), child);
  EXPECT_EQ(zxu_viewController(plat::View()), nullptr);
}

}  // namespace
