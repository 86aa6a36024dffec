// The evaluation editor against a loopback job service: its layout, the stars and their text,
// the comment's limit, the keyboard, the body it sends and what follows the answer.

#include <gtest/gtest.h>

#include "CourseHomeFixture.h"
#include "elearning/course/screens/EvaluationMineViewController.h"
#include "elearning/qa/views/RZFAQGetExpView.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ReadingTime.h"
#include "support/Gate.h"

namespace {

using plat::Value;

// The 9 is the IdNum set in open(). The type picks the segment before it: 1 gives courses, 2
// trains and 3 jobs, as the tests below show.
constexpr const char* kEvaluationsPath = "/job/v1/P1/courses/9/evaluations";

// Presents the editor over a plain controller and drives it through its buttons or its public
// methods. Results are read from four places: the request log, the tip, the listener's events and
// the popup on the key window.
class EvaluationEditorTest : public CourseHomeTest {
 protected:
  std::shared_ptr<EvaluationMineViewController> open(long long type = 1) {
    push(std::make_shared<plat::ViewController>());
    // Creating the editor by class name and filling it by key mirrors a caller that knows no more
    // than strings; a renamed key or class would break this helper.
    auto editor = std::dynamic_pointer_cast<EvaluationMineViewController>(
        plat::ClassFactory::shared().create(EvaluationMineViewController::kClassName));
    EXPECT_TRUE(editor);
    // Both values are set before the editor is presented, so they are in place when it appears.
    editor->setValueForKey(Value(type), "type");
    editor->setValueForKey(Value(9), "IdNum");
    nav->presentViewController(editor, false);
    ui.settle();
    // Drops whatever opening reported, so each test compares the event list against its own
    // actions alone.
    listener->events.clear();
    return editor;
  }
  // The popup is searched for among the key window's direct subviews, not inside the editor, which
  // is why it can still be found once the editor has closed. Null means none is showing.
  static std::shared_ptr<RZFAQGetExpView> hint() {
    for (const auto& view : plat::Window::keyWindow()->subviews())
      if (auto popup = std::dynamic_pointer_cast<RZFAQGetExpView>(view)) return popup;
    return nullptr;
  }
};

TEST_F(EvaluationEditorTest, TheEditorLaysOutStarsScoreTextBandAndInput) {
  const auto editor = open();
  const auto screen = plat::Screen::main().bounds().size;
  // The row of stars is 223 wide and centred: on a screen 320 wide, x would be (320 - 223) / 2 =
  // 48.5.
  EXPECT_EQ(editor->starView()->frame(), (plat::Rect{{(screen.width - 223) / 2, 89}, {223, 24}}));
  EXPECT_EQ(editor->starView()->viewType(), 3);
  EXPECT_EQ(editor->markLB()->frame(), (plat::Rect{{0, 128}, {screen.width, 18}}));
  EXPECT_EQ(editor->markLB()->text(), "非常好");
  EXPECT_EQ(editor->bandView()->frame(), (plat::Rect{{0, 171}, {screen.width, 15}}));
  // The input starts at 206 and is 226 shorter than the screen, which leaves a margin of 20 at the
  // bottom.
  EXPECT_EQ(editor->commentView()->frame(),
            (plat::Rect{{10, 206}, {screen.width - 20, screen.height - 226}}));
  EXPECT_EQ(editor->mockPlaceHolder()->text(), "写评价");
  EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "评价");
  // The bar is white, its surface too (not the module's blue), beside its black title.
  const auto& surface = editor->navigationView()->m_navView();
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->backgroundColor(), plat::Color::whiteColor());
  EXPECT_TRUE(surface->image().name().empty()) << surface->image().name();
  // Five stars are set before any tap, in step with the text of the score label above.
  EXPECT_EQ(editor->userEvaluation()->star().integerValue(), 5);

  // The keyboard shortens the input by its height; hidden, the input is whole again.
  plat::NotificationCenter::defaultCenter()->post(
      plat::kKeyboardWillShowNotification, Value(),
      Value::dictionary({{plat::kKeyboardFrameEndUserInfoKey,
                          plat::toValue(plat::Rect{{0, screen.height - 250}, {screen.width, 250}})}}));
  // The bottom margin of 20 is kept above the keyboard. On a screen 568 high the input shrinks
  // from 342 to 568 - 250 - 206 - 20 = 92.
  EXPECT_EQ(editor->commentView()->frame().size.height, screen.height - 250 - 206 - 20);
  // This notification carries no frame, so the full height has to be restored without one.
  plat::NotificationCenter::defaultCenter()->post(plat::kKeyboardDidHideNotification);
  EXPECT_EQ(editor->commentView()->frame().size.height, screen.height - 226);
}

