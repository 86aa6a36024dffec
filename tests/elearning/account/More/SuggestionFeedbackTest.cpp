// The feedback form: the submit button and counter follow the trimmed suggestion, the contact is
// checked, the record is built from the texts as typed, and the sender's answer ends the form.

#include "elearning/account/More/SuggestionFeedback.h"

#include <gtest/gtest.h>

#include "appframework/TipCenter.h"
#include "elearning/account/More/ElearningMoreStartup.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {

// The counter is red while the suggestion cannot be sent, be it empty or too long, and blue while
// it can.
const plat::Color kRed = plat::Color::rgb255(0xD6, 0x26, 0x26);
const plat::Color kBlue = plat::Color::rgb255(0x00, 0x7A, 0xFF);

class SuggestionFeedbackTest : public ElearningScreenTest {
 protected:
  SuggestionFeedbackTest() {
    // As the app starts the module: the service's answer class is known by name.
    elearningMoreStartup();
    // The button title has to be in the text table before a form is built, since the form shows it
    // from the start.
    writeTexts(R"("ls_just_submit" = "Submit";)");
  }

  std::shared_ptr<SuggestionFeedback> open(const std::string& contact = "") {
    form = std::make_shared<SuggestionFeedback>();
    form->setNavigationBarShown(false);
    form->setConnectEmail(contact);
    // The sender only notes the record and the form. No answer comes by itself, so each test
    // decides when a submission ends by calling postFinishedWithError().
    form->setFeedbackSender([this](const plat::Value& record, std::weak_ptr<SuggestionFeedback> f) {
      sent.push_back(record);
      pending = std::move(f);
    });
    showPushed(form);
    return form;
  }
  const std::shared_ptr<plat::Button>& submitButton() const { return form->navigationView()->m_rightBtn(); }
  // True only if all three signs agree: touches accepted, button enabled, white title. False means
  // that at least one is missing, not that all are.
  bool submitEnabled() const {
    return submitButton()->isUserInteractionEnabled() && submitButton()->isEnabled() &&
           submitButton()->titleColorForState(plat::kStateNormal) == plat::Color::whiteColor();
  }
  // The form refreshes its counter, button and placeholder in textViewDidChange(), so the helper
  // calls it by hand after setting the text.
  void setComment(const std::string& text) const {
    form->textViewComment()->setText(text);
    form->textViewDidChange(*form->textViewComment());
  }
  void setContact(const std::string& text) const {
    form->connectWayTextView()->setText(text);
    form->textViewDidChange(*form->connectWayTextView());
  }
  // Title and message are joined by a bar. An alert without a message therefore ends in "|", and
  // an empty string means that no alert is up.
  std::string alertTitle() const {
    const auto alert = ui.currentAlert();
    return alert ? alert->title + "|" + alert->message : "";
  }

  std::shared_ptr<SuggestionFeedback> form;
  std::vector<plat::Value> sent;
  std::weak_ptr<SuggestionFeedback> pending;
};

TEST_F(SuggestionFeedbackTest, TheFormOpensWithTheKeyboardAndTheSubmitButtonOff) {
  open();
  const double width = plat::Screen::main().bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  EXPECT_EQ(form->navigationView()->m_titleLabel()->text(), "建议反馈");
  EXPECT_EQ(form->navigationView()->m_leftBtn()->tag(), 1);
  EXPECT_EQ(submitButton()->tag(), 2);
  EXPECT_EQ(submitButton()->titleForState(plat::kStateNormal), "Submit");
  EXPECT_FALSE(submitEnabled());
  EXPECT_EQ(submitButton()->titleColorForState(plat::kStateNormal), JWBackgroundView::disabledTitleColor());
  // The content starts 64 points down, below the navigation bar, and its height is reduced by the
  // same 64 so that it ends at the bottom of the screen.
  EXPECT_EQ(form->contentView()->frame().origin.y, 64);
  EXPECT_EQ(form->contentView()->frame().size, (plat::Size{width, height - 64}));
  EXPECT_TRUE(form->textViewComment()->isFirstResponder());
  EXPECT_FALSE(form->lableTishi()->isHidden());
  EXPECT_FALSE(form->lableTishi1()->isHidden());
  EXPECT_EQ(form->labelCount()->text(), "0");
  EXPECT_EQ(form->labelAllowed()->text(), "/200");
  EXPECT_EQ(form->connectWayTextView()->frame(), (plat::Rect{{15, 6}, {width - 15, 32}}));
}

