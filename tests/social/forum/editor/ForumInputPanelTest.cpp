// The forum input panel following main panels and the keyboard in a host view.
#include "EditorFixture.h"
#include "social/forum/editor/ForumInputPanel.h"

namespace {

// Rests a panel with a 44-point bar at the bottom of a host view as tall as the screen, so the
// tests can read the panel's top edge after each change. Each move is also reported to the
// recording host as a signed offset, negative when the panel goes up and positive when it comes
// down.
class ForumInputPanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    hostView = std::make_shared<plat::View>(plat::Rect{0, 0, kWidth, screenHeight()});
    window->addSubview(hostView);
    bar = ForumInputToolPanel::create({0, 0, kWidth, 44});
    panel = ForumInputPanel::create({0, screenHeight() - 44, kWidth, 0}, bar);
    hostView->addSubview(panel);
    // The host is given to the panel only. The first test reads it back from the bar, so the panel
    // has to pass it on.
    panel->setDelegate(host);
    panel->addObserverForUIKeyboard();
  }
  double top() const { return panel->frame().y(); }
  static std::shared_ptr<QYVInputMainPanel> mainPanel() {
    return std::make_shared<QYVInputMainPanel>(plat::Rect{0, 0, kWidth, 216});
  }
  // The slide is run to its end because a main panel that is being closed stays attached until
  // then.
  void open(const std::shared_ptr<QYVInputMainPanel>& main) {
    panel->changeMainPanel(main);
    ui->runAnimations();
  }

  std::shared_ptr<plat::View> hostView;
  std::shared_ptr<ForumInputToolPanel> bar;
  std::shared_ptr<ForumInputPanel> panel;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(ForumInputPanelTest, AMainPanelOpensSwapsInPlaceAndClosesBackToRest) {
  EXPECT_EQ(top(), 556);
  EXPECT_EQ(panel->frame().height(), 44 + 216);
  EXPECT_EQ(bar->delegate(), host);

  const auto smiley = mainPanel();
  open(smiley);
  // 556 less the 216 points of the main panel. The 44 points of the bar are already part of the
  // resting place.
  EXPECT_EQ(top(), 340);
  EXPECT_EQ(host->moves, std::vector<double>{-216});
  EXPECT_EQ(smiley->frame().y(), 44);

  const auto more = mainPanel();
  open(more);
  EXPECT_EQ(host->moves, std::vector<double>{-216});  // swapped: no movement, no report
  EXPECT_EQ(smiley->superviewPtr(), nullptr);
  EXPECT_EQ(panel->mainPanel(), more);

  panel->changeMainPanel(nullptr);
  EXPECT_EQ(panel->mainPanel(), more);  // still there until the slide ends
  ui->runAnimations();
  EXPECT_EQ(top(), 556);
  EXPECT_EQ(host->moves, (std::vector<double>{-216, 216}));
  EXPECT_EQ(panel->mainPanel(), nullptr);
  EXPECT_EQ(more->superviewPtr(), nullptr);
}

TEST_F(ForumInputPanelTest, AKeyboardTakesTheMainPanelsPlaceAndGoingDownLeavesTheMainPanelUp) {
  const auto smiley = mainPanel();
  open(smiley);
  host->moves.clear();
  // The keyboard's top goes from 600 to 384, so it covers the same 216 points as the main panel it
  // replaces.
  keyboard(600, 384);
  ui->runAnimations();
  EXPECT_EQ(panel->mainPanel(), nullptr);
  EXPECT_EQ(smiley->superviewPtr(), nullptr);
  EXPECT_EQ(top(), 340);
  // The keyboard's arrival is reported even when the panel doesn't move, here as 0. Swapping one
  // main panel for another reports nothing.
  EXPECT_EQ(host->moves, std::vector<double>{0});

  // A main panel opened before the keyboard leaves keeps the panel where it is.
  open(mainPanel());
  host->moves.clear();
  keyboard(384, 600);
  ui->runAnimations();
  EXPECT_EQ(top(), 340);
  EXPECT_TRUE(host->moves.empty());
  EXPECT_NE(panel->mainPanel(), nullptr);
}

TEST_F(ForumInputPanelTest, TheBarRidesOnTheKeyboardAndComesBackWithIt) {
  keyboard(600, 384);
  ui->runAnimations();
  EXPECT_EQ(top(), 340);
  keyboard(384, 600);
  ui->runAnimations();
  EXPECT_EQ(top(), 556);
  EXPECT_EQ(host->moves, (std::vector<double>{-216, 216}));
}

TEST_F(ForumInputPanelTest, InHiddenBarModeTheBarLeavesWithTheKeyboardAndRisesFromItsRestingPlace) {
  panel->setNeedHideToolPanel(true);
  panel->hideMainPanel();
  ui->runAnimations();
  EXPECT_EQ(top(), 600);
  host->moves.clear();

  keyboard(600, 384);
  ui->runAnimations();
  EXPECT_EQ(top(), 340);  // from 556, the visible resting place, up by the keyboard
  keyboard(384, 600);
  ui->runAnimations();
  EXPECT_EQ(top(), 600);  // down by the keyboard and its own height: out of sight
  // The reports hold the keyboard's 216 points, although the top moved 260 each way (600 to 340
  // and back). The missing 44 are the hidden bar's own height.
  EXPECT_EQ(host->moves, (std::vector<double>{-216, 216}));
}

TEST_F(ForumInputPanelTest, ANewBarKeepsTheHost) {
  const auto replacement = ForumInputToolPanel::create({0, 0, kWidth, 44});
  // The new bar needs both links set, to the host and to the panel, and the old bar has to leave
  // the view tree.
  panel->setToolPanel(replacement);
  EXPECT_EQ(replacement->delegate(), host);
  EXPECT_EQ(replacement->inputToolPanelDelegate(), panel);
  EXPECT_EQ(bar->superviewPtr(), nullptr);
}

class TallHostInputPanelTest : public ForumInputPanelTest {
 protected:
  // SetUp runs after construction, so this override is already in force when the host view and the
  // panel are sized.
  double screenHeight() const override { return 603; }
};

// A bar resting at 559 in a 603-point host rises with a 216-point keyboard to 343.
TEST_F(TallHostInputPanelTest, TheBarRisesWithTheKeyboardWhateverItsNewTop) {
  EXPECT_EQ(top(), 559);
  keyboard(603, 387);
  ui->runAnimations();
  EXPECT_EQ(top(), 343);
  EXPECT_EQ(host->moves, std::vector<double>{-216});
}

}  // namespace
