// The base screen, its pane variant, the drag-back navigation controller, window mode and the
// self-closing action sheet, driven through the window like a person would.

#include <gtest/gtest.h>

#include "appframework/Message.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/ui/BaseActionSheet.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/BaseViewCtrlLeftRight.h"
#include "elearning/shell/ui/MLNavigationController.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Slider.h"
#include "support/ui/UIDriver.h"

namespace {

// A message whose state the test moves, reported to its responder as a routine would.
class SteppedMessage : public appfw::Message {
 public:
  // The fixed name stands for any request; the responder is the screen that is to hear the state
  // changes.
  explicit SteppedMessage(const std::shared_ptr<appfw::MessageResponder>& responder)
      : appfw::Message("ApiRoutine", responder) {}
  // Lets a test set the state directly, with no network behind the message.
  void moveTo(appfw::MessageState state) { changeState(state); }
};

class TagRecorder : public BaseViewController {
 public:
  // Notes the tag and then passes it on, so the base screen's own handling, such as going back,
  // still takes place.
  void defaultMsgCenter(long long tag) override {
    tags.push_back(tag);
    BaseViewController::defaultMsgCenter(tag);
  }
  std::vector<long long> tags;
};

class BaseViewControllerTest : public ScreenTest {};

TEST_F(BaseViewControllerTest, LoadingBuildsTheBarAndTheHiddenLoadingAndEmptyViews) {
  auto screen = std::make_shared<BaseViewController>();
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  auto nav = ui.showInNavigation(screen);
  const auto size = screen->view()->frame().size;

  ASSERT_NE(screen->navigationView(), nullptr);
  // The bar takes the top 64 points over the full width, and the two state views share the rest,
  // so neither ever covers the bar.
  EXPECT_EQ(screen->navigationView()->frame(), (plat::Rect{{0, 0}, {size.width, 64}}));
  EXPECT_EQ(screen->navigationView()->delegate().get(), screen.get());
  const plat::Rect below{{0, 64}, {size.width, size.height - 64}};
  EXPECT_EQ(screen->loadingView()->frame(), below);
  EXPECT_EQ(screen->emptyView()->frame(), below);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_TRUE(screen->emptyView()->isHidden());
  EXPECT_EQ(appfw::TipCenter::shared().defaultSuccessIcon(), "tip_success.png");
  // The views exist before the screen hears CREATE_VIEWS.
  ASSERT_FALSE(screen->signalLog().empty());
  EXPECT_EQ(screen->signalLog().front(), appfw::BoardSignal::CREATE_VIEWS);
}

TEST_F(BaseViewControllerTest, RequestStatesSwitchTheLoadingAndEmptyViewsAndTips) {
  auto screen = std::make_shared<BaseViewController>();
  ui.showInNavigation(screen);
  const auto& tips = appfw::TipCenter::shared();

  auto sending = std::make_shared<SteppedMessage>(screen);
  sending->send();
  // The clock is moved by hand, so the sending state is given a few milliseconds to reach the
  // screen. The later states set through moveTo are checked at once.
  time.advance(std::chrono::milliseconds(10));
  EXPECT_FALSE(screen->loadingView()->isHidden());
  EXPECT_TRUE(screen->emptyView()->isHidden());
  ASSERT_TRUE(tips.isShowingTip());
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Loading);
  EXPECT_EQ(tips.currentTip()->text, "加载中...");

  sending->moveTo(appfw::MessageState::Succeed);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Success);
  EXPECT_EQ(tips.currentTip()->text, "取数完成");

  // A new message for the same screen: its loading view was hidden by the success before and has
  // to come and go again.
  auto failing = std::make_shared<SteppedMessage>(screen);
  failing->send();
  time.advance(std::chrono::milliseconds(10));
  failing->moveTo(appfw::MessageState::Failed);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // Only a failure brings up the empty view here; while sending and after a success the loading
  // view alone changes.
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Failure);
  EXPECT_EQ(tips.currentTip()->text, "网络错误");

  auto cancelled = std::make_shared<SteppedMessage>(screen);
  cancelled->send();
  time.advance(std::chrono::milliseconds(10));
  cancelled->moveTo(appfw::MessageState::Cancelled);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // A cancel takes the loading tip away and puts no success or failure tip in its place.
  EXPECT_FALSE(tips.isShowingTip());
}

