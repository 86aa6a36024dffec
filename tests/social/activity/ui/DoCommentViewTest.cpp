/*
 * Exercises the comment input overlay through real typing, presses and taps on a test window.
 * Every test starts with the overlay open and its text field focused. Submitted texts are
 * collected in a list, and being closed means being removed from the window, so each test checks
 * what was handed over and whether the overlay is still attached.
 */
#include <chrono>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/Window.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/DoCommentView.h"

namespace {

class DoCommentViewTest : public ActivityScreenTest {
 protected:
  void SetUp() override {
    ActivityScreenTest::SetUp();
    view = DoCommentView::initWithFrame(window->frame());
    // Stands in for the owner of the view. It only records the text, so whatever else happens to
    // the overlay is the view's own doing.
    view->submitBlock = [this](const std::string& text) { sent.push_back(text); };
    window->addSubview(view);
    view->showKeyboard();
    ui.settle();
  }
  bool shown() const { return view->superview() != nullptr; }
  // The counter's colour over its first unit.
  std::optional<plat::Color> countColour() const {
    // Returns nothing when there is no styled text, so a missing colour fails the comparison
    // instead of crashing the test.
    const auto& text = view->charCountLbl()->attributedText();
    if (!text || text->runs().empty()) return std::nullopt;
    return text->runs().front().attributes.foregroundColor;
  }

  std::shared_ptr<DoCommentView> view;
  std::vector<std::string> sent;
};

TEST_F(DoCommentViewTest, UpTo140UnitsAreSentAndMoreAreRefusedWithATip) {
  // Exactly 140 is the last length allowed. The counter is orange there and turns red at 141,
  // where a press hands nothing over and leaves the overlay open.
  ASSERT_TRUE(ui.type(view->textView(), std::string(140, 'a')));
  EXPECT_EQ(view->charCountLbl()->text(), "140/140");
  EXPECT_EQ(countColour(), plat::Color::rgb255(255, 165, 0));
  ASSERT_TRUE(ui.type(view->textView(), "b"));
  EXPECT_EQ(view->charCountLbl()->text(), "141/140");
  EXPECT_EQ(countColour(), plat::Color::rgb255(255, 0, 0));
  ASSERT_TRUE(ui.press(view->submitButton()));  // acts on touch-down
  ui.lift();
  ui.settle();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(shown());
  EXPECT_NE(ui.describe().find(text("commentview_content_too_long")), std::string::npos);

  time.advance(std::chrono::seconds(2));  // the tip goes
  ui.runAnimations();
  // Replaces the 141 units, so the next press is back at the limit.
  view->textView()->setText(std::string(140, 'c'));
  ASSERT_TRUE(ui.press(view->submitButton())) << ui.lastFailure();
  ui.lift();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string(140, 'c'));
  EXPECT_FALSE(shown());
  EXPECT_EQ(view->textView()->text(), std::string(140, 'c'));  // the owner clears it
}

TEST_F(DoCommentViewTest, AnEmptyTextIsStillHandedOverAndCloses) {
  ASSERT_TRUE(ui.press(view->submitButton()));
  ui.lift();
  // One call with an empty text, not zero calls: the view leaves it to its owner to judge empty
  // comments.
  EXPECT_EQ(sent, std::vector<std::string>{""});
  EXPECT_FALSE(shown());
}

TEST_F(DoCommentViewTest, TapsOnTheHeaderThePanelAndTheBackdrop) {
  ASSERT_TRUE(view->textView()->isFirstResponder());
  // The header only takes the focus away, the panel does nothing that closes, and the backdrop
  // removes the overlay.
  ASSERT_TRUE(ui.tap(view->headerControl())) << ui.lastFailure();
  EXPECT_FALSE(view->textView()->isFirstResponder());
  EXPECT_TRUE(shown());
  ASSERT_TRUE(ui.tap(view->charCountLbl()->superview()));
  EXPECT_TRUE(shown());
  // The middle of the overlay is backdrop, below the panel.
  ASSERT_GT(view->bounds().midY(), view->containerView()->frame().maxY());
  ASSERT_TRUE(ui.tap(view));
  EXPECT_FALSE(shown());
}

TEST_F(DoCommentViewTest, ClearingRestoresThePlaceholderAndTheCount) {
  ASSERT_TRUE(ui.type(view->textView(), "hello"));
  EXPECT_TRUE(view->textView()->PlaceholderLabel()->isHidden());
  EXPECT_EQ(view->charCountLbl()->text(), "5/140");
  view->clearInputText();
  EXPECT_EQ(view->textView()->text(), "");
  EXPECT_FALSE(view->textView()->PlaceholderLabel()->isHidden());
  EXPECT_EQ(view->textView()->PlaceholderLabel()->text(), text("commentview_text_placeholder"));
  EXPECT_EQ(view->charCountLbl()->text(), "0/140");
  // An empty placeholder hides its label even though the field is empty.
  view->textView()->setPlaceholder("");
  EXPECT_TRUE(view->textView()->PlaceholderLabel()->isHidden());
}

TEST_F(DoCommentViewTest, ThePanelIsShorterOnSmallScreens) {
  EXPECT_DOUBLE_EQ(view->containerView()->frame().height(), 230);
  auto facts = plat::Device::current();
  facts.screenHeight = 480;
  plat::Device::set(facts);
  // Measured on a view made after the device changed; the one from SetUp was built for the taller
  // screen.
  EXPECT_DOUBLE_EQ(DoCommentView::initWithFrame(window->frame())->containerView()->frame().height(), 180);
}

}  // namespace
