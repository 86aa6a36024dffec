// The ask, follow-up and edit screen presented as its openers present it: its limits and
// counter, the keyboard, the notices of each mode, the offline queue and the spinner.

#include "QAScreenFixture.h"

#include <future>

#include "appframework/TipCenter.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "platform/ui/Keyboard.h"
#include "support/Gate.h"

namespace {

// Presents the question and answer editor in its four modes, enters a text, submits it and checks
// what is sent, which notices follow and whether the editor closes. A test sets the server's
// answer first, then goes through present, setText and submitTap, and settles before it looks at
// requests, notices or tips. Modes 1 and 3 refuse a text of 101 units, while 2 and 4 accept 2000.
// Tests that loop over cases empty the window after each one, so the next editor starts on a fresh
// navigation.
const plat::Color kRed = plat::Color::rgb255(0xD6, 0x26, 0x26);
const plat::Color kBlue = plat::Color::rgb255(0x00, 0x7A, 0xFF);

class MyQACreateCtrlTest : public QAScreenTest {
 protected:
  // Records six notices, more than any one mode posts, so an exact comparison also catches a
  // notice that belongs to another mode.
  MyQACreateCtrlTest() {
    recordNotices({qa::kMyQAlistNeedToUpdate, qa::kQAlistNeedToUpdate, qa::kReplyListNeedToUpdate,
                   qa::kLetMeReplyButtonNeefToHide, qa::kQADetailNeedToUpdate, qa::kSetlistNeedToUpdate});
    // The offline queue is a shared instance; without the reset, records queued by an earlier test
    // would be counted here.
    OfflineDataManage::resetSharedInstance();
  }

  // Sets all inputs before the editor is presented. isReply is filled in for kEditReply alone; the
  // question edit leaves it untouched and still sends "false".
  std::shared_ptr<MyQACreateCtrl> present(long long type, long long parentType = 0) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto screen = MyQACreateCtrl::initWithType(type);
    screen->courseId = "7";
    screen->catalogId = plat::Value(3);
    screen->myQuizId = plat::Value(42);
    screen->parentType = parentType;
    if (type == MyQACreateCtrl::kEditReply) screen->isReply = "true";
    nav->presentViewController(screen, true);
    ui.runAnimations();
    ui.settle();
    return screen;
  }
  // Calls the change handler itself after assigning the text, so that the counter, its colour and
  // the confirm button follow as they do after typing.
  static void setText(const std::shared_ptr<MyQACreateCtrl>& screen, const std::string& text) {
    screen->textViewComment()->setText(text);
    screen->textViewDidChange(*screen->textViewComment());
  }
  bool presented(const std::shared_ptr<MyQACreateCtrl>& screen) const {
    return nav->presentedViewController() == screen;
  }

  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(MyQACreateCtrlTest, EachModeSendsUpToItsLimitAndAlertsBeyondIt) {
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 200, "{}");
  server.respond("POST", "/main/v1/P1/quiz/pursuecreate", 200, "{}");
  server.respond("POST", "/main/v3/P1/quiz/update", 200, "{}");
  const std::string wide = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
  struct Case {
    long long type;
    std::string text;
    bool sent;
    const char* alertTitle;
  };
  // The cases sit on both sides of each limit. Length is counted in UTF-16 units: 98 letters plus
  // the wide character make 100 and are sent, 99 plus it make 101 and are refused.
  const Case cases[] = {
      {1, std::string(100, 'q'), true, nullptr},
      {1, std::string(101, 'q'), false, "字数超出限制"},
      {1, std::string(98, 'q') + wide, true, nullptr},
      {1, std::string(99, 'q') + wide, false, "字数超出限制"},
      {2, std::string(2000, 'a'), true, nullptr},
      {2, std::string(2001, 'a'), false, "字数超出限制"},
      {3, std::string(101, 'q'), false, "字数超出限制"},
      {4, std::string(2000, 'a'), true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.text.size()));
    server.clearRequests();
    const auto screen = present(c.type);
    setText(screen, c.text);
    // size() counts bytes, and the wide character takes four bytes but two units, hence the 2
    // taken off: 98 + 4 = 102 bytes become 100 units.
    const std::size_t units = c.text.size() - (c.text.find(wide) != std::string::npos ? 2 : 0);
    EXPECT_EQ(screen->labelCount()->text(), std::to_string(units));
    EXPECT_EQ(screen->labelCount()->textColor(), c.sent ? kBlue : kRed);
    screen->submitTap();
    ASSERT_TRUE(settle());
    // Over the limit the alert takes the place of the request, so exactly one of the two is seen.
    EXPECT_EQ(server.requestCount(), c.sent ? 1u : 0u);
    const auto alert = ui.currentAlert();
    EXPECT_EQ(alert.has_value(), !c.sent);
    if (alert) {
      EXPECT_EQ(alert->title, c.alertTitle);
      ui.pressAlertButton(0);
      EXPECT_EQ(screen->textViewComment()->text(), c.text);  // kept for editing
    }
    window->setRootViewController(nullptr);
  }
}