TEST_F(EvaluationEditorTest, StarsChangeTheScoreAndItsTextAndAreReportedOnce) {
  const auto editor = open();
  // Button indexes start at 0: index 1 scores 2 and index 3 scores 4. The last tap decides the
  // score, yet the two taps give a single event.
  ASSERT_TRUE(ui.tap(editor->starView()->btnArr()[1])) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(editor->starView()->btnArr()[3]));
  EXPECT_EQ(editor->userEvaluation()->star().integerValue(), 4);
  EXPECT_EQ(editor->markLB()->text(), "很好");
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evastar 公开课评价星级"}));
  // Scores outside 1 to 5 have no text key and give an empty string; 0 and 6 check both edges.
  for (const auto& [score, key] :
       std::vector<std::pair<long long, std::string>>{{5, "ls_comment_click_great"},
                                                      {3, "ls_comment_click_good"},
                                                      {2, "ls_comment_click_ok"},
                                                      {1, "ls_comment_click_no_good"},
                                                      {0, ""},
                                                      {6, ""}})
    EXPECT_EQ(EvaluationMineViewController::scoreKey(score), key);
}

TEST_F(EvaluationEditorTest, TheCommentStopsAtThreeHundredUnitsWithoutSplittingACharacter) {
  const auto editor = open();
  ASSERT_TRUE(ui.type(editor->commentView(), "Nice"));
  EXPECT_TRUE(editor->mockPlaceHolder()->isHidden());
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evainput 公开课评价输入"}));
  // A paste past the limit keeps the first 300 and says so.
  editor->commentView()->insertText(std::string(346, 'x'));
  // 4 + 346 = 350 units were entered, so 50 x's are cut from the end and the typed "Nice"
  // survives.
  EXPECT_EQ(plat::text::utf16Length(editor->commentView()->text()), 300u);
  EXPECT_EQ(editor->commentView()->text().substr(0, 4), "Nice");
  EXPECT_EQ(tipText(), "评价最多300字");
  // The paste adds no second input event; typing has already reported it.
  EXPECT_EQ(listener->events.size(), 1u);

  // An emoji across the limit goes whole.
  const std::string emoji = "\xF0\x9F\x98\x80";
  // The emoji takes two UTF-16 units, so 299 + 2 = 301 passes the limit. Keeping one unit would
  // leave half a surrogate pair, so the result stops at 299.
  EXPECT_EQ(EvaluationMineViewController::cutToLimit(std::string(299, 'a') + emoji, 300),
            std::string(299, 'a'));
  // Here 298 + 2 = 300 fits exactly: the emoji stays and the "b" after it goes.
  EXPECT_EQ(EvaluationMineViewController::cutToLimit(std::string(298, 'a') + emoji + "b", 300),
            std::string(298, 'a') + emoji);
  EXPECT_EQ(EvaluationMineViewController::cutToLimit("short", 300), "short");

  editor->commentView()->setText("");
  // The handler is called directly, so the check does not depend on whether setText reports a
  // change by itself.
  editor->textViewDidChange(*editor->commentView());
  EXPECT_FALSE(editor->mockPlaceHolder()->isHidden());
}