TEST_F(BaseViewControllerTest, BackTagPopsAndOtherTagsDoNothing) {
  auto first = std::make_shared<BaseViewController>();
  auto second = std::make_shared<TagRecorder>();
  // E-learning screens draw their own bar in place of the platform's.
  second->setNavigationBarShown(false);
  auto nav = ui.showInNavigation(first);
  nav->pushViewController(second, false);
  ui.settle();
  // The last argument is the tag that a tap hands to defaultMsgCenter: 2 for the right button, 1
  // for the left. Tag 1 is the one the base screen answers by popping.
  second->navigationView()->setRightBtnTitle("完成", "", 2);
  second->navigationView()->setLeftBtnTitle("返回", "", 1);
  ui.settle();

  ASSERT_TRUE(ui.tap(second->navigationView()->m_rightBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), second);
  ASSERT_TRUE(ui.tap(second->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  // Both taps arrived, in the order they were made, so the right button's lack of effect is the
  // base screen's choice and not a missed tap.
  EXPECT_EQ(second->tags, (std::vector<long long>{2, 1}));
  EXPECT_EQ(nav->topViewController(), first);
}

TEST_F(BaseViewControllerTest, ThePlatformBarIsLeftAsTheScreenFoundIt) {
  struct Case {
    bool foundHidden;
    bool shownWhileVisible;
  };
  // The first two cases make the screen change the bar, from hidden to shown and from shown to
  // hidden. In the third the bar is already shown and stays so.
  for (const Case c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
    auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->setNavigationBarHidden(c.foundHidden, false);
    auto second = std::make_shared<BaseViewController>();
    second->setNavigationBarShown(c.shownWhileVisible);
    nav->pushViewController(second, false);
    ui.settle();
    // What the screen found is remembered on appearing, as it cannot be told from the bar once the
    // screen has changed it.
    EXPECT_EQ(second->isPreNavigationHide(), c.foundHidden);
    EXPECT_EQ(nav->isNavigationBarHidden(), !c.shownWhileVisible);

    // Counted after the screen has appeared, so that only changes made on leaving it are measured.
    const auto changes = nav->navigationBarChanges().size();
    // The screen is left by being covered, not popped; the bar must be put back in that case too.
    nav->pushViewController(std::make_shared<plat::ViewController>(), false);
    ui.settle();
    EXPECT_EQ(nav->isNavigationBarHidden(), c.foundHidden) << c.foundHidden << c.shownWhileVisible;
    // Only a changed bar is set back.
    const bool changed = c.foundHidden == c.shownWhileVisible;
    // For a bar found hidden and then shown, true equals true and a change back is expected. For
    // one found shown and left shown, false differs from true and no further change may be
    // recorded.
    EXPECT_EQ(nav->navigationBarChanges().size() > changes, changed);
  }
}

TEST_F(BaseViewControllerTest, AScreenWithItsOwnBarHidesThePlatformsWhileOnTop) {
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  ASSERT_FALSE(nav->isNavigationBarHidden());
  // No setNavigationBarShown here: hiding the platform's bar is what a base screen does unless
  // told otherwise.
  nav->pushViewController(std::make_shared<BaseViewController>(), false);
  ui.settle();
  EXPECT_TRUE(nav->isNavigationBarHidden()) << "two bars would stand one over the other";
  nav->popViewController(false);
  ui.settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

// The clock is written like the screen's own bar's title: light on the blue surface, dark on the
// white one, and the page's own once a header of the page's is laid over the bar.
TEST_F(BaseViewControllerTest, TheClockIsWrittenLikeTheOwnBarsTitle) {
  auto screen = std::make_shared<BaseViewController>();
  auto nav = ui.showInNavigation(screen);
  ui.settle();
  screen->navigationView()->setBackgroundViewStyle(JWBackgroundView::kStyleBlue);
  EXPECT_EQ(screen->preferredStatusBarStyle(), plat::StatusBarStyle::LightContent);
  screen->navigationView()->setBackgroundViewStyle(JWBackgroundView::kStyleWhite);
  EXPECT_EQ(screen->preferredStatusBarStyle(), plat::StatusBarStyle::Default);
  screen->navigationView()->setBackgroundViewStyle(JWBackgroundView::kStyleBlue);
  // The header has the bar's full width and height, so nothing of the blue bar shows and the white
  // header decides the style.
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screen->view()->bounds().width(), 64}});
  header->setBackgroundColor(plat::Color::whiteColor());
  screen->view()->addSubview(header);
  EXPECT_EQ(screen->preferredStatusBarStyle(), plat::StatusBarStyle::Default);
  header->removeFromSuperview();
  // The bar is still blue and the header is gone, so the dark style can now come only from the bar
  // being hidden.
  screen->navigationView()->setHidden(true);
  EXPECT_EQ(screen->preferredStatusBarStyle(), plat::StatusBarStyle::Default);
}