TEST_F(MyQACreateCtrlTest, BlanksSendNothingWhileLeadingBlanksAreKeptAndAnEmptyTextDisablesTheButton) {
  server.respond("POST", "/main/v1/P1/quiz/pursuecreate", 200, "{}");
  const auto screen = present(MyQACreateCtrl::kAnswer, 1);
  EXPECT_EQ(screen->labelAllowed()->text(), "/2000");
  const auto& confirm = screen->navigationView()->m_rightBtn();
  EXPECT_FALSE(confirm->isUserInteractionEnabled());
  setText(screen, " \n  \n");
  // Called directly, so it is the submit step itself that must refuse a text of blanks, whatever
  // the button's state. It must not log an event either.
  screen->submitTap();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(analytics->events.empty());

  setText(screen, "");
  // Red marks an empty text as well as one that is too long.
  EXPECT_EQ(screen->labelCount()->textColor(), kRed);
  EXPECT_FALSE(confirm->isUserInteractionEnabled());
  EXPECT_FALSE(screen->lableTishi()->isHidden());
  ASSERT_TRUE(ui.type(screen->textViewComment(), "x"));
  EXPECT_EQ(screen->labelCount()->textColor(), kBlue);
  EXPECT_TRUE(confirm->isUserInteractionEnabled());
  EXPECT_TRUE(screen->lableTishi()->isHidden());

  setText(screen, "  two leading");
  screen->submitTap();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  // Blanks matter only when deciding whether there is anything to send; the content itself goes
  // out untrimmed.
  EXPECT_EQ(part(server.requests().at(0), "content"), "  two leading");
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_pulic_QA2_commit_answer 提交回答"}));
}

TEST_F(MyQACreateCtrlTest, AnalyticsFollowTheContextAlsoAfterALimitAlert) {
  struct Case {
    long long type;
    long long parentType;
    std::vector<std::string> events;
  };
  for (const Case& c :
       {Case{3, 3, {"EL_career_QA2_modify_question 修改完成"}},
        Case{3, 2, {"EL_train_QA2_modify_finish 修改完成"}}, Case{2, 0, {}}, Case{1, 4, {}}}) {
    analytics->events.clear();
    const auto screen = present(c.type, c.parentType);
    // 2001 units exceed the limit in every mode, so nothing is sent, yet the edit events are still
    // expected: they are logged on the tap, not on success.
    setText(screen, std::string(2001, 'x'));
    screen->submitTap();
    EXPECT_EQ(analytics->events, c.events);
    if (ui.currentAlert()) ui.pressAlertButton(0);
    window->setRootViewController(nullptr);
  }
}

