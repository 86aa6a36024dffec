// The subjective answer editor presented over a stand-in exam screen: typing, the question
// panel, the checks of a submitted answer and every way the editor closes.

#include <gtest/gtest.h>

#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ui/UIDriver.h"

namespace {

// Stands in for the exam behind the editor. Each committed text is appended in call order, so a
// second commit or an empty one shows up as an extra element.
class RecordingExam : public SubjectiveQuestionAnswerCtrlDelegate {
 public:
  void commitAnswerWithanswerText(const std::string& text) override { answers.push_back(text); }
  std::vector<std::string> answers;
};

std::string repeated(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += unit;
  return text;
}

// Holds one exam screen and one editor at a time. The closing notices are counted from before the
// first editor exists, and the count runs on through each open() of a test, so later expectations
// are totals and not per editor.
class SubjectiveEditorTest : public ScreenTest {
 protected:
  SubjectiveEditorTest() {
    plat::NotificationCenter::defaultCenter()->addObserver(
        SubjectiveQuestionAnswerCtrl::kClosedNotification,
        [this](const plat::Notification&) { ++closedNotices; });
  }
  // Replaces both the exam and the editor, so a test may call it again for a fresh start. Texts
  // and delegate are set before presenting, and the animation is run out so that the caller finds
  // the editor at rest.
  void open(const std::string& answer, const std::string& question = "<p>Name two gases.</p>") {
    exam = ui.show(std::make_shared<plat::ViewController>());
    editor = std::make_shared<SubjectiveQuestionAnswerCtrl>();
    editor->setAnswerText(answer);
    editor->setAnswerSubText(question);
    editor->setDelegate(owner);
    exam->presentViewController(editor, true);
    ui.runAnimations();
  }
  std::shared_ptr<plat::Button> submit() const { return editor->submitButton(); }
  bool submitLooksEnabled() const {
    return submit()->isEnabled() && submit()->currentTitleColor() == plat::Color::white(1, 1);
  }
  // Only taps: the clock does not move here, and a test advances it itself to see the editor
  // close. A failed ASSERT leaves this helper alone, not the test that called it.
  void submitAndWait() { ASSERT_TRUE(ui.tap(submit())) << ui.lastFailure(); }

  std::shared_ptr<RecordingExam> owner = std::make_shared<RecordingExam>();
  std::shared_ptr<plat::ViewController> exam;
  std::shared_ptr<SubjectiveQuestionAnswerCtrl> editor;
  int closedNotices = 0;
};

TEST_F(SubjectiveEditorTest, TypingSwitchesThePlaceholderAndTheSubmitButton) {
  open("");
  EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "填写答案");
  EXPECT_EQ(editor->navigationView()->m_leftBtn()->currentTitle(), "取消");
  EXPECT_EQ(submit()->currentTitle(), "提交");
  // The content view starts 64 points down and gives up the same 64 in height, so its lower edge
  // still meets that of the editor's view.
  EXPECT_EQ(
      editor->contentView()->frame(),
      (plat::Rect{{0, 64}, {editor->view()->frame().size.width, editor->view()->frame().size.height - 64}}));
  EXPECT_EQ(window->firstResponder(), editor->textViewComment());
  EXPECT_FALSE(editor->lableTishi()->isHidden());
  EXPECT_FALSE(submit()->isEnabled());
  EXPECT_EQ(submit()->currentTitleColor(), JWBackgroundView::disabledTitleColor());
  EXPECT_TRUE(editor->animateView()->isHidden());
  EXPECT_FALSE(editor->animating());

  ASSERT_TRUE(ui.type(editor->textViewComment(), "O"));
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  EXPECT_TRUE(submitLooksEnabled());
  // Deleting the only character makes the text empty again, and both switches must go back: they
  // follow the current text, not the fact that something was typed.
  editor->textViewComment()->deleteBackward();
  EXPECT_FALSE(editor->lableTishi()->isHidden());
  EXPECT_FALSE(submit()->isEnabled());

