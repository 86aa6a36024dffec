/*
 * Drives view controllers through navigation, tab bar, presentation and child transitions, and
 * checks what they are told and what ends up on the stack and in the bars. The life-cycle tests
 * let every Recorder of a test append to one shared log, so a single list shows the order of
 * callbacks across controllers. They show a root, clear the log of that first showing, act, then
 * compare the whole log. Animated steps end only when the test moves the clock or runs the
 * animations, which lets it look at the state halfway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIHooks.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

using Log = std::vector<std::string>;

// Writes its appearance callbacks to a log it shares with the other recorders of the test. The
// name is also the title, so tests can recognise a controller by title in stacks, bars and
// delegates.
class Recorder : public ViewController {
 public:
  Recorder(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {
    // The parameter has been moved from by now, so the title has to come from the member.
    setTitle(name_);
  }
  void viewDidLoad() override { add("load"); }
  void viewWillAppear(bool) override { add("willAppear"); }
  void viewDidAppear(bool) override { add("didAppear"); }
  void viewWillDisappear(bool) override {
    // Tells a controller that leaves its container from one that is only covered or dismissed: in
    // the table below B logs the leaving form when popped, and the plain form when dismissed.
    add(isMovingFromParentViewController() ? "willDisappear(leaving)" : "willDisappear");
  }
  void viewDidDisappear(bool) override { add("didDisappear"); }

 private:
  void add(const std::string& what) { log_->push_back(name_ + " " + what); }
  std::string name_;
  std::shared_ptr<Log> log_;
};

// The members are public because the lambdas in the transition table reach the log through a plain
// ControllerTest&, which protected access would refuse even inside a derived test. The log is held
// by shared pointer, so a recorder that lives longer than the fixture's own reference can still
// write to it.
class ControllerTest : public ScreenTest {
 public:
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
};

// One row of the life-cycle table. A run that needs a step of preparation clears the log itself
// before the step it is about, so callbacks lists that last step alone.
struct Transition {
  const char* name;
  bool animated;
  std::function<void(ControllerTest&, NavigationController&, Recorder& a, Recorder& b, bool animated)> run;
  Log callbacks;  // after A is shown and the log cleared
};

TEST_F(ControllerTest, LifeCycleOrderOfEveryTransition) {
  const Transition transitions[] = {
      {"push",
       false,
       [](ControllerTest&, NavigationController& nav, Recorder&, Recorder& b, bool an) {
         // The lambda is handed plain references, and shared(&b) supplies the pointer that the
         // push takes.
         nav.pushViewController(shared(&b), an);
       },
       {"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}},
      {"push animated",
       true,
       [](ControllerTest&, NavigationController& nav, Recorder&, Recorder& b, bool an) {
         nav.pushViewController(shared(&b), an);
       },
       {"B load", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}},
      {"pop",
       false,
       [](ControllerTest& t, NavigationController& nav, Recorder&, Recorder& b, bool an) {
         // B must be on the stack before it can be popped. The push is not animated, so its five
         // callbacks are all in the log when it is cleared.
         nav.pushViewController(shared(&b), false);
         t.log->clear();
         nav.popViewController(an);
       },
       {"B willDisappear(leaving)", "A willAppear", "B didDisappear", "A didAppear"}},
      {"present",
       false,
       [](ControllerTest&, NavigationController& nav, Recorder&, Recorder& b, bool an) {
         // The two did-callbacks come in the other order than in a push: the presented B has
         // appeared before A is told that it disappeared.
         nav.presentViewController(shared(&b), an);
       },
       {"B load", "A willDisappear", "B willAppear", "B didAppear", "A didDisappear"}},
      {"dismiss animated",
       true,
       [](ControllerTest& t, NavigationController& nav, Recorder&, Recorder& b, bool an) {
         nav.presentViewController(shared(&b), false);
         t.log->clear();
         b.dismissViewController(an);
       },
       {"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}},
  };
  for (const auto& tr : transitions) {
    log->clear();
    // Each row needs new controllers: the push and present rows expect "B load", which a
    // controller whose view was loaded in an earlier row would not log again.
    auto a = make("A");
    auto b = make("B");
    auto nav = ui.showInNavigation(a);
    // Drops what A logged while it was being shown.
    log->clear();
    tr.run(*this, *nav, *a, *b, tr.animated);
    if (tr.animated) {
      // The did-callbacks wait for the transition's time on the clock.
      EXPECT_EQ(log->size(), tr.callbacks.size() - 2) << tr.name;
      // Each animated row ends with two did-callbacks. For the animated push three of five entries
      // are there at once, still three after 349 ms, and all five after one more: the transition
      // takes 350 ms.
      time.advance(std::chrono::milliseconds(349));
      EXPECT_EQ(log->size(), tr.callbacks.size() - 2) << tr.name;
      time.advance(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(*log, tr.callbacks) << tr.name << "\n" << ui.describe();
    // Empties the window for the next row. Whatever the old controllers log on the way out is
    // dropped by the clear at the head of the loop.
    window->setRootViewController(nullptr);
  }
}

TEST_F(ControllerTest, PresentationCompletesAndRefusesASecondPresentation) {
  auto a = ui.show(make("A"));
  int completions = 0;
  // Animated, so its completion is still outstanding when the second presentation is asked for.
  a->presentViewController(make("B"), true, [&] { ++completions; });
  a->presentViewController(make("C"), false, [&] { completions += 10; });  // finishes B's first
  EXPECT_EQ(a->presentedViewController()->title(), "B");
  ui.runAnimations();
  // 1 and not 11: B's completion ran once, and the refused presentation of C never ran the one
  // that adds 10.
  EXPECT_EQ(completions, 1);
  // Not animated, so the completion has run by the time the call returns.
  a->dismissViewController(false, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a->presentedViewController(), nullptr);
}

// Notes the question before answering it, so a refused tab stands in asked but not in selected.
class RefusingDelegate : public TabBarControllerDelegate {
 public:
  bool shouldSelectViewController(TabBarController&, ViewController& c) override {
    asked.push_back(c.title());
    return c.title() != "Locked";
  }
  void didSelectViewController(TabBarController&, ViewController& c) override {
    selected.push_back(c.title());
  }
  std::vector<std::string> asked, selected;
};

TEST_F(ControllerTest, TabBarDelegateCanRefuseATap) {
  auto tabs = std::make_shared<TabBarController>();
  auto home = make("Home");
  auto locked = make("Locked");
  auto me = make("Me");
  tabs->setViewControllers({home, locked, me});
  auto delegate = std::make_shared<RefusingDelegate>();
  tabs->setDelegate(delegate);
  ui.show(tabs);
  log->clear();

  // The tap itself succeeds, since it reaches the button. The refusal shows only in the index that
  // stays at 0.
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(1))) << ui.lastFailure();
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(2)));
  EXPECT_EQ(tabs->selectedIndex(), 2u);
  EXPECT_EQ(delegate->asked, (std::vector<std::string>{"Locked", "Me"}));
  EXPECT_EQ(delegate->selected, (std::vector<std::string>{"Me"}));
  // The refused tap leaves no trace here. Me loads only now, on its first selection, not when the
  // tabs were set.
  EXPECT_EQ(*log,
            (Log{"Me load", "Home willDisappear", "Me willAppear", "Home didDisappear", "Me didAppear"}));
  // The delegate would refuse this tab, but it is consulted for taps only, so the selection goes
  // through and asked keeps its two entries.
  tabs->setSelectedIndex(1);  // in code: not asked
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(delegate->asked.size(), 2u);
}

TEST_F(ControllerTest, TabBarTakesAWhollyNewSetOfControllers) {
  auto tabs = std::make_shared<TabBarController>();
  // The test keeps no pointer of its own to these two, so nothing here holds them alive once the
  // second set replaces them.
  tabs->setViewControllers({make("A"), make("B")});
  ui.show(tabs);
  // The old controllers (and their tab items) go away while the bar is rebuilt.
  tabs->setViewControllers({make("C"), make("D"), make("E")});
  // Index 2 exists only in the new set, as the old one ended at 1. The bar has to follow both the
  // new items and the new index.
  tabs->setSelectedIndex(2);
  ASSERT_EQ(tabs->tabBar()->items().size(), 3u);
  EXPECT_EQ(tabs->tabBar()->buttonAt(2)->titleLabel()->text(), "E");
  EXPECT_EQ(tabs->tabBar()->selectedIndex(), 2);
}

TEST_F(ControllerTest, BottomBarHidesForPushedControllersThatAskAndPushHooksCanRefuse) {
  auto tabs = std::make_shared<TabBarController>();
  auto nav = std::make_shared<NavigationController>(make("Home"));
  tabs->setViewControllers({nav});
  ui.show(tabs);
  auto detail = make("Detail");
  // The wish belongs to the pushed controller and is set before the push. Popping it brings the
  // bar back without a further call.
  detail->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(detail, false);
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  nav->popViewController(false);
  EXPECT_FALSE(tabs->tabBar()->isHidden());

  std::vector<std::string> pushed;
  // A hook that returns false stops the push. It notes the title first, so a blocked controller is
  // listed as well.
  UIHooks::shared().addPushHook([&](NavigationController&, ViewController& c, bool) {
    pushed.push_back(c.title());
    return c.title() != "Blocked";
  });
  nav->pushViewController(make("Blocked"), false);
  nav->pushViewController(detail, false);
  nav->pushViewController(detail, false);  // already in the stack: refused
  // Detail stands here once although it was pushed twice: a controller already in the stack is
  // turned away before the hook is asked.
  EXPECT_EQ(pushed, (std::vector<std::string>{"Blocked", "Detail"}));
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(ControllerTest, BackButtonAndEdgeGesturePop) {
  auto nav = ui.showInNavigation(make("Home"));
  nav->pushViewController(make("Detail"), false);
  auto back = nav->navigationBar()->backButton();
  ASSERT_NE(back, nullptr);
  // The title comes from the page below, the one the button leads back to.
  EXPECT_EQ(back->currentTitle(), "Home");
  // Without a back indicator of the application's the button shows the system's chevron in its
  // tint, before the title; one the application sets later replaces it.
  const auto chevron = back->currentImage();
  ASSERT_FALSE(chevron.isEmpty());
  const auto tint = back->tintColor();
  // The tint's channels run from 0 to 1 and the pixel's are bytes, hence the scaling by 255 and
  // the rounding. Index 2 is blue and index 3 the opacity.
  EXPECT_EQ(chevron.pixelAt(5, 20)[2], static_cast<std::uint8_t>(std::lround(tint.blue() * 255)));
  EXPECT_GT(chevron.pixelAt(5, 20)[3], 200);  // on the stroke near the point
  EXPECT_EQ(chevron.pixelAt(24, 21)[3], 0);   // beside it
  // Two by two pixels of four bytes each make the 16 bytes. The name is what the check below
  // recognises the image by.
  const plat::Image own = plat::Image::fromPixels(2, 2, plat::Data(16, 0x80)).withName("own-back");
  plat::Appearance::navigationBar().backIndicatorImage = own;
  // The bar already exists and has been laid out, so it must be marked and laid out again to pick
  // up the new appearance.
  nav->navigationBar()->setNeedsLayout();
  nav->navigationBar()->layoutIfNeeded();
  EXPECT_EQ(back->currentImage().name(), "own-back");
  // The appearance is shared by all navigation bars, so the image is taken out again before it can
  // reach other tests.
  plat::Appearance::navigationBar().backIndicatorImage = plat::Image();
  ASSERT_TRUE(ui.tap(back));
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  nav->pushViewController(make("Detail"), false);
  ui.edgePan({100, 0}, 40);  // less than half the width, slowly: stays
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  ui.edgePan({250, 0});
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  ui.edgePan({250, 0});  // the root is never popped
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A page the person leaves slides away for a while; what it asks meanwhile (a page to open when an
// answer comes, a sheet, a presentation) lands nowhere, however it left the stack, and the page
// gone back to stays on top with its bar. Pushed again it works as before.
TEST_F(ControllerTest, APageTakenOffTheStackAsksNothingMoreWhileItSlidesAway) {
  auto home = make("Home");
  auto nav = ui.showInNavigation(home);
  struct Way {
    const char* name;
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only the lambda, not
    // the test; the check for a pending animation then stops the test if the page did not start to
    // leave.
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"the bar's back button",
       [&] { ASSERT_TRUE(ui.tap(nav->navigationBar()->backButton())) << ui.lastFailure(); }},
      {"back to the root", [&] { nav->popToRootViewController(true); }},
      {"a new stack", [&] { nav->setViewControllers({home}, true); }},
  };
  // One page for all the ways, so each round after the first also shows that a page which left can
  // be pushed again.
  auto detail = make("Detail");
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    nav->pushViewController(detail, false);
    ASSERT_EQ(detail->navigationController(), nav);
    // The answer that opens the next page comes while the page slides away.
    std::weak_ptr<ViewController> asker = detail;
    // The test holds detail, so the lock succeeds. What must stop the push is that the page no
    // longer has a navigation controller when the block runs.
    plat::DispatchQueue::main()->async([asker] {
      if (const auto page = asker.lock())
        if (const auto navigation = page->navigationController())
          navigation->pushViewController(std::make_shared<ViewController>(), true);
    });
    way.leave();
    // Guards the checks that follow: if the slide were over already, they would say nothing about
    // a page that is still on its way out.
    ASSERT_GT(AnimationCenter::shared().pendingCount(), 0u) << "the page is not sliding away";
    // Gives the queued block its turn before runAnimations below ends the slide.
    RunLoop::runUntilIdle();
    EXPECT_EQ(detail->navigationController(), nullptr);
    detail->presentViewController(std::make_shared<ViewController>(), false);
    EXPECT_EQ(detail->presentedViewController(), nullptr);
    std::make_shared<ActionSheet>("", "Cancel", "", std::vector<std::string>{"Camera"})
        ->showInView(detail->view());
    EXPECT_TRUE(window->shownAlerts().empty());
    ui.runAnimations();
    // An untitled page is listed by its class name, so a page pushed by mistake is named in the
    // failure message instead of appearing as an empty string.
    std::vector<std::string> titles;
    for (const auto& page : nav->viewControllers())
      titles.push_back(page->title().empty() ? page->className() : page->title());
    ASSERT_EQ(titles, std::vector<std::string>{"Home"});
    EXPECT_EQ(nav->navigationBar()->topItem()->title(), "Home");
  }
  nav->pushViewController(detail, false);
  EXPECT_EQ(detail->navigationController(), nav);
  // The counterpart to the refusal in the loop: the same kind of sheet on the same page is shown
  // once the page is back on the stack.
  auto sheet = std::make_shared<ActionSheet>("", "Cancel", "", std::vector<std::string>{"Camera"});
  sheet->showInView(detail->view());
  EXPECT_EQ(window->shownAlerts().size(), 1u);
  sheet->dismissWithClickedButtonIndex(0, false);
}

TEST_F(ControllerTest, TheBarRemembersHowItWasHiddenAndShownInABoundedLog) {
  auto nav = ui.showInNavigation(make("Home"));
  nav->setNavigationBarHidden(true, true);
  nav->setNavigationBarHidden(false, false);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // Each entry holds the hidden flag, then the animated one, in the order of the calls.
  EXPECT_EQ(nav->navigationBarChanges(),
            (std::vector<NavigationController::BarChange>{{true, true}, {false, false}}));
  // One more than the log holds: the oldest goes.
  for (std::size_t i = 0; i + 1 < NavigationController::kBarChangeLog; ++i)
    nav->setNavigationBarHidden(true, false);
  // The two entries above and the loop's kBarChangeLog - 1 make one too many, so {true, true}
  // falls out and {false, false} becomes the oldest. Hiding a bar that is already hidden counts as
  // an entry too.
  EXPECT_EQ(nav->navigationBarChanges().size(), NavigationController::kBarChangeLog);
  EXPECT_EQ(nav->navigationBarChanges().front(), (NavigationController::BarChange{false, false}));
}

TEST_F(ControllerTest, ATitleViewWiderThanTheRoomIsKeptBetweenTheBarItems) {
  auto home = make("Home");
  auto nav = ui.showInNavigation(home);
  const double width = nav->navigationBar()->bounds().width();
  auto button = std::make_shared<Button>(Rect{{0, 0}, {60, 44}});
  home->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(button));
  // One point narrower than the whole bar, so it cannot stand beside the 60-point button without
  // being cut down.
  auto field = std::make_shared<View>(Rect{{0, 0}, {width - 1, 44}});
  home->navigationItem().setTitleView(field);
  ui.settle();
  nav->navigationBar()->layoutIfNeeded();
  EXPECT_LE(field->frame().maxX(), button->frame().minX());
  // Shrinking the field to nothing would also satisfy the check above, so some width must be left.
  EXPECT_GT(field->frame().width(), 0);
  EXPECT_TRUE(ui.tap(button)) << ui.lastFailure();

  // One that fits stays centred.
  auto small = std::make_shared<View>(Rect{{0, 0}, {100, 30}});
  home->navigationItem().setTitleView(small);
  nav->navigationBar()->layoutIfNeeded();
  // Centred on the whole bar, not on the room the button leaves.
  EXPECT_DOUBLE_EQ(small->frame().midX(), nav->navigationBar()->bounds().midX());
  EXPECT_DOUBLE_EQ(small->frame().width(), 100);
}

TEST_F(ControllerTest, AlertsAreReadAndPressedThroughTheDriver) {
  auto a = ui.show(make("A"));
  std::string pressed;
  auto alert = std::make_shared<AlertController>("Sign out?", "You will need to sign in again.");
  // Both actions note their title, so pressing the wrong one would show as "Cancel" instead of
  // leaving the string empty.
  alert->addAction({"Cancel", AlertAction::Style::Cancel, [&](const AlertAction& x) { pressed = x.title; }});
  alert->addAction({"OK", AlertAction::Style::Default, [&](const AlertAction& x) { pressed = x.title; }});
  log->clear();
  a->presentViewController(alert, false);
  EXPECT_TRUE(log->empty());  // an alert does not hide what presents it
  auto shown = ui.currentAlert();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->title, "Sign out?");
  EXPECT_EQ(shown->buttons, (std::vector<std::string>{"Cancel", "OK"}));
  ASSERT_TRUE(ui.pressAlertButton("OK"));
  EXPECT_EQ(pressed, "OK");
  // Pressing a button also takes the alert down; the test never dismisses it.
  EXPECT_EQ(a->presentedViewController(), nullptr);

  // -1 is no button's index, so a handler that never ran cannot be mistaken for a press on button
  // 0. Cancel is 0 here and Retry 1.
  long clicked = -1;
  auto old = std::make_shared<AlertView>("Title", "Message", "Cancel", std::vector<std::string>{"Retry"});
  old->setHandler([&](AlertView&, long index) { clicked = index; });
  old->show();
  ASSERT_EQ(window->shownAlerts().size(), 1u);
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(window->shownAlerts().empty());
  // With no alert left the driver has nothing to press and says so.
  EXPECT_FALSE(ui.pressAlertButton(0));
}

TEST_F(ControllerTest, AChildTransitionSwapsTheViewsAndTellsBothChildren) {
  auto parent = make("P");
  auto a = make("A");
  auto b = make("B");
  parent->addChildViewController(a);
  parent->addChildViewController(b);
  // Only A's view is put in. B is a child whose view has not been asked for yet, which is why "B
  // load" turns up in the middle of the transition.
  parent->view()->addSubview(a->view());
  ui.show(parent);
  log->clear();
  bool finished = false;
  // With zero for the duration the swap and its completion are over before the call returns, so no
  // clock has to be moved.
  parent->transitionFromViewController(a, b, 0, 0, nullptr, [&](bool done) { finished = done; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(b->view()->superview(), parent->view());
  EXPECT_EQ(a->view()->superview(), nullptr);
  EXPECT_EQ(*log, (Log{"A willDisappear", "B load", "B willAppear", "A didDisappear", "B didAppear"}));
  // Not both children of this one: nothing happens.
  auto stranger = make("S");
  log->clear();
  // Reset because the first transition left it true. It stays false both when the handler is not
  // called and when it is called with false.
  finished = false;
  parent->transitionFromViewController(b, stranger, 0, 0, nullptr, [&](bool done) { finished = done; });
  EXPECT_FALSE(finished);
  EXPECT_EQ(b->view()->superview(), parent->view());
  EXPECT_TRUE(log->empty());
}

}  // namespace

// A page filled by a list, as most pages are: the swipe from the left edge still goes back, and a
// drag up or down that starts at the edge still scrolls the list.
TEST_F(ControllerTest, TheEdgeSwipeGoesBackOverAListAndADragAlongTheEdgeScrollsIt) {
  auto nav = ui.showInNavigation(make("Home"));
  auto detail = make("Detail");
  nav->pushViewController(detail, false);
  auto list = std::make_shared<ScrollView>(detail->view()->bounds());
  // As wide as the page, so there is nothing to scroll sideways, and 2000 points high, so there is
  // plenty to scroll down.
  list->setContentSize({detail->view()->bounds().width(), 2000});
  detail->view()->addSubview(list);
  ui.settle();
  ui.edgePan({0, -200});
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  // Asks only that more than half of the 200 points reached the list, not for an exact offset.
  EXPECT_GT(list->contentOffset().y, 100);
  ui.edgePan({262, 0});
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "the swipe from the edge did not go back";
}