// A screen that hides its own bar and shows the platform's: the platform's bar says which page
// it is, by the title the screen's own bar was given, unless the screen titled it itself.
TEST_F(BaseViewControllerTest, ThePlatformsBarShownInPlaceOfTheScreensOwnTakesItsTitle) {
  class TitledScreen : public BaseViewController {
   public:
    TitledScreen(bool ownBarHidden, std::string ownTitle)
        : ownBarHidden_(ownBarHidden), ownTitle_(std::move(ownTitle)) {
      // One flag drives both bars in opposite ways: the platform's is shown exactly when the
      // screen's own is hidden.
      setNavigationBarShown(ownBarHidden);
    }
    void handleBoardSignal(appfw::BoardSignal signal) override {
      BaseViewController::handleBoardSignal(signal);
      // The bar is filled at this signal because the screen's views are built before it is sent;
      // other signals must not set the titles again.
      if (signal != appfw::BoardSignal::CREATE_VIEWS) return;
      navigationView()->setTitle(std::string("答题卡"), std::nullopt);
      navigationView()->setHidden(ownBarHidden_);
      if (!ownTitle_.empty()) setTitle(ownTitle_);
    }

   private:
    bool ownBarHidden_;
    std::string ownTitle_;
  };
  struct Case {
    const char* what;
    bool ownBarHidden;
    const char* ownTitle;
    const char* shown;
  };
  // The first case borrows the title of the hidden bar, the second keeps the one from setTitle,
  // and the third leaves the platform's title empty because the own bar already shows it.
  for (const Case& c : {Case{"its own bar hidden", true, "", "答题卡"},
                        Case{"a title of its own", true, "培训进度", "培训进度"},
                        Case{"its own bar on show", false, "", ""}}) {
    auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto screen = std::make_shared<TitledScreen>(c.ownBarHidden, c.ownTitle);
    nav->pushViewController(screen, false);
    ui.settle();
    EXPECT_EQ(screen->navigationItem().title(), c.shown) << c.what;
  }
}

TEST_F(BaseViewControllerTest, SwipeBackSwitchReachesBothGestures) {
  auto first = std::make_shared<BaseViewController>();
  auto nav = std::make_shared<MLNavigationController>(first);
  ui.show(nav);
  auto second = std::make_shared<BaseViewController>();
  nav->pushViewController(second, false);
  ui.settle();
  // The switch finds the navigation controller through the screen, so the screen has to be pushed
  // before it is called.
  second->setLeftPanPopCtrlEnabled(true);
  EXPECT_TRUE(nav->canDragBack());
  // The controller's own drag and the platform's edge gesture must agree, or a screen that turns
  // swiping off could still be left by the other one.
  EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());
  second->setLeftPanPopCtrlEnabled(false);
  EXPECT_FALSE(nav->canDragBack());
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
  // Without a navigation controller nothing happens.
  std::make_shared<BaseViewController>()->setLeftPanPopCtrlEnabled(true);
}