  // A stored answer shows for editing, ready to submit.
  open("Oxygen");
  EXPECT_EQ(editor->textViewComment()->text(), "Oxygen");
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  EXPECT_TRUE(submitLooksEnabled());
}

TEST_F(SubjectiveEditorTest, TheQuestionIsCleanedAndItsPanelExpandsUpToALimit) {
  open("", "<p>Name two gases.</p><script>window.ran = 1;</script>");
  const auto web = editor->answerSubWebview();
  // Had the script run, window.ran would hold a number and typeof would say "number".
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof window.ran"), "undefined");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.style.background"), "#f8f8f8");
  EXPECT_FALSE(editor->shouldStartLoadWithRequest(*web, plat::URLRequest("http://example.com/"),
                                                  plat::WebViewNavigationType::LinkClicked));
  const double width = editor->contentView()->frame().size.width;
  EXPECT_EQ(editor->answerSubView()->frame().size.height, 44);
  // Collapsed, the page leaves room for the button on its right. In a content view 320 points wide
  // it would be 320 - 8 - 65 = 247 wide and end at x = 254.
  EXPECT_EQ(web->frame(), (plat::Rect{{7, 7}, {width - 8 - 65, 28}}));
  EXPECT_FALSE(web->isUserInteractionEnabled());
  // The page sets no margin and has a browser's: its first line starts 8 points down.
  const auto& page = web->scrollView()->subviews().front()->subviews();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.front()->frame().origin.y, 8);
  // The expand button's title stands at its left and its chevron after it, not over it.
  const auto& showAll = editor->btnShowAll();
  // Layout is forced first because the title and image frames compared below are read straight
  // from the button.
  showAll->layoutIfNeeded();
  ASSERT_FALSE(showAll->currentImage().isEmpty());
  EXPECT_LE(showAll->titleLabel()->frame().maxX(), showAll->imageView()->frame().minX());
  // The title's frame is relative to the button, so the button's own left edge is added before
  // comparing it with the page's right edge.
  EXPECT_GE(showAll->frame().minX() + showAll->titleLabel()->frame().minX(), web->frame().maxX());

  // One line of 15-point text inside the body's margins: the panel fits it.
  ASSERT_TRUE(ui.tap(editor->btnShowAll())) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(editor->btnShowAll()->currentTitle(), "收起");
  // The page needs 8 + 18 + 8 = 34 points and the panel 25 more, 59 in all. The answer box and its
  // placeholder move down with it, keeping their gaps of 15 and 25.
  EXPECT_EQ(editor->answerSubView()->frame().size.height, 8 + 18 + 8 + 13 + 12);
  EXPECT_EQ(web->frame().size, (plat::Size{298, 8 + 18 + 8}));
  EXPECT_EQ(editor->textViewComment()->frame().origin.y, 59 + 15);
  EXPECT_EQ(editor->lableTishi()->frame().origin.y, 59 + 25);
  EXPECT_TRUE(web->isUserInteractionEnabled());

  // A question taller than 125 points: the panel stops at 150 and the page scrolls.
  open("", "<p>" + repeated("气", 200) + "</p>");
  // At about 15 points a character, a 298-point line holds fewer than 20 of them, so 200
  // characters need more than ten lines of 18 points, well past 125.
  ASSERT_TRUE(ui.tap(editor->btnShowAll())) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(editor->answerSubView()->frame().size.height, 150);
  EXPECT_EQ(editor->answerSubWebview()->frame().size, (plat::Size{298, 125}));
  // The button follows the panel's lower edge: its top is at 129, 21 points above the 150-point
  // bottom.
  EXPECT_EQ(editor->btnShowAll()->frame().origin.y, 150 - 8 - 13);
  ASSERT_TRUE(ui.tap(editor->btnShowAll())) << ui.lastFailure();
  EXPECT_EQ(editor->answerSubView()->frame().size.height, 44);
  EXPECT_EQ(editor->textViewComment()->frame().origin.y, 44 + 15);
}

