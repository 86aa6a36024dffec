// Rotation from the top page, the push and pop delegate, the result-callback slot.
#include <gtest/gtest.h>

#include "container/KQPBaseNavigationController.h"
#include "platform/ui/NavigationBar.h"
#include "support/ui/UIDriver.h"

namespace {

// Checks that a navigation controller takes its rotation answers from the page on top, tells a
// delegate about pushes and pops, and keeps a result callback for each page. Stub pages give fixed
// rotation answers, and the recording delegates note each call with the stack size at that moment,
// so one list of strings proves both the order of the calls and whether the stack had already
// changed. The plain tests call the controller directly; the screen test goes through a tap on the
// back button and runs the animations itself.
class LandscapePage : public plat::ViewController {
 public:
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationLandscapeLeft; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::LandscapeLeft;
  }
};

class AllOrientationsPage : public plat::ViewController {
 public:
  // Overrides the mask alone, so the shouldAutorotate expected once this page is on top again is
  // the platform page's own default.
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationAll; }
};

// Overrides one call of four; the base class's defaults take the others, which shows that a
// delegate may answer just a part.
class DidPushOnly : public KQPBaseNavigationControllerDelegate {
 public:
  std::vector<std::string> calls;
  void kqp_baseNavigationControllerDidPush(KQPBaseNavigationController& navigation,
                                           const plat::ViewControllerPtr& pushed) override {
    calls.push_back("didPush " + std::to_string(navigation.viewControllers().size()) + " " + pushed->title());
  }
};

// The size tells the timing: "willPush 0" before "didPush 1" means the stack grew between the two
// calls.
class Everything : public KQPBaseNavigationControllerDelegate {
 public:
  std::vector<std::string> calls;
  void kqp_baseNavigationControllerWillPush(KQPBaseNavigationController& n,
                                            const plat::ViewControllerPtr&) override {
    calls.push_back("willPush " + std::to_string(n.viewControllers().size()));
  }
  void kqp_baseNavigationControllerDidPush(KQPBaseNavigationController& n,
                                           const plat::ViewControllerPtr&) override {
    calls.push_back("didPush " + std::to_string(n.viewControllers().size()));
  }
  void kqp_baseNavigationControllerWillPop(KQPBaseNavigationController& n) override {
    calls.push_back("willPop " + std::to_string(n.viewControllers().size()));
  }
  void kqp_baseNavigationControllerDidPop(KQPBaseNavigationController& n) override {
    calls.push_back("didPop " + std::to_string(n.viewControllers().size()));
  }
};

plat::ViewControllerPtr page(const std::string& title) {
  auto controller = std::make_shared<plat::ViewController>();
  controller->setTitle(title);
  return controller;
}

TEST(BaseNavigationController, RotationFollowsTheTopPage) {
  auto navigation = std::make_shared<KQPBaseNavigationController>();
  // With no page to ask, the answers are compared with a stock controller's rather than with fixed
  // values, so the test holds whatever the platform's defaults are.
  const plat::NavigationController plain;
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), plain.supportedInterfaceOrientations());
  EXPECT_EQ(navigation->shouldAutorotate(), plain.shouldAutorotate());
  EXPECT_EQ(navigation->preferredInterfaceOrientationForPresentation(),
            plain.preferredInterfaceOrientationForPresentation());
  navigation->pushViewController(std::make_shared<AllOrientationsPage>(), false);
  navigation->pushViewController(std::make_shared<LandscapePage>(), false);
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), plat::kOrientationLandscapeLeft);
  EXPECT_FALSE(navigation->shouldAutorotate());
  EXPECT_EQ(navigation->preferredInterfaceOrientationForPresentation(),
            plat::InterfaceOrientation::LandscapeLeft);
  navigation->popViewController(false);
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), plat::kOrientationAll);
  EXPECT_TRUE(navigation->shouldAutorotate());
}

TEST(BaseNavigationController, DelegateHearsPushesAndSinglePops) {
  auto navigation = std::make_shared<KQPBaseNavigationController>();
  auto delegate = std::make_shared<Everything>();
  navigation->setKqpBaseDelegate(delegate);
  navigation->pushViewController(page("a"), false);
  // Animated, yet no animation is run in this test: "didPush 2" must come without waiting for the
  // transition to end.
  navigation->pushViewController(page("b"), true);
  EXPECT_EQ(navigation->popViewController(false)->title(), "b");
  navigation->pushViewController(page("c"), false);
  navigation->popToRootViewController(false);
  navigation->setViewControllers({page("d")});
  // Pushing a, b and c gives three pairs and popping b gives one. Popping c by way of the root and
  // replacing the whole stack with d add nothing to the list.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willPush 0", "didPush 1", "willPush 1", "didPush 2",
                                                       "willPop 2", "didPop 1", "willPush 1", "didPush 2"}));

  auto onlyDidPush = std::make_shared<DidPushOnly>();
  navigation->setKqpBaseDelegate(onlyDidPush);
  // The stack holds d alone here, so e makes it 2. The pop that follows leaves no record, and the
  // stack is back to d.
  navigation->pushViewController(page("e"), false);
  navigation->popViewController(false);
  EXPECT_EQ(onlyDidPush->calls, std::vector<std::string>{"didPush 2 e"});

  // A delegate that has gone changes nothing.
  onlyDidPush.reset();
  navigation->pushViewController(page("f"), false);
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

class BaseNavigationScreen : public ScreenTest {};

TEST_F(BaseNavigationScreen, TheBackButtonPopsThroughTheDelegate) {
  // Page a is in place before the delegate is set, so the list below starts at "willPush 1".
  auto navigation = ui.show(std::make_shared<KQPBaseNavigationController>(page("a")));
  auto delegate = std::make_shared<Everything>();
  navigation->setKqpBaseDelegate(delegate);
  navigation->pushViewController(page("b"), true);
  // The animated push has to end before the tap looks for the back button.
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(navigation->navigationBar()->backButton())) << ui.lastFailure() << "\n" << ui.describe();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController()->title(), "a");
  // The tap gives the same pair, "willPop 2" and "didPop 1", as a direct popViewController.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willPush 1", "didPush 2", "willPop 2", "didPop 1"}));
}

TEST(GoPageCallBack, LivesWithItsController) {
  auto controller = page("a");
  EXPECT_FALSE(kqp_goPageCallBack(*controller));
  plat::Value got;
  // The lambda holds a reference to got, so it may be called only while this test's frame lives.
  kqp_setGoPageCallBack(controller, [&got](const plat::Value& result) { got = result; });
  kqp_goPageCallBack (*controller)(plat::Value("done"));
  EXPECT_EQ(got, plat::Value("done"));
  // The slot belongs to one controller: a callback set on page a is not found on another page.
  EXPECT_FALSE(kqp_goPageCallBack(*page("other")));
  kqp_setGoPageCallBack(controller, nullptr);
  EXPECT_FALSE(kqp_goPageCallBack(*controller));
}

}  // namespace