TEST_F(MyQACreateCtrlTest, TheKeyboardSizesTheTextArea) {
  for (const long long isVLC : {0LL, 1LL}) {
    const auto screen = present(MyQACreateCtrl::kAsk);
    screen->isVLC = isVLC;
    const double h = screen->height_view;
    // Only the 260 keyboard is counted at its own height; both 320 and 200 count as 216. With 260
    // the text area is h - 260 high and the counter sits at h - 339.
    for (const auto& [keyboard, counted] : {std::pair{320.0, 216.0}, {260.0, 260.0}, {200.0, 216.0}}) {
      plat::Notification shown;
      shown.userInfo = plat::Value::dictionary(
          {{plat::kKeyboardFrameEndUserInfoKey, plat::toValue(plat::Rect{{0, 0}, {375, keyboard}})}});
      screen->handleKeyboardDidShow(shown);
      EXPECT_EQ(screen->textViewComment()->frame().size.height, h - counted);
      EXPECT_EQ(screen->labelCount()->frame().origin.y, h - counted - 79);
    }
    screen->handleKeyboardDidHidden();
    // isVLC changes the size only while the keyboard is hidden: 58 is kept free with it, 45
    // without.
    const double hidden = h - (isVLC == 1 ? 58 : 45);
    EXPECT_EQ(screen->textViewComment()->frame().size.height, hidden);
    EXPECT_EQ(screen->labelAllowed()->frame().origin.y, hidden - 64);
    window->setRootViewController(nullptr);
  }
}

TEST_F(MyQACreateCtrlTest, AskingTellsTheListsShowsThePopupAndClosesHalfASecondLaterWithTheSpinnerStopped) {
  // Holds the server's answer back, so the spinner and the submitting title can be observed while
  // the request is under way.
  const support::Gate gate;
  server.post("/main/v3/P1/5/7/quiz/create", [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    gate.wait();
    res.contentType = "application/json";
    res.body = "{}";
  });
  const auto screen = present(MyQACreateCtrl::kAsk);
  setText(screen, "Why?");
  screen->submitTap();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  EXPECT_TRUE(screen->animating());
  EXPECT_FALSE(screen->animateView()->isHidden());
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "正在提交……");
  const int steps = screen->animationSteps();
  advance(0.05);
  EXPECT_GT(screen->animationSteps(), steps);

  gate.open();
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kMyQAlistNeedToUpdate, qa::kQAlistNeedToUpdate}));
  EXPECT_FALSE(screen->animating());
  ASSERT_TRUE(screen->faqExpView());
  // The popup hangs on the window and not inside the editor.
  EXPECT_EQ(screen->faqExpView()->superview(), window);
  EXPECT_EQ(screen->faqExpView()->title(), "提问成功");
  EXPECT_EQ(screen->labelCount()->text(), "0");
  // The two steps bracket the half second: still presented at 0.4 s, gone by 0.6 s.
  advance(0.4);
  EXPECT_TRUE(presented(screen));
  advance(0.2);
  ui.settle();
  EXPECT_FALSE(presented(screen));
  EXPECT_EQ(screen->faqExpView()->superview(), nullptr);
  // If the spinner's timer outlived the editor, this count would grow during the next second.
  const int stepsAtClose = screen->animationSteps();
  advance(1);
  EXPECT_EQ(screen->animationSteps(), stepsAtClose);
}

TEST_F(MyQACreateCtrlTest,
       AQuestionAskedOfflineIsQueuedOnceWithoutCredentialsAndTheScreenClosesAfterASecond) {
  // Signing in comes first so that there are credentials to leave out; the check on the queued
  // record's header would otherwise prove little.
  signIn();
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 500, "{}");
  const auto screen = present(MyQACreateCtrl::kAsk);
  setText(screen, "offline question");
  setOnline(false);
  screen->submitTap();
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  // Queuing posts this one notice and neither of the two that follow a question the server
  // accepted.
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kSetlistNeedToUpdate}));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  const auto& record = OfflineDataManage::sharedInstance()->offlineDataArray().at(0);
  EXPECT_EQ(record->requestUrl(), "v3/P1/5/7/quiz/create");
  EXPECT_TRUE(record->request()->dictHeader()["Authorization"].isNull());
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "提交问题");
  // Brackets the one second delay, at 0.9 s and 1.1 s. The count is read again after closing, to
  // show that closing queues no second record.
  advance(0.9);
  EXPECT_TRUE(presented(screen));
  advance(0.2);
  ui.settle();
  EXPECT_FALSE(presented(screen));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
}