TEST_F(BaseViewControllerTest, OrientationIsPortraitOnPhonesAndLandscapeOnTablets) {
  BaseViewController screen;
  EXPECT_FALSE(screen.shouldAutorotate());
  EXPECT_EQ(screen.supportedInterfaceOrientations(), plat::kOrientationPortrait);
  using O = plat::InterfaceOrientation;
  EXPECT_TRUE(BaseViewController::shouldAutorotateToInterfaceOrientation(O::Portrait));
  EXPECT_FALSE(BaseViewController::shouldAutorotateToInterfaceOrientation(O::LandscapeLeft));
  // The facts are read, changed in one field and set back whole, so the other device values stay
  // as they were. The check is static and sees the new idiom without a new screen.
  auto facts = plat::Device::current();
  facts.idiom = plat::DeviceFacts::Idiom::Pad;
  plat::Device::set(facts);
  // On a tablet the answer turns round: portrait is refused and both landscape sides are accepted.
  EXPECT_FALSE(BaseViewController::shouldAutorotateToInterfaceOrientation(O::Portrait));
  EXPECT_TRUE(BaseViewController::shouldAutorotateToInterfaceOrientation(O::LandscapeLeft));
  EXPECT_TRUE(BaseViewController::shouldAutorotateToInterfaceOrientation(O::LandscapeRight));
}

TEST_F(BaseViewControllerTest, PaneScreenHasItsWidthAndOneSwitchForItsStateViews) {
  auto pane = std::make_shared<BaseViewCtrlLeftRight>();
  // The side is chosen before the screen is shown, since showing it builds the bar and content
  // that are measured below.
  pane->setLeftOrRight(2);
  EXPECT_EQ(pane->navImageName(), "nav_top_right");
  ui.showInNavigation(pane);
  EXPECT_EQ(pane->widthContent(), 462);
  EXPECT_EQ(pane->navigationView()->frame().size.width, 462);
  EXPECT_EQ(pane->view()->subviews().front()->frame().size.width, 462);

  struct Case {
    long long state;
    bool loadingShown;
    bool emptyShown;
  };
  // State 1 shows the loading view, 2 the empty view, and 3 and 0 neither. The cases run on one
  // pane, so going from 1 to 2 also proves that the earlier view is hidden again.
  for (const Case c :
       {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}, Case{0, false, false}}) {
    pane->setStateView(c.state);
    EXPECT_EQ(!pane->loadingView()->isHidden(), c.loadingShown) << c.state;
    EXPECT_EQ(!pane->emptyView()->isHidden(), c.emptyShown) << c.state;
  }
  const plat::Rect frame{{5, 100}, {200, 300}};
  // The second form also places the view, so an empty notice can cover just a part of the pane.
  pane->setStateView(2, frame);
  EXPECT_EQ(pane->emptyView()->frame(), frame);

  auto plain = std::make_shared<BaseViewCtrlLeftRight>();
  ui.showInNavigation(plain);
  // Without a call to setLeftOrRight the side is 1, which goes with the left image.
  EXPECT_EQ(plain->leftOrRight(), 1);
  EXPECT_EQ(plain->navImageName(), "nav_top_left");
}

// Starts each test with two screens on the stack and dragging back switched on, the least a drag
// needs to pop anything.
class DragBackTest : public ScreenTest {
 protected:
  void SetUp() override {
    nav = std::make_shared<MLNavigationController>(std::make_shared<plat::ViewController>());
    ui.show(nav);
    top = std::make_shared<plat::ViewController>();
    nav->pushViewController(top, false);
    ui.runAnimations();
    nav->setCanDragBack(true);
  }
  // A finger down at x 100, moved until the pan begins (10 points), then `distance` further.
  void drag(double distance, bool lift = true) {
    // The finger starts at x 100 and the pan begins at 110, and distance counts from there. A
    // failed press ends only this helper, not the test that called it.
    const plat::Point start{100, 300};
    ASSERT_TRUE(ui.press(nav->view(), start)) << ui.lastFailure();
    ui.moveFinger({start.x + 10, start.y});
    ui.moveFinger({start.x + 10 + distance, start.y});
    if (lift) {
      ui.lift();
      ui.runAnimations();
    }
  }
  std::shared_ptr<MLNavigationController> nav;
  std::shared_ptr<plat::ViewController> top;
};

TEST_F(DragBackTest, APushKeepsAPictureOfTheCoveredScreenAndAPopDropsIt) {
  // The push in SetUp made this first picture. The list keeps one picture for each covered screen,
  // so it stays one shorter than the stack.
  EXPECT_EQ(nav->screenShotsList().size(), 1u);
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  EXPECT_EQ(nav->screenShotsList().size(), 2u);
  nav->popViewController(false);
  EXPECT_EQ(nav->screenShotsList().size(), 1u);
  EXPECT_EQ(nav->screenShotsList().back().width(), nav->view()->bounds().size.width);
}