TEST_F(SuggestionFeedbackTest, TheCountAndButtonFollowTheTrimmedSuggestion) {
  open();
  struct Case {
    std::string text;
    std::string count;
    bool enabled;
  };
  // Characters are counted, not bytes: "好的" takes six bytes in UTF-8 and counts as 2. The limit
  // applies after trimming, so 200 letters with three blanks around them still pass as 200, while
  // 201 letters are refused.
  const std::vector<Case> cases = {
      {" \n\t \n", "0", false},
      {"  好的 \n", "2", true},
      {std::string(200, 'a'), "200", true},
      {std::string(201, 'a'), "201", false},
      {" " + std::string(200, 'b') + " \n", "200", true},
      {"", "0", false},
  };
  for (const auto& c : cases) {
    setComment(c.text);
    EXPECT_EQ(form->labelCount()->text(), c.count) << c.text;
    EXPECT_EQ(submitEnabled(), c.enabled) << c.text;
    EXPECT_EQ(form->labelCount()->textColor(), c.enabled ? kBlue : kRed) << c.text;
    // The placeholder goes by the raw text, unlike the counter. The first case counts as 0 yet
    // hides it, because the field does contain blanks.
    EXPECT_EQ(form->lableTishi()->isHidden(), !c.text.empty()) << c.text;
  }
}

TEST_F(SuggestionFeedbackTest, TypingUpdatesThePlaceholders) {
  open();
  ASSERT_TRUE(ui.type(form->textViewComment(), "x"));
  EXPECT_TRUE(form->lableTishi()->isHidden());
  EXPECT_TRUE(submitEnabled());
  ASSERT_TRUE(ui.type(form->connectWayTextView(), "1"));
  EXPECT_TRUE(form->lableTishi1()->isHidden());
}

TEST_F(SuggestionFeedbackTest, TheContactIsCheckedBeforeAnythingIsSent) {
  open();
  struct Case {
    std::string contact;
    bool accepted;
  };
  // The contact is optional, and if given the whole text has to match: a valid address with "x "
  // in front is refused, and so is a phone number with spaces. The last part of a mail domain may
  // not be as long as five letters.
  const std::vector<Case> cases = {
      {"", true},
      {"13800138000", true},
      {"a.b+c@example.org", true},
      {"abc", false},
      {"me@example.abcde", false},
      {"138 0013 8000", false},
      {"x me@example.org", false},
  };
  for (const auto& c : cases) {
    sent.clear();
    setComment("建议 ");
    setContact(c.contact);
    // 2 is the submit button's tag, so the form is entered the way a press on that button would
    // enter it.
    form->defaultMsgCenter(2);
    if (c.accepted) {
      ASSERT_EQ(sent.size(), 1u) << c.contact;
      EXPECT_EQ(alertTitle(), "") << c.contact;
      // Until an answer arrives the form counts as submitting and would send nothing for the next
      // case. An error is used because a success would empty the form and leave the screen.
      form->postFinishedWithError(plat::Error("test", 1));
      ui.pressAlertButton("OK");
    } else {
      EXPECT_TRUE(sent.empty()) << c.contact;
      // The wording speaks of a mail address even when the rejected text looks like a phone
      // number.
      EXPECT_EQ(alertTitle(), "提示|邮箱格式错误") << c.contact;
      ui.pressAlertButton("OK");
    }
  }
}

TEST_F(SuggestionFeedbackTest, TheRecordCarriesTheTextAsTypedAndTheContactOnlyWhenGiven) {
  open();
  setComment("more colours ");
  form->submit();
  ASSERT_EQ(sent.size(), 1u);
  // The trailing blank is still there: trimming serves the counter and the check for empty text,
  // not the record. With no contact typed, the "contact" key is absent and not empty.
  EXPECT_EQ(sent[0], plat::Value::dictionary({{"content", plat::Value("more colours ")}}));
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->kind, appfw::TipKind::Loading);
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "正在提交……");
  // Ends the first submission so that the second is allowed. The suggestion stays in the form and
  // is sent again below.
  form->postFinishedWithError(plat::Error("test", 1));
  ui.pressAlertButton("OK");

  setContact("me@example.org");
  form->submit();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], plat::Value::dictionary(
                         {{"content", plat::Value("more colours ")},
                          {"contact", plat::Value::dictionary({{"plain", plat::Value("me@example.org")}})}}));
}

TEST_F(SuggestionFeedbackTest, OfflineOrEmptyIsRefusedWithoutSending) {
  open();
  // Calling submit() directly bypasses the disabled button. An empty suggestion is dropped without
  // a word, whereas a missing network is explained in an alert.
  form->submit();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(alertTitle(), "");
  setComment("text");
  setOnline(false);
  form->submit();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(alertTitle(), "提示|无网络连接，请联网时提交！");
}