TEST_F(EvaluationEditorTest, ConfirmSendsTheScoreAndTheCommentAsJsonAndClosesAfterTheAnswer) {
  answer("POST", kEvaluationsPath, R"({"id": "e1"})");
  Posts changes("EvaluationChange");
  const auto editor = open();
  // Quotes, a backslash and a line break all need escaping in JSON. Parsing the sent body and
  // getting the same text back proves that the escaping works.
  const std::string comment = "He said \"great\"\\\nsecond line";
  editor->commentView()->setText(comment);
  ASSERT_TRUE(ui.tap(editor->navigationView()->m_rightBtn())) << ui.lastFailure();
  // Waits for the change notification rather than for a fixed time. The editor is still presented
  // at that moment, because its closing is delayed until after the answer.
  ASSERT_TRUE(waitFor([&] { return changes.count == 1; }));
  const auto sent = requestsTo(kEvaluationsPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  const auto body = Value::fromJSON(sent[0].body);
  EXPECT_EQ(body["content"].stringValue(), comment);
  EXPECT_EQ(body["star"].integerValue(), 5);
  // Pins star as a JSON number, not a quoted string.
  EXPECT_TRUE(body["star"].isNumber());
  ASSERT_TRUE(hint());
  EXPECT_EQ(hint()->title(), "提交成功");
  EXPECT_EQ(nav->presentedViewController(), editor);

  advance(0.3);
  EXPECT_FALSE(nav->presentedViewController());
  // The confirmation outlives the editor until it can be read.
  ASSERT_TRUE(hint());
  // The popup's time began with the answer and 0.3 s have passed. If the reading time were 2 s,
  // this step would end at 1.95 s with the popup still up, and the next 0.1 s would take it to
  // 2.05 s and past its end.
  advance(plat::ReadingTime::seconds(hint()->title()) - 0.3 - 0.05);
  EXPECT_TRUE(hint());
  advance(0.1);
  EXPECT_FALSE(hint());
  // The closing that follows a successful send also reports the cancel event, so both appear in
  // this order.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evaok 公开课评价确定",
                                                        "ele_public_evaundo 公开课评价取消"}));
}

TEST_F(EvaluationEditorTest, ConfirmWithNothingTouchedSendsFiveStarsForTheKind) {
  answer("POST", "/job/v1/P1/jobs/9/evaluations", R"({})");
  const auto editor = open(3);
  editor->JWBackgroundViewBtnSelect(EvaluationMineViewController::kConfirmTag);
  ASSERT_TRUE(idle());
  const auto sent = requestsTo("/job/v1/P1/jobs/9/evaluations");
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the whole text shows that an untouched comment is sent as an empty string, not left
  // out, and that the body has no other fields.
  EXPECT_EQ(Value::fromJSON(sent[0].body).toJSON(), R"({"content":"","star":5})");
  // Lets the delayed closing run inside the test.
  advance(0.3);
}

TEST_F(EvaluationEditorTest, ASecondConfirmWhileTheFirstRunsSendsNothing) {
  support::Gate gate;
  // The route holds its answer until the gate opens, which keeps the first request in flight. The
  // lambda has its own copy of the gate, so copies must share one state for open() below to
  // release it.
  server.route("POST", kEvaluationsPath, [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    gate.wait();
    response.status = 500;
    response.body = R"({"message": "down"})";
  });
  const auto editor = open();
  editor->commitEvaluation();
  // The second confirm must come after the first request has reached the server; otherwise the
  // test would not show that a running request blocks it.
  ASSERT_TRUE(waitFor([&] { return requestsTo(kEvaluationsPath).size() == 1; }));
  editor->commitEvaluation();
  EXPECT_TRUE(editor->isSubmitting());
  gate.open();
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo(kEvaluationsPath).size(), 1u);
  // The refusal leaves the screen open with its input; confirm works again.
  EXPECT_EQ(tipText(), "提交失败");
  EXPECT_EQ(nav->presentedViewController(), editor);
  EXPECT_FALSE(editor->isSubmitting());
  // The ignored confirm is not reported either: two calls, one event.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evaok 公开课评价确定"}));
}

TEST_F(EvaluationEditorTest, OfflineConfirmSendsNothingAndCancelClosesWithItsReport) {
  const auto editor = open(2);
  // The connection is cut after opening, so it is the confirm itself that meets the offline state.
  setOnline(false);
  editor->commitEvaluation();
  // Checked before idle(), because the tip is shown at once and not after a failed request.
  EXPECT_EQ(tipText(), "网络连接失败，请稍后重试");
  EXPECT_EQ(tipKind(), appfw::TipKind::Failure);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(requestsTo("/job/v1/P1/trains/9/evaluations").empty());
  // Once the tip has gone, cancel.
  advance(5);
  ASSERT_TRUE(ui.tap(editor->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.settle();
  EXPECT_FALSE(nav->presentedViewController());
  // The confirm event is recorded even though nothing was sent, so it counts presses and not
  // successful sends.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_evaok 公开课评价确定",
                                                        "ele_public_evaundo 公开课评价取消"}));
}

}  // namespace