TEST_F(DragBackTest, TheMaskFadesAsTheScreenSlides) {
  // A distance of 0 begins the pan without sliding the screen, and the finger stays down for the
  // moves that follow.
  drag(0, false);
  ASSERT_TRUE(nav->isMoving());
  ASSERT_NE(nav->blackMask(), nullptr);
  EXPECT_DOUBLE_EQ(nav->blackMask()->alpha(), 0.4);
  EXPECT_FALSE(nav->backgroundView()->isHidden());
  // The mask fades in step with the slide: at 160 of 320 points its alpha is 0.4 × (1 − 160/320) =
  // 0.2. A finger 400 points along still leaves the view at 320, where the mask has faded out.
  ui.moveFinger({110 + 160, 300});
  EXPECT_EQ(nav->view()->frame().x(), 160);
  EXPECT_DOUBLE_EQ(nav->blackMask()->alpha(), 0.2);
  ui.moveFinger({110 + 400, 300});
  EXPECT_EQ(nav->view()->frame().x(), 320);
  EXPECT_NEAR(nav->blackMask()->alpha(), 0, 1e-9);
  ui.lift();
  ui.runAnimations();
}

TEST_F(DragBackTest, FiftyPointsSnapBackAndFiftyOnePop) {
  // The finger travels 60 points in all, but the 10 that begin the pan do not count, so this is
  // exactly the limit and still snaps back.
  drag(50);
  EXPECT_EQ(nav->topViewController(), top);
  EXPECT_EQ(nav->view()->frame().x(), 0);
  EXPECT_FALSE(nav->isMoving());
  EXPECT_TRUE(nav->backgroundView()->isHidden());

  // The snap back left both screens in place, so the same stack serves for one point more, which
  // pops.
  drag(51);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  // After the pop the navigation view is back at 0, or the screen below would stand shifted to the
  // side.
  EXPECT_EQ(nav->view()->frame().x(), 0);
  EXPECT_FALSE(nav->isMoving());
}