TEST_F(SuggestionFeedbackTest, AFailedSubmissionKeepsTheFormForARetry) {
  open("13800138000");
  setComment("retry me");
  form->submit();
  form->submit();  // a second press while the first is outstanding sends nothing more
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_FALSE(pending.expired());
  // The answer goes through the weak reference the sender was given, which can be locked only
  // while the form is alive.
  pending.lock()->postFinishedWithError(plat::Error("test", 1));
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
  EXPECT_EQ(alertTitle(), "发送失败！请联网后提交！|");
  EXPECT_EQ(form->textViewComment()->text(), "retry me");
  EXPECT_EQ(form->connectWayTextView()->text(), "13800138000");
  EXPECT_EQ(navigation->topViewController(), form);
  ui.pressAlertButton("OK");
  // The failure has ended the outstanding submission, so the same text can be sent again without
  // being retyped.
  form->submit();
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(SuggestionFeedbackTest, ASuccessEmptiesTheFormThanksAndGoesBack) {
  open();
  int backNotices = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      SuggestionFeedback::kBackToMoreNotification, [&](const plat::Notification&) { ++backNotices; });
  setComment("thanks");
  form->submit();
  // nullopt stands for success. The form is emptied and popped, and the notice is posted exactly
  // once.
  form->postFinishedWithError(std::nullopt);
  ui.runAnimations();
  EXPECT_EQ(backNotices, 1);
  EXPECT_EQ(alertTitle(), "感谢您的反馈！|");
  EXPECT_EQ(form->textViewComment()->text(), "");
  EXPECT_NE(navigation->topViewController(), form);
  // The handler writes to a counter local to this test, so it is removed before the counter goes
  // out of scope.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(SuggestionFeedbackTest, WithoutAGivenSenderTheRecordGoesToTheMainService) {
  // The fixture's open() is not used because it would install a sender. This form keeps its
  // default one.
  form = std::make_shared<SuggestionFeedback>();
  form->setNavigationBarShown(false);
  showPushed(form);
  // A refusal: the failure text, and what was typed stays.
  answer("v1/P1/feedback", R"({"code": "ELEARNING/INVALID_ARGUMENT", "message": "no"})", 400);
  setComment("more quizzes");
  form->submit();
  // The answer comes back from the test server after submit() has returned, so the test waits for
  // isSubmitting() to turn false before reading the alert.
  ASSERT_TRUE(waitFor([&] { return !form->isSubmitting(); }));
  EXPECT_EQ(alertTitle(), "发送失败！请联网后提交！|");
  EXPECT_EQ(form->textViewComment()->text(), "more quizzes");
  ASSERT_EQ(requestsTo("v1/P1/feedback"), 1u);
  const auto sent = server.requests().back();
  EXPECT_EQ(plat::Value::fromJSON(sent.body), plat::Value::dictionary({{"content", "more quizzes"}}));
  ui.pressAlertButton("OK");

  // The refusal is replaced by a success, and the same form is submitted again with the text it
  // kept. The count of 2 covers both attempts.
  answer("v1/P1/feedback", R"({"result": 1})");
  form->submit();
  ASSERT_TRUE(waitFor([&] { return !form->isSubmitting(); }));
  EXPECT_EQ(alertTitle(), "感谢您的反馈！|");
  EXPECT_EQ(requestsTo("v1/P1/feedback"), 2u);
}

TEST_F(SuggestionFeedbackTest, TheKeyboardShrinksTheSuggestionAndLiftsTheContactStrip) {
  open();
  ui.settle();
  const double viewHeight = form->contentView()->frame().size.height;
  // The first pass raises a keyboard of 216 points, the second takes it away, so the layout is
  // checked in both directions with one formula.
  for (const double keyboard : {216.0, 0.0}) {
    if (keyboard > 0) {
      // The height is set before the field takes the focus, because gaining it brings up the
      // keyboard.
      plat::Keyboard::shared().setHeight(keyboard);
      form->connectWayTextView()->becomeFirstResponder();
    } else {
      form->view()->endEditing(true);
    }
    ui.settle();
    EXPECT_EQ(form->connectWayView()->frame().origin.y, viewHeight - keyboard - 44) << keyboard;
    // With a content height of 504 and the keyboard up, the strip starts at 504 - 216 - 44 = 244,
    // the suggestion is 244 - 15 - 22 = 207 high, and the counter sits at 207 + 17 = 224.
    const double commentHeight = viewHeight - keyboard - 44 - 15 - 22;
    EXPECT_EQ(form->textViewComment()->frame().size.height, commentHeight) << keyboard;
    EXPECT_EQ(form->labelCount()->frame().origin.y, commentHeight + 17) << keyboard;
    EXPECT_EQ(form->labelAllowed()->frame().origin.y, commentHeight + 17) << keyboard;
  }
  // Gone from the screen, the form no longer follows the keyboard.
  navigation->popViewController(false);
  ui.settle();
  // The position is read after the pop has settled, so only the notification posted next could
  // still move the strip.
  const double stripY = form->connectWayView()->frame().origin.y;
  plat::NotificationCenter::defaultCenter()->post(plat::kKeyboardDidHideNotification);
  EXPECT_EQ(form->connectWayView()->frame().origin.y, stripY);
}

}  // namespace
