/*
 * Builds the alert card inside a test window and checks its frames, its buttons and how it goes
 * away. Most tests get their card from showAlert(), which lays it out with a shared recorder as
 * delegate, and then tap or press it through the UI driver. The pictures come from a sandboxed
 * copy of the resource bundle, so a test can add or remove one before it builds a card. Expected
 * heights are computed from the card's own text measurement, not from fixed font sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "elearning/questions/engine/AnswerAlertView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/app/Application.h"
#include "platform/ui/Screen.h"
#include "support/ui/UIDriver.h"

namespace {

// Keeps the clicked indices in order and counts the closes separately, so a test can tell a button
// press from a dismissal.
class Recorder : public AnswerAlertViewDelegate {
 public:
  void answerAlertView(AnswerAlertView& alert, long long index) override {
    clicks.push_back(index);
    hiddenWhenTold = alert.alpha() == 0;
  }
  void answerAlertViewCloseBtnPress(AnswerAlertView&) override { ++closes; }
  std::vector<long long> clicks;
  int closes = 0;
  bool hiddenWhenTold = false;
};

class AnswerAlertViewTest : public ScreenTest {
 protected:
  void SetUp() override { resources.copyFrom(shipped, "elearning2Bundle.bundle"); }

  // The recorder is shared by all alerts of one test, so its clicks and closes add up from one
  // card to the next. Settling before the return gives the caller finished frames.
  std::shared_ptr<AnswerAlertView> showAlert(std::optional<std::string> title,
                                             std::vector<std::string> others,
                                             const std::string& message = "short") {
    auto alert = std::make_shared<AnswerAlertView>(title, std::nullopt, message, recorder, "cancel", others);
    window->addSubview(alert);
    ui.settle();
    return alert;
  }

  // Members are initialised in the order they are declared: the shipped path is read before the
  // test resources are built, and those need the sandbox. Keep this order.
  std::string shipped = plat::Bundle::main().resourcePath();
  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AnswerAlertViewTest, CardGrowsWithTitleButtonsAndMessage) {
  // Without a card picture the card is at least 250 high; the message area takes what is left.
  auto plain = showAlert(std::nullopt, {});
  EXPECT_FALSE(plain->titleView());
  EXPECT_EQ(plain->bgView()->frame().size, (plat::Size{290, 250}));
  const double t = AnswerAlertView::measureMessage("short");
  // 56 goes to the button row and 20 more is taken off, which leaves 174 of the 250. The label
  // starts at half of what the text does not fill.
  const double messageArea = 250 - 56 - 20;
  EXPECT_EQ(plain->infoLab()->frame(), (plat::Rect{{16, (messageArea - t) / 2}, {246, messageArea}}));
  ASSERT_EQ(plain->buttons().size(), 1u);
  EXPECT_EQ(plain->buttons()[0]->frame(), (plat::Rect{{16, 230 - 16 - 44}, {246, 44}}));

  auto pairOfButtons = showAlert("title", {"ok"});
  ASSERT_EQ(pairOfButtons->buttons().size(), 2u);
  // Two buttons share the width of one: 16 + 115 + 16 = 147 is where the second starts, and 147 +
  // 115 = 262 is the right edge of a single button, 16 + 246.
  EXPECT_EQ(pairOfButtons->buttons()[0]->frame().size, (plat::Size{115, 44}));
  EXPECT_EQ(pairOfButtons->buttons()[1]->frame().x(), 147);
  EXPECT_EQ(pairOfButtons->titleLab()->frame(), (plat::Rect{{21, 0}, {245, 60}}));

  // Four further titles: three buttons stack above the cancel button, the fourth is dropped.
  const std::string longMessage(400, 'x');
  auto stacked = showAlert("title", {"a", "b", "c", "d"}, "<b>" + longMessage + "</b>");
  // Title 60, cancel row 56, three more rows of 49 (44 high with a gap of 5) make 147, then the
  // text and the fixed margins. The text is measured without its tags.
  const double height = 60 + (56 + 147) + AnswerAlertView::measureMessage(longMessage) + 30 + 20;
  EXPECT_EQ(stacked->bgView()->frame().size.height, std::max(250.0, height));
  ASSERT_EQ(stacked->buttons().size(), 4u);
  // The cancel button is index 0 at the bottom and each later button sits 49 higher. The tags
  // follow the same numbering, and the delegate is told that index.
  const double row = stacked->contentView()->bounds().size.height - 16 - 44;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(stacked->buttons()[i]->frame(), (plat::Rect{{16, row - 49.0 * i}, {246, 44}})) << i;
    EXPECT_EQ(stacked->buttons()[i]->tag(), static_cast<long>(i));
  }
  EXPECT_EQ(stacked->infoLab()->text(), longMessage);
}

TEST_F(AnswerAlertViewTest, TheCardPictureSetsTheLeastHeight) {
  resources.writeImage("elearning2Bundle.bundle/alter_bg.png", 40, 300);
  auto alert = showAlert(std::nullopt, {});
  EXPECT_EQ(alert->bgView()->frame().size.height, 300);
  EXPECT_EQ(alert->bgView()->center(),
            (plat::Point{alert->bounds().size.width / 2, alert->bounds().size.height / 2}));
}

TEST_F(AnswerAlertViewTest, ButtonsTellTheDelegateAndRemoveTheCard) {
  auto alert = showAlert("title", {"ok"});
  ASSERT_TRUE(ui.tap(alert->buttons()[1])) << ui.lastFailure();
  EXPECT_EQ(recorder->clicks, std::vector<long long>{1});
  EXPECT_FALSE(alert->superview());
  EXPECT_FALSE(alert->delegate());

  auto cancelled = showAlert("title", {"ok"});
  ASSERT_TRUE(ui.tap(cancelled->buttons()[0])) << ui.lastFailure();
  // The 1 is from the first card; cancel adds its own index, 0.
  EXPECT_EQ(recorder->clicks, (std::vector<long long>{1, 0}));
  EXPECT_FALSE(cancelled->superview());

  auto closed = showAlert("title", {});
  closed->closeBtnPress();
  EXPECT_EQ(recorder->closes, 1);
  EXPECT_FALSE(closed->superview());
}

TEST_F(AnswerAlertViewTest, TheCloseButtonNeedsItsPicture) {
  resources.removeImage("elearning2Bundle.bundle/pratice_alter_close.png");
  EXPECT_FALSE(showAlert("title", {})->closeButton());
  resources.writeImage("elearning2Bundle.bundle/pratice_alter_close.png", 20, 20);
  auto alert = showAlert("title", {});
  ASSERT_TRUE(alert->closeButton());
  // The button is 60 by 60 although the picture is 20 by 20, so the touch area does not shrink
  // with the image.
  EXPECT_EQ(alert->closeButton()->frame(), (plat::Rect{{246, 0}, {60, 60}}));
  ASSERT_TRUE(ui.tap(alert->closeButton())) << ui.lastFailure();
  EXPECT_EQ(recorder->closes, 1);
  EXPECT_TRUE(recorder->clicks.empty());
}

TEST_F(AnswerAlertViewTest, TouchesOutsideTheCardHideItOnlyWhenAllowed) {
  auto alert = showAlert(std::nullopt, {});
  // With no further titles the card counts as cancel-only, and then a touch outside is ignored.
  // The point (2, 2) lies in the overlay's corner, clear of the centred card.
  EXPECT_TRUE(alert->isOnlyBtnCancel());
  ASSERT_TRUE(ui.press(alert, plat::Point{2, 2}));
  ui.lift();
  ui.runAnimations();
  EXPECT_FALSE(alert->isHidden());

  alert->setIsOnlyBtnCancel(false);
  ASSERT_TRUE(ui.press(alert, plat::Point{2, 2}));
  ui.lift();
  ui.runAnimations();
  EXPECT_TRUE(alert->isHidden());
  // Unlike a button press, this hides the card but leaves it in the window, and the delegate hears
  // of no click.
  EXPECT_TRUE(alert->superview());
  EXPECT_TRUE(recorder->clicks.empty());
}

TEST_F(AnswerAlertViewTest, TheProgressStyleAddsItsSection) {
  auto alert = std::make_shared<AnswerAlertView>(plat::Rect{});
  // The frame constructor builds nothing; the parts exist only once loadUI() has run.
  EXPECT_FALSE(alert->bgView());
  alert->loadUI("title", std::nullopt, "downloading", "cancel", {}, AnswerAlertView::kStyleProgress);
  EXPECT_TRUE(alert->isOnlyBtnCancel());
  ASSERT_TRUE(alert->progressSlider());
  const double messageArea = alert->infoLab()->frame().size.height;
  EXPECT_EQ(alert->progressSlider()->frame(), (plat::Rect{{16, 60 + messageArea}, {246, 10}}));
  EXPECT_EQ(alert->statusLabel()->text(), "加载中...");
  EXPECT_EQ(alert->sizeLabel()->text(), "0.00K/0K");
  // The size label takes the right half of the 246 wide column: 16 + 123 = 139, and it ends at
  // 262. It starts 18 below the top of the slider.
  EXPECT_EQ(alert->sizeLabel()->frame(), (plat::Rect{{139, 60 + messageArea + 18}, {123, 16}}));
}

TEST_F(AnswerAlertViewTest, ALandscapeStatusBarSwapsTheOverlay) {
  const plat::Size screen = plat::Screen::main().bounds().size;
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::LandscapeLeft);
  EXPECT_TRUE(AnswerAlertView::deviceOrientationIsLandscape());
  auto alert = std::make_shared<AnswerAlertView>("t", std::nullopt, "m", recorder, "cancel",
                                                 std::vector<std::string>{});
  // Width and height trade places compared with the screen size read before the orientation
  // changed.
  EXPECT_EQ(alert->frame().size, (plat::Size{screen.height, screen.width}));
  alert->setMessageText("<i>x</i>");
  // A new message is stripped of its tags and the label is resized to the text plus 30, so the
  // earlier height does not linger.
  EXPECT_EQ(alert->infoLab()->frame().size.height, AnswerAlertView::measureMessage("x") + 30);
}

}  // namespace
