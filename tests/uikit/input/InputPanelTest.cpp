/*
 * Follows the container that holds the input bar as panels, the keyboard and voice mode take turns
 * in the space below the bar. Taps on the bar's buttons ask the container to change panels, and
 * keyboard notices reach it through its observer; both end in a new top for the container and a
 * distance reported to the host. Positions are checked after the animations have run. A distance
 * of 0 is still a report, which differs from an empty list of moves.
 */
#include <gtest/gtest.h>

#include "InputHost.h"
#include "InputScreenTest.h"
#include "platform/ui/Keyboard.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/input/QYVInputPanel.h"

namespace {

using Bar = QYVInputCustomToolPanel;
// Also the distance from the container's resting top to the foot of the host's view.
constexpr double kBarHeight = 49;

class InputPanelTest : public InputScreenTest {
 protected:
  // Builds the page in the order a screen would: container into the view, then its host, then the
  // keyboard observer. The final settle() lets layout finish before a test reads frames.
  InputPanelTest() {
    const double w = window->bounds().width();
    bar = Bar::initWithFrame({{0, 0}, {w, kBarHeight}}, {"a.png"}, {"Photo"});
    container = QYVInputPanel::initWithFrame({{0, superH() - kBarHeight}, {w, 0}}, bar);
    hostView()->addSubview(container);
    container->setDelegate(host);
    container->addObserverForUIKeyboard();
    ui.settle();
  }
  // Not const, because hostView() creates the view on its first call.
  double superH() { return hostView()->bounds().height(); }
  double top() const { return container->frame().y(); }
  std::shared_ptr<plat::TextView> input() const {
    return bar->textViewNode()->textView()->internalTextView();
  }
  // A failed ASSERT leaves this helper but not the test that called it, so later checks still run
  // and may fail as well.
  void tapAndSettle(const plat::ViewPtr& view) {
    ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
    ui.runAnimations();
  }
  plat::ViewPtr smileyPanel() const { return bar->smileyNode()->mainPanel; }
  plat::ViewPtr morePanel() const { return bar->moreFunctionNode()->mainPanel; }