TEST_F(DragBackTest, NothingMovesWithoutDragBackOnASliderOrWithOneScreen) {
  nav->setCanDragBack(false);
  drag(120);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  nav->setCanDragBack(true);

  // The slider spans x 50 to 300 and y 250 to 350, so the drag's start at 100, 300 lands on it and
  // the finger belongs to the slider.
  auto slider = std::make_shared<plat::Slider>(plat::Rect{{50, 250}, {250, 100}});
  top->view()->addSubview(slider);
  ui.settle();
  drag(120);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(nav->view()->frame().x(), 0);
  slider->removeFromSuperview();

  // With the slider gone and dragging still allowed, the single screen left is the only thing that
  // can stop the next drag.
  nav->popViewController(false);
  ui.runAnimations();
  drag(120);
  EXPECT_EQ(nav->view()->frame().x(), 0);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(BaseViewControllerTest, WindowModeShowsTheScreenInAWindowOfItsOwn) {
  auto screen = std::make_shared<BaseViewController>();
  const plat::Rect frame{{20, 100}, {300, 400}};
  // The frame is that of the navigation controller's view, not of the window, which lies around it
  // as a half-transparent black backdrop.
  screen->showInWindowWithFrame(frame, false);
  ui.settle();
  ASSERT_NE(screen->window(), nullptr);
  EXPECT_TRUE(screen->window()->isKeyWindow());
  EXPECT_EQ(screen->window()->backgroundColor(), std::optional(plat::Color::blackColor().withAlpha(0.5)));
  ASSERT_NE(screen->navitgationCtrl(), nullptr);
  EXPECT_EQ(screen->navitgationCtrl()->topViewController(), screen);
  EXPECT_EQ(screen->navitgationCtrl()->view()->frame(), frame);
  // The screen sits in a navigation controller whose view is laid into a root screen's view, and
  // the window holds that root.
  EXPECT_EQ(screen->navitgationCtrl()->view()->superview(), screen->rootViewController()->view());
  EXPECT_EQ(screen->navitgationCtrl()->navigationBar()->frame().size.height, 100);
  EXPECT_EQ(screen->originalRect(), frame);

  // Without animation the window and navigation controller are given up at once, so the checks
  // need no settling.
  screen->dismissWithAnimated(false);
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_EQ(screen->navitgationCtrl(), nullptr);
}

TEST_F(BaseViewControllerTest, AnimatedWindowModeRisesAndFallsOverAThirdOfASecond) {
  auto screen = std::make_shared<BaseViewController>();
  const plat::Rect frame{{0, 200}, {375, 300}};
  screen->showInWindowWithFrame(frame, true);
  ASSERT_FALSE(plat::AnimationCenter::shared().records().empty());
  EXPECT_DOUBLE_EQ(plat::AnimationCenter::shared().records().back().duration, 0.3);
  ui.runAnimations();
  EXPECT_EQ(screen->navitgationCtrl()->view()->frame(), frame);

  screen->dismissWithAnimated(true);
  // Kept in a variable because the screen lets go of its navigation controller when the slide
  // ends, and the view is checked after that.
  const auto navView = screen->navitgationCtrl()->view();
  // The frame reads as its end value while the slide is still pending: y is 1024 and the size is
  // unchanged.
  EXPECT_EQ(navView->frame(), (plat::Rect{{0, 1024}, {375, 300}}));
  EXPECT_NE(screen->window(), nullptr);  // until the slide is over
  ui.runAnimations();
  EXPECT_EQ(screen->window(), nullptr);
  EXPECT_EQ(navView->superview(), nullptr);

  // A second show makes a new window and navigation controller and keeps the root screen.
  const auto root = screen->rootViewController();
  screen->showInWindowWithFrame(frame, false);
  EXPECT_EQ(screen->rootViewController(), root);
  EXPECT_NE(screen->window(), nullptr);
  // The last show leaves a window open, so the screen is torn down before the test ends.
  screen->teardown();
}

class SheetDelegate : public plat::AlertViewDelegate {
 public:
  // Keeps every index in order, so a second dismissal of the same sheet would show up as a second
  // entry.
  void didDismissWithButtonIndex(plat::AlertView&, long index) override { dismissed.push_back(index); }
  std::vector<long> dismissed;
};

TEST_F(BaseViewControllerTest, TheReleaseNoticeClosesEveryOpenSheetWithButtonOne) {
  auto delegate = std::make_shared<SheetDelegate>();
  auto sheet = BaseActionSheet::create("t", delegate, "取消", "删除", {"a"});
  sheet->showInView(window);
  ASSERT_TRUE(sheet->isVisible());
  // The notice takes effect within the post, so the sheet counts as closed and the delegate has
  // heard of it with no animation run.
  plat::NotificationCenter::defaultCenter()->post(BaseActionSheet::kReleaseNotification);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(delegate->dismissed, (std::vector<long>{1}));
  // It stopped observing.
  plat::NotificationCenter::defaultCenter()->post(BaseActionSheet::kReleaseNotification);
  EXPECT_EQ(delegate->dismissed.size(), 1u);
}

}  // namespace

namespace {

// A screen whose destructor asks for itself, as a player that hands over what was watched offline
// as it goes makes its records with itself as their observer.
class AsksForItselfAsItGoes : public BaseViewController {
 public:
  // The answer goes into the caller's variable because the screen no longer exists when it is
  // read; that variable must outlive the screen.
  explicit AsksForItselfAsItGoes(bool& askedForNone) : askedForNone_(askedForNone) {}
  ~AsksForItselfAsItGoes() override { askedForNone_ = self<AsksForItselfAsItGoes>() == nullptr; }

 private:
  bool& askedForNone_;
};

}  // namespace

// While a destructor runs no shared owner is left, so no shared pointer to the screen can be had.
// self must then give null instead of throwing, as an exception leaving a destructor ends the
// program.
TEST(BaseViewControllerSelf, IsTheScreenWhileHeldAndNoneWhileItIsDestroyed) {
  bool askedForNone = false;
  auto screen = std::make_shared<AsksForItselfAsItGoes>(askedForNone);
  // Asked first while the screen is held, so that a self that gave null at all times would not
  // pass.
  EXPECT_EQ(screen->self<AsksForItselfAsItGoes>(), screen);
  screen.reset();
  EXPECT_TRUE(askedForNone);
}
