/*
 * Drives the navigation helpers through real controllers in a test window: forward and back steps
 * with completions, late closes, the back gesture, presented chains, bar buttons and scroll
 * insets. The fixture installs the extensions before each test and resets them afterwards, so no
 * hook or pending completion passes from one test to the next. Animated steps finish in
 * ui.runAnimations(); checks placed before it see the transition under way, and checks after it
 * see the settled stack. Sideways presentations are observed through the animation left on the
 * window's layer.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

using plat::NavigationController;
using plat::ViewController;

class Navigation : public ScreenTest {
 protected:
  Navigation() {
    // Reset comes before install so that each test starts from a fresh state, whatever ran
    // earlier.
    QYVNavigationExtensions::reset();
    QYVNavigationExtensions::install();
  }
  ~Navigation() override { QYVNavigationExtensions::reset(); }

  static std::shared_ptr<ViewController> screen(const std::string& title) {
    auto c = std::make_shared<ViewController>();
    c->setTitle(title);
    return c;
  }
  // Gives null when the window has no such transition, so tests assert it before reading fields.
  // The layer owns the animation; fetch it again after each step instead of keeping the pointer.
  const plat::LayerAnimation* windowTransition() {
    return window->layer().animationForKey(kQYVTransitionKey);
  }
};

TEST_F(Navigation, ACompletionRunsOnlyWhenItsTargetIsShown) {
  auto a = ui.showInNavigation(screen("a"));
  bool pushed = false;
  qyv_pushViewController(*a, screen("a2"), true, [&] { pushed = true; });
  EXPECT_FALSE(pushed);  // still sliding in
  ui.runAnimations();
  EXPECT_TRUE(pushed);

  // A second navigation controller sets its own completion before A's push is shown: only the
  // newer one can run.
  auto b = std::make_shared<NavigationController>(screen("b"));
  // Two pages are needed, since a pop from a single page is refused and would not run the
  // completion.
  b->setViewControllers({b->topViewController(), screen("b2")});
  bool aRan = false;
  bool bRan = false;
  qyv_pushViewController(*a, screen("a3"), true, [&] { aRan = true; });
  qyv_popViewControllerAnimated(*b, false, [&] { bRan = true; });
  ui.runAnimations();
  EXPECT_TRUE(bRan);
  EXPECT_FALSE(aRan);
  // Losing the completion does not affect the push itself: a3 still arrives.
  EXPECT_EQ(a->topViewController()->title(), "a3");

  // Popping from the root does nothing and never runs the completion.
  bool rootPop = false;
  qyv_popViewControllerAnimated(*b, false, [&] { rootPop = true; });
  EXPECT_FALSE(rootPop);
  EXPECT_EQ(b->viewControllers().size(), 1u);
}

TEST_F(Navigation, ALateCloseClosesItsOwnPageOnlyWhileItIsOnTheStack) {
  auto root = screen("root");
  auto navigation = ui.showInNavigation(root);
  // Reads the stack from the root up, so a comparison checks both which pages remain and their
  // order.
  const auto titles = [&] {
    std::vector<std::string> names;
    for (const auto& page : navigation->viewControllers())
      names.push_back(page->title());
    return names;
  };
  auto gone = screen("gone");
  navigation->pushViewController(gone, false);
  // On top: popped.
  qyv_closeViewControllerIfOnStack(*gone, false);
  ui.runAnimations();
  EXPECT_EQ(titles(), std::vector<std::string>{"root"});
  // Off the stack already: nothing, the page shown stays.
  auto other = screen("other");
  navigation->pushViewController(other, false);
  // The local pointer keeps the popped page alive, as a late callback might; being alive is not
  // enough to make the close act on the stack.
  qyv_closeViewControllerIfOnStack(*gone, false);
  ui.runAnimations();
  EXPECT_EQ(titles(), (std::vector<std::string>{"root", "other"}));
  // Covered by a page opened meanwhile: taken out from under it, which stays shown.
  navigation->popViewController(false);
  navigation->pushViewController(gone, false);
  navigation->pushViewController(other, false);
  // The stack is root, gone, other. Only the middle page may go, so a plain pop would be wrong
  // here: it would remove other.
  qyv_closeViewControllerIfOnStack(*gone, false);
  ui.runAnimations();
  EXPECT_EQ(titles(), (std::vector<std::string>{"root", "other"}));
  EXPECT_EQ(navigation->topViewController(), other);
  // The root never closes itself.
  qyv_closeViewControllerIfOnStack(*root, false);
  EXPECT_EQ(titles(), (std::vector<std::string>{"root", "other"}));
}

TEST_F(Navigation, TheBackGestureIsOnExactlyWhileAScreenCanGoBack) {
  auto nav = ui.showInNavigation(screen("root"));
  const auto gesture = nav->interactivePopGestureRecognizer();
  EXPECT_FALSE(gesture->isEnabled());  // one controller

  auto second = screen("second");
  nav->pushViewController(second, true);
  EXPECT_FALSE(gesture->isEnabled());  // off while the push slides in
  ui.runAnimations();
  EXPECT_TRUE(gesture->isEnabled());
  // The delegate is tied to the screen now on top, so it has to change with the stack.
  auto delegate = std::dynamic_pointer_cast<QYVPopGestureDelegate>(gesture->delegate());
  ASSERT_TRUE(delegate);
  EXPECT_EQ(delegate->viewController(), second);

  nav->pushViewController(screen("third"), true);
  ui.runAnimations();
  EXPECT_TRUE(gesture->isEnabled());  // three: the completion delivery switches it on

  // A screen that keeps the gesture off, pushed onto the stack.
  auto picker = screen("picker");
  // The flag is set before the push, so it already holds when the arriving screen decides the
  // gesture's state.
  qyv_setDisableInteractivePopGestureRecognizer(*picker, true);
  nav->pushViewController(picker, true);
  ui.runAnimations();
  EXPECT_FALSE(gesture->isEnabled());
  // Turning the gesture off also drops its delegate, leaving no link to an earlier screen.
  EXPECT_FALSE(gesture->delegate());

  // This pops both picker and third. The flag belongs to picker alone, so the gesture comes back
  // with second.
  nav->popToViewController(second, true);
  ui.runAnimations();
  EXPECT_TRUE(gesture->isEnabled());
  // On the screen being shown the flag acts at once, with no transition to wait for.
  qyv_setDisableInteractivePopGestureRecognizer(*second, true);
  EXPECT_FALSE(gesture->isEnabled());
  qyv_setDisableInteractivePopGestureRecognizer(*second, false);
  EXPECT_TRUE(gesture->isEnabled());
}

TEST_F(Navigation, ForwardWithoutAStackPresentsSidewaysInABarlessNavigationController) {
  auto root = ui.show(screen("root"));
  auto detail = screen("detail");
  // root is in no navigation controller, so there is no stack to push on; the helper wraps detail
  // in a new one and presents that.
  qyv_pushViewController(*root, detail, true, nullptr);
  auto presented = std::dynamic_pointer_cast<NavigationController>(root->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->topViewController(), detail);
  EXPECT_TRUE(presented->isNavigationBarHidden());
  ASSERT_TRUE(windowTransition());
  EXPECT_EQ(windowTransition()->type, "push");
  EXPECT_EQ(windowTransition()->subtype, "fromRight");
  EXPECT_DOUBLE_EQ(windowTransition()->duration, 0.3);
  EXPECT_EQ(windowTransition()->timingFunction, "easeInEaseOut");
  ui.runAnimations();

  // Back from the root of that stack dismisses it, sliding out to the left.
  bool done = false;
  // detail is the only page of its stack, so stepping back has nothing to pop and dismisses the
  // whole controller; the completion still runs.
  qyv_popViewControllerAnimated(*detail, true, [&] { done = true; });
  ASSERT_TRUE(windowTransition());
  EXPECT_EQ(windowTransition()->subtype, "fromLeft");
  ui.runAnimations();
  EXPECT_TRUE(done);
  EXPECT_FALSE(root->presentedViewController());

  // A navigation controller given to the forward step is presented, not pushed.
  auto nav = ui.showInNavigation(screen("home"));
  auto modal = std::make_shared<NavigationController>(screen("modal"));
  qyv_pushViewController(*nav->topViewController(), modal, false, nullptr);
  // The stack keeps its one page, and that page presents modal.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController()->presentedViewController(), modal);
}

// Logs its name each time it disappears, which turns the order of dismissal into a list. The log
// is borrowed and must outlive the screen.
class Recorder : public ViewController {
 public:
  Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void viewDidDisappear(bool) override { log_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

TEST_F(Navigation, AChainOfPresentedScreensIsDismissedLastToFirst) {
  std::vector<std::string> gone;
  auto root = ui.show(screen("root"));
  auto a = std::make_shared<Recorder>("a", &gone);
  auto b = std::make_shared<Recorder>("b", &gone);
  auto c = std::make_shared<Recorder>("c", &gone);
  root->presentViewController(a, false);
  a->presentViewController(b, false);
  b->presentViewController(c, false);
  // Covering a screen with the next one can log it as well, so the list is emptied to keep only
  // what the dismissal causes.
  gone.clear();

  // The call names the lowest presented screen of root, a, b, c. Everything above it goes first,
  // then a itself, and root stays.
  qyv_rescureDismissViewControllerAnimatedEx(*a, true);
  ui.runAnimations();
  EXPECT_EQ(gone, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Navigation, ImageBarButtonsPopByDefault) {
  auto nav = ui.showInNavigation(screen("root"));
  auto detail = screen("detail");
  nav->pushViewController(detail, false);
  ui.settle();
  // No action is passed, so a tap falls back to popping the page.
  qyv_setLeftBarButtonItemWithImage(*detail, plat::Image().withName("back"),
                                    plat::Image().withName("back_h"));
  int taps = 0;
  qyv_addRightBarButtonItemWithImage(*detail, {}, {}, [&] { ++taps; });
  const auto left = detail->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(left && left->customView());
  // The item's custom view is a container; the button is its first subview.
  const auto button = std::dynamic_pointer_cast<plat::Button>(left->customView()->subviews().front());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->frame(), (plat::Rect{{0, 0}, {44, 44}}));
  EXPECT_EQ(button->imageForState(plat::kStateHighlighted).name(), "back_h");
  EXPECT_EQ(button->contentHorizontalAlignment(), plat::ContentHorizontalAlignment::Left);

  // The right button is tapped first because the left one pops detail, and both buttons leave with
  // it.
  ASSERT_TRUE(ui.tap(detail->navigationItem().rightBarButtonItem()->customView()->subviews().front()))
      << ui.lastFailure();
  EXPECT_EQ(taps, 1);
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace

// This test stands after the unnamed namespace closes, but the fixture is still visible in the
// same source file.
TEST_F(Navigation, AScrollViewThatFillsTheScreenStartsBelowTheBar) {
  auto page = screen("list");
  auto nav = ui.showInNavigation(page);
  auto scroll = std::make_shared<plat::ScrollView>(page->view()->bounds());
  // Content much taller than the page leaves room for the scrolled offsets used below.
  scroll->setContentSize({page->view()->bounds().width(), 2000});
  page->view()->addSubview(scroll);
  ui.settle();
  const double bar = nav->navigationBar()->frame().maxY();
  ASSERT_GT(bar, 0);
  qyv_adjustScrollViewInsetsBelowNavigationBar(*page, *scroll);
  EXPECT_EQ(scroll->contentInset().top, bar);
  EXPECT_EQ(scroll->scrollIndicatorInsets().top, bar);
  // A negative offset equal to the inset places the first line of content right under the bar.
  EXPECT_EQ(scroll->contentOffset().y, -bar);
  // Again: nothing moves; without the bar the content goes back to the top.
  scroll->setContentOffset({0, 100 - bar});
  qyv_adjustScrollViewInsetsBelowNavigationBar(*page, *scroll);
  // The inset is already right, so a repeated call must not throw the reader back to the top.
  EXPECT_EQ(scroll->contentOffset().y, 100 - bar);
  nav->setNavigationBarHidden(true, false);
  qyv_adjustScrollViewInsetsBelowNavigationBar(*page, *scroll);
  EXPECT_EQ(scroll->contentInset().top, 0);
  // As the inset falls to 0 the offset rises by the same amount, from 100 - bar to 100, so the
  // scrolled distance is kept.
  EXPECT_EQ(scroll->contentOffset().y, 100);
}