  std::shared_ptr<InputHost> host = std::make_shared<InputHost>();
  std::shared_ptr<Bar> bar;
  std::shared_ptr<QYVInputPanel> container;
};

// The container is 49 + 216 = 265 points high even at rest. Its lower 216 points hang below the
// view, ready for a panel, so showing one means moving the container up and not resizing it.
TEST_F(InputPanelTest, AtRestOnlyTheBarIsInTheHostsView) {
  EXPECT_EQ(container->frame().height(), kBarHeight + 216);
  EXPECT_EQ(top(), superH() - kBarHeight);
  EXPECT_EQ(bar->delegate(), host);
}

TEST_F(InputPanelTest, APanelSlidesUpBelowTheBarAndAKeyboardTakesItsPlace) {
  tapAndSettle(bar->smileyNode()->smileyButton);
  EXPECT_EQ(container->mainPanel(), smileyPanel());
  EXPECT_EQ(top(), superH() - kBarHeight - 216);
  // Measured inside the container, so the panel starts right under the bar.
  EXPECT_EQ(smileyPanel()->frame().y(), kBarHeight);
  EXPECT_EQ(host->moves, std::vector<double>{-216});
  EXPECT_EQ(host->events.back(), "smiley panel");

  // A keyboard as high as the panel: the panel goes, the container stays, the host hears 0.
  host->moves.clear();
  tapAndSettle(input());
  EXPECT_EQ(container->mainPanel(), nullptr);
  EXPECT_EQ(smileyPanel()->superviewPtr(), nullptr);
  EXPECT_EQ(top(), superH() - kBarHeight - 216);
  EXPECT_EQ(host->moves, std::vector<double>{0});
}

// The panel has already raised the container by 216, so a keyboard of 253 adds 253 - 216 = 37 and
// the host hears -37.
TEST_F(InputPanelTest, AHigherKeyboardRaisesTheContainerByTheDifference) {
  plat::Keyboard::shared().setHeight(253);
  tapAndSettle(bar->moreFunctionNode()->moreFunctionButton);
  host->moves.clear();
  tapAndSettle(input());
  EXPECT_EQ(host->moves, std::vector<double>{-37});
  EXPECT_EQ(top(), superH() - kBarHeight - 253);
}

// The single 0 comes from the panel taking over the keyboard's place. The keyboard's own departure
// must add no second report, and must not drop the container to the foot of the view.
TEST_F(InputPanelTest, TheKeyboardGoingDownWhileAPanelShowsMovesNothing) {
  tapAndSettle(input());
  EXPECT_EQ(top(), superH() - kBarHeight - 216);
  host->moves.clear();
  tapAndSettle(bar->smileyNode()->smileyButton);  // the keyboard leaves after the panel came
  EXPECT_FALSE(bar->isTextViewEditing());
  EXPECT_EQ(container->mainPanel(), smileyPanel());
  EXPECT_EQ(top(), superH() - kBarHeight - 216);
  EXPECT_EQ(host->moves, std::vector<double>{0});
}

TEST_F(InputPanelTest, SwitchingPanelsDoesNotMove) {
  tapAndSettle(bar->smileyNode()->smileyButton);
  host->moves.clear();
  host->events.clear();
  tapAndSettle(bar->moreFunctionNode()->moreFunctionButton);
  EXPECT_EQ(container->mainPanel(), morePanel());
  EXPECT_EQ(smileyPanel()->superviewPtr(), nullptr);
  EXPECT_TRUE(host->moves.empty());
  // A move would also write "move" to this list, so the single entry confirms again that nothing
  // moved.
  EXPECT_EQ(host->events, std::vector<std::string>{"more panel"});
}

// The container checks the kind of panel it is handed. A smiley panel given as the more panel, or
// a null one, closes the area; closing it when it is already closed leaves the top unchanged.
TEST_F(InputPanelTest, APanelOfTheWrongKindHidesThePanelArea) {
  tapAndSettle(bar->smileyNode()->smileyButton);
  container->changetoMorePanel(smileyPanel());
  ui.runAnimations();
  EXPECT_EQ(container->mainPanel(), nullptr);
  EXPECT_EQ(top(), superH() - kBarHeight);
  container->changetoSmileyPanel(nullptr);
  ui.runAnimations();
  EXPECT_EQ(top(), superH() - kBarHeight);
}

TEST_F(InputPanelTest, VoiceModeHidesThePanelArea) {
  tapAndSettle(bar->moreFunctionNode()->moreFunctionButton);
  host->events.clear();
  tapAndSettle(bar->audioNode()->audioButton);
  EXPECT_EQ(top(), superH() - kBarHeight);
  EXPECT_EQ(container->mainPanel(), nullptr);
  // The slide down writes "move" first, so the voice call is the last one the host hears.
  EXPECT_EQ(host->events.back(), "voice");
}

// With the flag set, the resting top is the full height of the view, which puts the bar out of
// sight. The keyboard then lifts the container by 49 + 216 = 265 points, bar included.
TEST_F(InputPanelTest, WithNeedHideToolPanelTheBarLeavesWhenNothingShows) {
  container->setNeedHideToolPanel(true);
  container->hideMainPanel();
  ui.runAnimations();
  EXPECT_EQ(top(), superH());
  // The keyboard coming from outside the screen brings the bar back with it.
  host->moves.clear();
  // Focus is given by code, since the text view is off the screen and cannot be tapped.
  bar->becomeFirstResponder();
  ui.runAnimations();
  EXPECT_EQ(top(), superH() - kBarHeight - 216);
  // Leaving the screen it takes the bar along.
  bar->textViewNode()->textView()->resignFirstResponder();
  ui.runAnimations();
  EXPECT_EQ(top(), superH());
}

// Editing starts as usual without the observer; what is missing is the container's move and its
// report to the host.
TEST_F(InputPanelTest, OnlyAnObservingContainerFollowsTheKeyboard) {
  container->removeObserverForUIKeyboard();
  tapAndSettle(input());
  EXPECT_TRUE(bar->isTextViewEditing());
  EXPECT_EQ(top(), superH() - kBarHeight);
  EXPECT_TRUE(host->moves.empty());
}

// The container remembers its host and hands it to the new bar, along with itself as the bar's
// panel delegate. The old bar leaves the view tree.
TEST_F(InputPanelTest, ASecondBarTakesOverTheHost) {
  auto second = Bar::initWithFrame({{0, 0}, {window->bounds().width(), kBarHeight}}, {}, {});
  container->setToolPanel(second);
  EXPECT_EQ(bar->superviewPtr(), nullptr);
  EXPECT_EQ(second->superviewPtr(), container.get());
  EXPECT_EQ(second->delegate(), host);
  EXPECT_EQ(second->inputToolPanelDelegate(), container);
}

// Hiding ends editing and puts the top at the screen's height. Showing returns to the resting
// place and not to the raised one, as the keyboard has gone by then. Both places are worked out
// from the main screen, not from the host's view.
TEST_F(InputPanelTest, AnimateHideHidesAndShowsTheWholeContainer) {
  tapAndSettle(input());
  container->animateHide(true);
  ui.runAnimations();
  EXPECT_TRUE(container->isHidden());
  EXPECT_FALSE(bar->isTextViewEditing());
  EXPECT_EQ(top(), plat::Screen::main().bounds().height());
  container->animateHide(true);  // already hidden: nothing
  container->animateHide(false);
  ui.runAnimations();
  EXPECT_FALSE(container->isHidden());
  EXPECT_EQ(top(), plat::Screen::main().bounds().height() - kBarHeight);
}

}  // namespace