TEST_F(MyQACreateCtrlTest, FailuresWithNetworkKeepTheScreenAndAnswersAndEditsAreNeverQueued) {
  server.respond("POST", "/main/.*", 500, "{}");
  struct Case {
    long long type;
    bool online;
    const char* tip;
  };
  // Only a failed question has its own tip; mode 4 shows the network text even while online. An
  // offline question is missing here because it is queued instead.
  for (const Case& c :
       {Case{1, true, "提交失败"}, Case{2, false, "网络连接失败，请稍后重试"},
        Case{3, false, "网络连接失败，请稍后重试"}, Case{4, true, "网络连接失败，请稍后重试"}}) {
    SCOPED_TRACE(c.type);
    setOnline(true);
    // A tip left from the previous case would satisfy the wait below before this case had failed.
    appfw::TipCenter::shared().dismissTips();
    const auto screen = present(c.type);
    setText(screen, "text");
    setOnline(c.online);
    screen->submitTap();
    ASSERT_TRUE(settle([&] {
      const auto& tip = appfw::TipCenter::shared().currentTip();
      return tip && tip->visible && tip->kind == appfw::TipKind::Failure;
    }));
    EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, c.tip);
    // Longer than both closing delays, the half second after success and the second after queuing,
    // so an editor that was going to close would be gone.
    advance(2);
    EXPECT_TRUE(presented(screen));
    EXPECT_EQ(screen->textViewComment()->text(), "text");
    EXPECT_TRUE(screen->navigationView()->m_rightBtn()->isUserInteractionEnabled());
    window->setRootViewController(nullptr);
  }
  // Checked once after the loop, since neither the queue nor the notices are cleared between
  // cases: one stray entry from any of the four would show.
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
  EXPECT_TRUE(notices.empty());
}

TEST_F(MyQACreateCtrlTest, AnswersAndEditsPostTheirNotices) {
  server.respond("POST", "/main/v1/P1/quiz/pursuecreate", 200, "{}");
  server.respond("POST", "/main/v3/P1/quiz/update", 200, "{}");
  struct Case {
    long long type;
    std::vector<std::string> notices;
  };
  for (const Case& c :
       {Case{2, {qa::kMyQAlistNeedToUpdate, qa::kReplyListNeedToUpdate, qa::kLetMeReplyButtonNeefToHide}},
        Case{3, {qa::kMyQAlistNeedToUpdate, qa::kQADetailNeedToUpdate}},
        Case{4, {qa::kReplyListNeedToUpdate}}}) {
    SCOPED_TRACE(c.type);
    // Emptied for each case, because the wait below ends at the first notice and the requests are
    // read from index 0.
    notices.clear();
    noticeInfos.clear();
    server.clearRequests();
    const auto screen = present(c.type);
    setText(screen, "new text");
    screen->submitTap();
    ASSERT_TRUE(settle([&] { return !notices.empty(); }));
    ui.settle();
    EXPECT_EQ(notices, c.notices);
    EXPECT_FALSE(presented(screen));
    if (c.type == 3) {
      // The question edit hands the new text along with its last notice, the one for the detail
      // screen.
      EXPECT_EQ(noticeInfos.back()["QAContent"].stringValue(), "new text");
    }
    if (c.type >= 3) {
      // Sent as the words "true" and "false", and only checked for the two edit modes.
      EXPECT_EQ(part(server.requests().at(0), "isReply"), c.type == 4 ? "true" : "false");
    }
    window->setRootViewController(nullptr);
  }
}

}  // namespace