TEST_F(SubjectiveEditorTest, AValidAnswerGoesToTheExamAndTheEditorClosesSoonAfter) {
  // Exactly 500 characters is the longest answer accepted; the next test uses 501. The limit
  // counts characters, since these take three bytes each in UTF-8.
  open(repeated("好", 500));
  submitAndWait();
  EXPECT_EQ(owner->answers, (std::vector<std::string>{repeated("好", 500)}));
  EXPECT_TRUE(submit()->isHidden());
  EXPECT_FALSE(editor->animateView()->isHidden());
  EXPECT_EQ(exam->presentedViewController(), editor);
  // The answer has already reached the exam, but the editor stays up until 800 ms after the tap:
  // nothing is closed at 790, and the last 10 bring the notice.
  time.advance(std::chrono::milliseconds(790));
  EXPECT_EQ(closedNotices, 0);
  EXPECT_GT(editor->angle(), 0);  // the spinner turns while the answer goes
  time.advance(std::chrono::milliseconds(10));
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(closedNotices, 1);
  EXPECT_FALSE(editor->animating());
}

TEST_F(SubjectiveEditorTest, TooLongOrInvalidAnswersAreRefusedAndKeptForEditing) {
  open(repeated("好", 501));
  submitAndWait();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "答案超出字数限制");
  EXPECT_EQ(alert->message, "答案不能超过500字");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  ui.runAnimations();
  EXPECT_FALSE(submit()->isHidden());
  // An answer that is too long leaves the button enabled, unlike the invalid ones below, which
  // disable it until the text changes.
  EXPECT_TRUE(submit()->isEnabled());

  // The expected wording is taken from the validator itself, so a changed prompt does not break
  // the comparison.
  const std::string prompt = *InputValidatorFactory::validatorForType(0)->validPrompt();
  for (const std::string answer : {"1/2", "a<b", "   "}) {
    open(answer);
    submitAndWait();
    alert = ui.currentAlert();
    ASSERT_TRUE(alert) << answer;
    EXPECT_EQ(alert->title, "输入内容不合法");
    EXPECT_EQ(alert->message, prompt);
    ASSERT_TRUE(ui.pressAlertButton(0));
    ui.runAnimations();
    EXPECT_FALSE(submit()->isHidden());
    EXPECT_TRUE(editor->animateView()->isHidden());
    EXPECT_FALSE(submit()->isEnabled()) << answer;
    // One typed character enables the button again even though "1/2x" still holds the slash: the
    // content is judged on submitting, not while typing.
    ASSERT_TRUE(ui.type(editor->textViewComment(), "x"));
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_EQ(editor->textViewComment()->text(), answer + "x");
  }
  EXPECT_TRUE(owner->answers.empty());
  EXPECT_EQ(closedNotices, 0);
}

TEST_F(SubjectiveEditorTest, CancelAndTimeOutCloseOnceWithoutAnAnswer) {
  open("draft");
  ASSERT_TRUE(ui.tap(editor->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(closedNotices, 1);

  open("draft");
  plat::NotificationCenter::defaultCenter()->post(SubjectiveQuestionAnswerCtrl::kDismissNotification);
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(closedNotices, 2);
  EXPECT_TRUE(owner->answers.empty());

  // The time runs out while a submitted answer waits to close the editor: one notice.
  open("final");
  submitAndWait();
  // Posted before the 800 ms of the submitted answer are over, so two reasons to close overlap.
  // The total may go only from 2 to 3; a close by each would make it 4.
  plat::NotificationCenter::defaultCenter()->post(SubjectiveQuestionAnswerCtrl::kDismissNotification);
  time.advance(std::chrono::milliseconds(800));
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(closedNotices, 3);
  EXPECT_EQ(owner->answers, (std::vector<std::string>{"final"}));
}

}  // namespace
