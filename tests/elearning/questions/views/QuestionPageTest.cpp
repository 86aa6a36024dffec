// The question page and its cells as the answering screens drive them: built from display data,
// loaded, laid out from what the web views measure, tapped through the pages' own scripts.
//
// Texts are plain, so the heights follow the web view's rule directly: the cell's page template
// has no style, so a line is 16 × 1.2 = 19.2 points and a one-line text measures 20.

#include <gtest/gtest.h>

#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/pages/QuestionColumnFixture.h"
#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/views/JWQuestionScrollView.h"
#include "elearning/questions/views/QuestionPageEvents.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// Stands in for the answering screen and stores what the page reports, in order, so that a test
// can check both how often and with what a callback came. It answers nothing back, so flags such
// as isAnimation stay as the page set them until the test changes them.
class RecordingHost : public JWQuestionScrollViewDelegate {
 public:
  void allCellViewsDidFinishLoad() override { ++layouts; }
  void cellViewSingleClick(JWQuestionCellView& cell) override { clicks.push_back(cell.optionIndexArray()); }
  void answerBtnSingleClick(JWQuestionScrollView& page) override { answerPages.push_back(&page); }
  void scrollViewLeftAndRightDarg(int direction) override { swipes.push_back(direction); }
  void showBagScrollView(const std::string& address) override { images.push_back(address); }
  int layouts = 0;
  std::vector<std::vector<std::string>> clicks;
  std::vector<JWQuestionScrollView*> answerPages;
  std::vector<int> swipes;
  std::vector<std::string> images;
};

using question_pages::questionData;

// A plain question of the type with a stem (unless empty) and its options.
Value plainQuestion(int type, const std::string& subject, std::vector<std::string> options) {
  Value data = questionData(type, subject, std::move(options));
  // A question without a stem lacks the key altogether; the page then builds no stem cell and the
  // options start at index 0.
  if (subject.empty()) data.erase("subject");
  return data;
}

// Drives one 320 × 200 page through the shared column fixture, which supplies the host, the
// display data and the helpers cell() and show(). Cells and lines are addressed by their index
// from the top of the column.
class QuestionPageTest : public question_pages::ColumnScreenTest<JWQuestionScrollView, RecordingHost> {
 protected:
  QuestionPageTest() : ColumnScreenTest({{0, 0}, {320, 200}}) {}
  plat::Rect frameOf(std::size_t i) { return cell(i)->frame(); }
  // Line i belongs under cell i, so both share one index; null means that the page made no line
  // there.
  std::shared_ptr<plat::View> line(long i) {
    return page->viewWithTag(JWQuestionScrollView::kFirstLineTag + i);
  }

  // A reference to the fixture's own column, not a second pointer, so the inherited helpers and
  // the tests work on the same page.
  std::shared_ptr<JWQuestionScrollView>& page = column;
};

TEST_F(QuestionPageTest, ASetGivesEachSubQuestionItsStemOptionsAndExplanationWithTheirTags) {
  Value set = Value::dictionary({{"questionType", 50}, {"subject", "Read this"}});
  // The "option" list of a set holds whole questions instead of texts, each with its own type,
  // options and explanation.
  set["option"] = Value::array({questionData(10, "One", {"a", "b"}), questionData(15, "Two", {"c", "d"})});
  displayData = set;
  page->loadDisplayData(displayData);

  using C = JWQuestionCellView;
  const std::vector<std::int32_t> types{
      C::kQuestionStem,         C::kSubQuestionStem,      C::kSingleChoiceOption,
      C::kSingleChoiceOption,   C::kExplanation,          C::kSubQuestionStem,
      C::kMultipleChoiceOption, C::kMultipleChoiceOption, C::kExplanation};
  // An option's pair is its sub-question and its option, both counted from 1: cell 7, the second
  // option of the second sub-question, gives 2 and 2. Stems and explanations have no pair.
  const std::vector<std::vector<std::string>> pairs{{}, {},         {"1", "1"}, {"1", "2"}, {},
                                                    {}, {"2", "1"}, {"2", "2"}, {}};
  for (std::size_t i = 0; i < types.size(); ++i) {
    ASSERT_NE(cell(i), nullptr) << i;
    EXPECT_EQ(cell(i)->cellType(), types[i]) << i;
    EXPECT_EQ(cell(i)->optionIndexArray(), pairs[i]) << i;
    // Loading the display data only builds the cells; they stay hidden until a layout places them.
    EXPECT_TRUE(cell(i)->isHidden());
    // Coloured lines (one 1-point stripe) under sub-question stems and explanations.
    const bool coloured = i == 1 || i == 4 || i == 5 || i == 8;
    ASSERT_NE(line(static_cast<long>(i)), nullptr) << i;
    EXPECT_EQ(line(static_cast<long>(i))->frame().size.height, coloured ? 1 : 0) << i;
    EXPECT_EQ(line(static_cast<long>(i))->subviews().size(), coloured ? 1u : 0u) << i;
  }
  EXPECT_EQ(cell(9), nullptr);
  // An option carries the type of its own sub-question, not the 50 of the set around it.
  EXPECT_EQ(cell(3)->questionType(), 10);
  EXPECT_EQ(cell(7)->questionType(), 15);
  EXPECT_EQ(cell(4)->loadStringArray(), (std::vector<std::string>{question_pages::modelPage("answer"),
                                                                  question_pages::modelPage("why")}));
  const Value& written = displayData;
  // The page writes the option cells' tags back into the display data. A tag is 1000 plus the cell
  // index, so the first sub-question's options at 2 and 3 get 1002 and 1003.
  EXPECT_EQ(written["option"][0]["cellViewTag"], Value::array({1002, 1003}));
  EXPECT_EQ(written["option"][1]["cellViewTag"], Value::array({1006, 1007}));
  EXPECT_EQ(cell(7)->viewWithTagAs<plat::Label>(JWQuestionCellView::kChoiceLetterTag)->text(), "B");

  // A plain question without a stem starts with its first option, and has no line under its
  // explanation.
  page->clearLastTimeQuestionView();
  // The old cells have to go before new data is loaded, since the next question reuses the same
  // indexes and tags.
  EXPECT_EQ(cell(0), nullptr);
  displayData = plainQuestion(30, "", {"yes", "no"});
  page->loadDisplayData(displayData);
  EXPECT_EQ(cell(0)->cellType(), JWQuestionCellView::kTrueFalseOption);
  EXPECT_EQ(cell(0)->optionIndexArray(), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(cell(0)->viewWithTagAs<plat::Label>(JWQuestionCellView::kChoiceLetterTag)->text(), "A");
  EXPECT_TRUE(cell(0)->isMayClick());
  EXPECT_EQ(cell(2)->cellType(), JWQuestionCellView::kExplanation);
  EXPECT_EQ(line(2), nullptr);
  // With no stem in front the options are cells 0 and 1, so their tags start at 1000 rather than
  // 1001.
  EXPECT_EQ(displayData["cellViewTag"], Value::array({1000, 1001}));
}

TEST_F(QuestionPageTest, TheColumnIsLaidOutOnceEveryLoadingCellHasReportedAndAgainOnLaterReports) {
  page->setContentOffset({0, 0});
  // The break makes the stem two lines, 38.4 points, which the web view reports as 39.
  show(plainQuestion(10, "Stem<br>second line", {"a", "b"}));
  EXPECT_EQ(host->layouts, 1);
  // One digit for each of the four cells: stem, two options and explanation. The explanation
  // counts as ready although it has loaded nothing, otherwise the first layout would wait for it.
  EXPECT_EQ(page->webViewState(), "1111");
  // The explanation is parked above the page, ready without loading.
  EXPECT_EQ(frameOf(3).origin.y, -500);
  EXPECT_FALSE(cell(3)->isNeedRead());
  EXPECT_TRUE(cell(3)->isHidden());
  // Stem: 10 + two lines + 20; options: 20 + one line.
  EXPECT_EQ(frameOf(0), (plat::Rect{{0, 0}, {320, 10 + 39 + 20}}));
  EXPECT_FALSE(cell(0)->isHidden());
  // The stem ends at 10 + 39 + 20 = 69. Lines between plain options have no height, so the next
  // option follows directly at 69 + 40 = 109.
  EXPECT_EQ(frameOf(1), (plat::Rect{{0, 69}, {320, 40}}));
  EXPECT_EQ(frameOf(2), (plat::Rect{{0, 109}, {320, 40}}));
  EXPECT_EQ(line(1)->frame().origin.y, 109);
  // The last option ends at 149, and the content reaches 44 points further. The parked explanation
  // adds nothing.
  EXPECT_EQ(page->contentSize().height, 149 + 44);

  // Showing the explanation: it loads, reports and joins the column; the page stays where the
  // learner scrolled once the host cleared isAgainDisplay.
  page->setIsAgainDisplay(false);
  page->setContentOffset({0, 20});
  // The outer list has one entry per explanation, and each entry holds the answer page first and
  // the analysis page second. The call supplies the texts; the reload below gets them loaded.
  page->explainViewReadData(Value::array(
      {Value::array({question_pages::modelPage("answer<br>A"), question_pages::modelPage("why")})}));
  // Reloading with 0 includes the explanation, whereas a reload with kExplanation leaves that cell
  // type out.
  page->webViewReloadHtml(0);
  ui.settle();
  EXPECT_EQ(host->layouts, 2);
  // 10 + 39 + 5 = 54 for the spacer, the analysis at 59, the cell 54 + 10 + 20 + 10.
  EXPECT_EQ(frameOf(3), (plat::Rect{{0, 149}, {320, 94}}));
  EXPECT_EQ(cell(3)->viewWithTag(JWQuestionCellView::kSpacerTag)->frame().origin.y, 54);
  EXPECT_EQ(cell(3)->webView(1)->frame().origin.y, 59);
  // The answer is now two lines, hence 39 points high, which pushes the spacer and the analysis
  // down.
  EXPECT_EQ(cell(3)->webView(0)->frame(), (plat::Rect{{2, 10}, {300, 39}}));
  EXPECT_EQ(page->contentSize().height, 149 + 94 + 44);
  // The taller content of 287 points leaves 87 points of scroll on a 200-point page, so 20 is a
  // valid offset and must survive the new layout.
  EXPECT_EQ(page->contentOffset().y, 20);

  // A new question scrolls back to the top.
  show(plainQuestion(10, "", {"a"}));
  EXPECT_EQ(page->contentOffset().y, 0);
  EXPECT_EQ(host->layouts, 3);
}

TEST_F(QuestionPageTest, ASetStacksSubQuestionStemsByTheirTextAndLines) {
  Value set = Value::dictionary({{"questionType", 50}});
  set["option"] = Value::array({questionData(10, "One<br>1<br>2", {"a"})});
  // The set has no stem of its own, so cell 0 is the sub-question's stem. Its three lines are 57.6
  // points, reported as 58.
  show(set);
  // Sub-question stem: 20 + three lines; its coloured line adds 1.
  EXPECT_EQ(frameOf(0), (plat::Rect{{0, 0}, {320, 20 + 58}}));
  EXPECT_EQ(line(0)->frame().origin.y, 78);
  // The stem ends at 78 and the coloured line takes one point, so the option starts at 79. In a
  // plain question the two would touch.
  EXPECT_EQ(frameOf(1).origin.y, 79);
  EXPECT_EQ(page->contentSize().height, 79 + 40 + 44);
}

TEST_F(QuestionPageTest, ACellThatNeverFinishesIsLeftOutAfterTheWaitAndJoinsWhenItReports) {
  displayData = plainQuestion(10, "Stem", {"a", "b"});
  // The steps of showing a question are done one by one here, because the hold on the web view
  // must be set after the cells exist and before their loading starts.
  page->clearLastTimeQuestionView();
  page->loadDisplayData(displayData);
  const auto late = cell(2)->webView(0);
  late->setHoldsLoads(true);
  page->webViewReloadHtml(JWQuestionCellView::kExplanation);
  ui.settle();
  // One missing report is enough to keep the whole column from being laid out, even though the
  // stem and the first option are done.
  EXPECT_EQ(host->layouts, 0);

  // The test moves the clock itself, so the limit can be checked to the millisecond: nothing just
  // before it, the layout exactly at it.
  time.advance(JWQuestionScrollView::kLoadWaitSeconds - 1ms);
  EXPECT_EQ(host->layouts, 0);
  time.advance(1ms);
  EXPECT_EQ(host->layouts, 1);
  EXPECT_TRUE(cell(2)->isHidden());
  // Stem 10 + 20 + 20 = 50, one option of 40 and the 44 below. The late cell leaves no gap.
  EXPECT_EQ(page->contentSize().height, 50 + 40 + 44);

  // Letting the load finish makes the cell report after the wait has run out, and that report
  // alone brings a second layout.
  late->setHoldsLoads(false);
  ui.settle();
  EXPECT_EQ(host->layouts, 2);
  EXPECT_FALSE(cell(2)->isHidden());
  EXPECT_EQ(frameOf(2).origin.y, 90);
  EXPECT_EQ(page->contentSize().height, 50 + 40 + 40 + 44);
}

TEST_F(QuestionPageTest, AnExplanationWithoutTextsDoesNotHoldThePageBack) {
  Value data = plainQuestion(10, "Stem", {"a"});
  data.erase("disPlayAnswer");
  data.erase("explain");
  // With 0 the explanation takes part in the loading, but it has no text whose load could be
  // reported. The layout must come at once, without the clock being moved, and still show the
  // cell.
  show(data, 0);
  EXPECT_EQ(host->layouts, 1);
  EXPECT_FALSE(cell(2)->isHidden());
}

TEST_F(QuestionPageTest, AnOptionTapIsReportedOnlyWhenAllowedAndWhenTheFingerDidNotMove) {
  show(plainQuestion(10, "", {"a", "b"}));
  const auto web = cell(1)->webView(0);
  // Each phase is followed by a settle so that the page's script has told the cell about it before
  // the next one is sent. Both variants end at {5, 9}, three points from the start, so what
  // decides is the Move event, not the distance.
  const auto tap = [&](bool move) {
    ASSERT_TRUE(web->sendTouch(plat::WebTouchPhase::Start, {5, 6}));
    ui.settle();
    if (move) {
      web->sendTouch(plat::WebTouchPhase::Move, {5, 9});
      ui.settle();
    }
    web->sendTouch(plat::WebTouchPhase::End, {5, 9});
    ui.settle();
  };
  tap(false);
  EXPECT_EQ(host->clicks, (std::vector<std::vector<std::string>>{{"1", "2"}}));
  // The point kept is where the touch began; the end at {5, 9} does not replace it.
  EXPECT_EQ(cell(1)->lastPoint(), (plat::Point{5, 6}));
  tap(true);
  EXPECT_EQ(host->clicks.size(), 1u);

  // A cancelled touch keeps the pending tap; the end then counts it.
  web->sendTouch(plat::WebTouchPhase::Start, {1, 1});
  web->sendTouch(plat::WebTouchPhase::Cancel, {1, 1});
  ui.settle();
  EXPECT_TRUE(cell(1)->isYetClick());

  page->setAllOptionViewClick(false);
  // The mark is set before the refused tap, to show that the tap neither reports a click nor
  // clears a choice already made.
  cell(1)->setMarkImageState(true);
  tap(false);
  EXPECT_EQ(host->clicks.size(), 1u);
  // Held back, the option keeps its mark.
  EXPECT_EQ(cell(1)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag)->image().name(),
            cell(1)->getSingleOrManySelectImage().name());

  // A tap beside the text goes through the cell's own control events.
  page->setAllOptionViewClick(true);
  // This tap goes to the cell and not its web view, yet must give the same report, here with the
  // pair of the first option.
  ASSERT_TRUE(ui.tap(cell(0))) << ui.lastFailure();
  EXPECT_EQ(host->clicks.size(), 2u);
  EXPECT_EQ(host->clicks.back(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(QuestionPageTest, AnImageTapAsksTheHostOnceUntilItIsDone) {
  show(plainQuestion(10, "See <img src='http://img.test/p.png' width='30' height='40'>", {"a"}));
  const auto stem = cell(0)->webView(0);
  ASSERT_TRUE(stem->clickElement("img"));
  ui.settle();
  EXPECT_EQ(host->images, (std::vector<std::string>{"http://img.test/p.png"}));
  // The flag goes up with the request and closes the page to further image taps. The page does not
  // lower it itself; the host has to do so when its picture is gone, or later taps are ignored.
  EXPECT_TRUE(page->isAnimation());
  // The rectangle is the image's place inside the web page, and its size follows the width and
  // height attributes of the tag.
  EXPECT_EQ(cell(0)->imageRect(), (plat::Rect{{0, 0}, {30, 40}}));
  stem->clickElement("img");
  ui.settle();
  EXPECT_EQ(host->images.size(), 1u);
  page->setIsAnimation(false);
  stem->clickElement("img");
  ui.settle();
  EXPECT_EQ(host->images.size(), 2u);
}

TEST_F(QuestionPageTest, QuestionTextsLoadNothingButTheirOwnPage) {
  auto engine = std::make_shared<JWQuestionModel>();
  const std::string option = engine->getHtmlOptionAndSubject(
      JWQuestionModel::kOptionColor,
      "<p onclick=\"steal()\">H<sub>2</sub>O <img src=\"http://img.test/w.png\" onerror=\"steal()\"></p>"
      "<script>window.ran = 1;</script><a href=\"http://example.com/\">more</a>");
  Value data = plainQuestion(10, "", {option});
  // The option is put in again so that the cell gets exactly the page built by the engine, not a
  // page wrapped around it.
  data["option"] = Value::array({option});
  show(data);
  const auto web = cell(0)->webView(0);
  // The script element would have set this variable, so "undefined" shows that it did not run.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("typeof window.ran"), "undefined");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementsByTagName('img').length"), "1");
  // A missing attribute reads as null, which joins to "null"; after the space comes the text "H2O
  // " with the blank before the image. So the handler is gone while the paragraph and its sub tag
  // remain.
  EXPECT_EQ(
      web->stringByEvaluatingJavaScriptFromString(
          "var p = document.getElementsByTagName('p')[0]; p.getAttribute('onclick') + ' ' + p.textContent"),
      "null H2O ");

  // A link, a redirect or a script's navigation: refused, the page stays.
  for (const auto type : {plat::WebViewNavigationType::LinkClicked, plat::WebViewNavigationType::Other})
    for (const char* address :
         {"http://example.com/", "javascript:steal()", "file:///etc/passwd", "thweb:::other"})
      EXPECT_FALSE(cell(0)->shouldStartLoadWithRequest(*web, plat::URLRequest(address), type)) << address;
  // The checks above ask the cell directly; this one goes through a real script navigation and
  // shows that the refusal takes effect in the web view too.
  web->stringByEvaluatingJavaScriptFromString("document.location = 'http://example.com/'");
  ui.settle();
  EXPECT_EQ(web->request().url, "about:blank");
  EXPECT_FALSE(web->isLoading());
}

TEST_F(QuestionPageTest, TheStemShowsItsVerdictAndTheHostGetsSwipesAndTheAnswerButton) {
  show(plainQuestion(10, "Stem", {"a"}));
  const auto verdict = [&] {
    return cell(0)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kVerdictImageTag)->image().name();
  };
  EXPECT_EQ(verdict(), "");
  // The list names results per question and an empty one counts as right when passed straight to
  // the page. The engine's event path differs: there an empty list leaves the verdict as it was.
  page->updateAllExplainViewTrueOrFlaseImage(Value::array());
  EXPECT_EQ(verdict(), cell(0)->getTrueOrFalseImage(true).name());
  // Without this check the test could pass with one and the same image for both verdicts.
  EXPECT_NE(verdict(), cell(0)->getTrueOrFalseImage(false).name());
  page->updateAllExplainViewTrueOrFlaseImage(Value::array({false}));
  EXPECT_EQ(verdict(), cell(0)->getTrueOrFalseImage(false).name());

  // Marks by tag.
  page->updateSelectAnswerImageView(Value::array({1001}), true);
  // Tag 1001 stands for cell 1, the first option after the stem.
  EXPECT_FALSE(cell(1)->viewWithTag(JWQuestionCellView::kAnsweredMarkerTag)->isHidden());
  // The call returns the cells it marked, looked up by tag, so the caller can go on working with
  // them.
  const auto marked = page->updateCurrentAnswerYetSelectImageView(Value::array({1001}), true);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0], cell(1));
  EXPECT_EQ(cell(1)->viewWithTagAs<plat::Label>(JWQuestionCellView::kChoiceLetterTag)->textColor(),
            plat::Color::whiteColor());

  ASSERT_TRUE(ui.swipe(page, plat::kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(ui.swipe(page, plat::kSwipeRight)) << ui.lastFailure();
  // A swipe to the left arrives as direction 2 and one to the right as 1.
  EXPECT_EQ(host->swipes, (std::vector<int>{2, 1}));

  // The answer button, once shown, sits 50 points under the stem text and reports the page.
  cell(0)->setAnswerBtnHiden(false);
  // The button's place is part of the stem's layout, so the cells are loaded again after it is
  // revealed.
  page->webViewReloadHtml(JWQuestionCellView::kExplanation);
  ui.settle();
  EXPECT_EQ(cell(0)->answerBtn()->frame().origin.y, 10 + 20 + 50);
  // Text to 30, a gap of 50, the button of 18 and 20 below it: the stem cell grows to 118 points.
  EXPECT_EQ(frameOf(0).size.height, 10 + 20 + 50 + 18 + 20);
  ASSERT_TRUE(ui.tap(cell(0)->answerBtn())) << ui.lastFailure();
  EXPECT_EQ(host->answerPages, (std::vector<JWQuestionScrollView*>{page.get()}));
}

// The self-assessment answers carry a radio mark, as a single choice's options do, that a tap
// turns on.
TEST_F(QuestionPageTest, SelfAssessmentAnswersShowAMarkThatTheChoiceTurnsOn) {
  for (const int type : {20, 25}) {
    show(plainQuestion(type, "Fill", {"I know", "I do not"}));
    const auto mark = [&](int i) {
      const auto view = cell(i)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag);
      // A cell without a mark view gives "none", which keeps it apart from a view whose image has
      // no name.
      return view ? view->image().name() : std::string("none");
    };
    EXPECT_EQ(mark(1), "dx") << type;
    EXPECT_EQ(mark(2), "dx") << type;
    cell(1)->setMarkImageState(true);
    EXPECT_EQ(mark(1), "dx_press") << type;
    // A cell changes its own mark only; turning the other answer off is left to the caller.
    EXPECT_EQ(mark(2), "dx") << type;
  }
}

TEST_F(QuestionPageTest, AnswerBoxesGrowWithTheTextAndScrollThePageWhileEdited) {
  show(plainQuestion(20, "Fill", {"I know", "I do not"}));
  const auto filling = cell(0)->textview();
  ASSERT_NE(filling, nullptr);
  // The answer box lies inside the stem cell, 20 points below the text that ends at 30, so its top
  // is 50.
  EXPECT_EQ(filling->frame().origin, (plat::Point{10, 10 + 20 + 20}));
  EXPECT_GE(filling->frame().size.height, ZUQQuizSubjectTextViiew::kMinimumHeight);
  // The cell closes 30 points below the box, whatever height the box has.
  EXPECT_EQ(frameOf(0).size.height, 50 + filling->frame().size.height + 30);

  // A tap on the page, outside the box, closes the stem box's keyboard.
  ASSERT_TRUE(filling->textView()->becomeFirstResponder());
  ASSERT_TRUE(ui.tap(cell(1))) << ui.lastFailure();
  EXPECT_FALSE(filling->textView()->isFirstResponder());

  show(plainQuestion(25, "Write<br>1<br>2<br>3<br>4<br>5", {"I know"}));
  const auto box = cell(0)->textview();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->frame().size.height, ZUQQuizSubjectTextViiew::kMinimumShortAnswerHeight);
  // Six lines are 115.2 points, reported as 116, so the box starts at 146.
  const double boxTop = 10 + 116 + 20;
  EXPECT_EQ(box->frame().origin.y, boxTop);
  const int before = host->layouts;
  // Seven lines outgrow the minimum height. The box's growth has to reach the cell, then the
  // column, where the option below moves down by the same amount.
  ASSERT_TRUE(ui.type(box->textView(), "a\nb\nc\nd\ne\nf\ng")) << ui.lastFailure();
  const double grown = box->frame().size.height;
  EXPECT_GT(grown, ZUQQuizSubjectTextViiew::kMinimumShortAnswerHeight);
  EXPECT_EQ(frameOf(0).size.height, boxTop + grown + 30);
  EXPECT_GT(host->layouts, before);
  EXPECT_EQ(frameOf(1).origin.y, boxTop + grown + 30);
  // The page moves just far enough for the box's bottom to clear the keyboard.
  EXPECT_GT(page->contentOffset().y, 0);
  const auto window = page->window();
  ASSERT_TRUE(window);
  // Both rectangles are taken in window coordinates. The visible bottom is the page's lower edge
  // or the top of the keyboard, whichever is higher.
  const double shownBottom = std::min(page->convertRectTo(page->bounds(), nullptr).maxY(),
                                      window->bounds().height() - plat::Keyboard::shared().height());
  // The box ends 10 points above that edge; half a point is allowed for rounding.
  EXPECT_NEAR(box->convertRectTo(box->bounds(), nullptr).maxY(), shownBottom - 10, 0.5);
  ASSERT_TRUE(box->textView()->resignFirstResponder());
  // Closing the keyboard takes the scrolling back, so the page returns to the top where it was
  // before the typing.
  EXPECT_EQ(page->contentOffset().y, 0);
}

}  // namespace

namespace {

// The answering screens' side: an option tap goes to the engine, whose answer sets the mark.
class EngineHost : public RecordingHost {
 public:
  // Closes the loop from tap to mark: the base class records the click, then the cell's pair of
  // sub-question and option goes to the engine, which keeps the choices.
  void cellViewSingleClick(JWQuestionCellView& cell) override {
    RecordingHost::cellViewSingleClick(cell);
    plat::Value pair = plat::Value::array();
    for (const auto& text : cell.optionIndexArray())
      pair.push_back(text);
    // The engine's answer is the option's new state, so the mark follows the engine and not the
    // tap itself.
    cell.setMarkImageState(engine->doCellClick(pair));
  }
  std::shared_ptr<JWQuestionModel> engine = std::make_shared<JWQuestionModel>();
};

class EnginePageTest : public QuestionPageTest {
 protected:
  // The host is exchanged before the base class sets up the screen, so that the page is connected
  // to this one. Done afterwards, taps could still go to the plain recorder.
  void SetUp() override {
    host = engineHost;
    QuestionPageTest::SetUp();
  }
  // The same object as host, kept under its own type because tests need to reach its engine.
  std::shared_ptr<EngineHost> engineHost = std::make_shared<EngineHost>();
};

TEST_F(EnginePageTest, TheEnginesDisplayDataFillsThePageAndItsTapsReachTheEngine) {
  plat::Error error;
  const auto question = CQuestion::objectWithDictionary(plat::Value::fromJSON(
      R"({"Id":7,"ComplexBody":"stem","BaseQuestionType":10,"SubQuestions":[{"Body":"<p>body</p>",
          "BaseQuestionType":10,"Options":["one","two"],"Answer":"B","Explanation":"why"}]})",
      &error));
  ASSERT_NE(question, nullptr);
  auto& engine = *engineHost->engine;
  // The question and the learner's answers come first, then the mode, and only then is the display
  // data read, since it is built from both.
  engine.loadQuestionData(question, std::make_shared<CAnwers>());
  engine.setQuestionDisplayMode(4);
  plat::Value data = engine.questionDisplayData();
  show(data);
  // Showing the page has written the cell tags into the display data. Handing that copy back gives
  // the engine the tags, which it could not know when it produced the data.
  engine.setQuestionDisplayData(displayData);
  const plat::Value& written = displayData;
  // The stem is cell 0, so the two options are cells 1 and 2.
  EXPECT_EQ(written["cellViewTag"], Value::array({1001, 1002}));

  // The engine's pages set 26-point lines without margins.
  EXPECT_EQ(frameOf(1).size.height, 20 + 26);
  const auto web = cell(2)->webView(0);
  ASSERT_TRUE(web->sendTouch(plat::WebTouchPhase::Start, {4, 4}));
  web->sendTouch(plat::WebTouchPhase::End, {4, 4});
  ui.settle();
  // Cell 2 reports the pair 1 and 2, and the engine files it as option "2" under sub-question "1".
  EXPECT_EQ(engine.curAlreadySelectDictionary()["1"], Value::array({"2"}));
  EXPECT_EQ(cell(2)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag)->image().name(),
            cell(2)->getSingleOrManySelectImage().name());
}

}  // namespace

namespace {

// The engine's events as the answering and exam screens pass them to the page.
TEST_F(QuestionPageTest, TheEnginesEventsShowOnThePageAndOnlyAskedWaitMessagesReachTheScreen) {
  JWQuestionModel engine;
  show(plainQuestion(10, "Stem", {"a", "b"}));
  std::vector<std::string> messages;
  // Takes the screen's path for an event: read it, show it on the page and collect any message for
  // the screen. The settle lets loads started by the event finish before the checks.
  const auto apply = [&](const Value& info) {
    question_page::showEngineEvent(question_page::readEngineEvent(info), engine, *page,
                                   [&](const std::string& message) { messages.push_back(message); });
    ui.settle();
  };
  // Builds an event as the engine sends it, with the parameters under numbered keys "1" and "2"; a
  // missing second one is present as null.
  const auto event = [](const char* name, Value first, Value second = Value()) {
    return Value::dictionary({{JWQuestionModel::kEventNameKey, name},
                              {std::string(JWQuestionModel::kEventParameterKey) + "1", std::move(first)},
                              {std::string(JWQuestionModel::kEventParameterKey) + "2", std::move(second)}});
  };

  apply(event("selectAnswerUpdate", Value::array({1001})));
  EXPECT_FALSE(cell(1)->viewWithTag(JWQuestionCellView::kAnsweredMarkerTag)->isHidden());
  // The tag list picks single cells, so the option that was not named stays without the marker.
  EXPECT_TRUE(cell(2)->viewWithTag(JWQuestionCellView::kAnsweredMarkerTag)->isHidden());
  apply(event("currentAnswerUpdate", Value::array({1002})));
  EXPECT_EQ(cell(2)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag)->image().name(),
            cell(2)->getSingleOrManySelectImage().name());
  apply(event("trueOrFlaseImageUpdate", Value::array({false})));
  EXPECT_EQ(cell(0)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kVerdictImageTag)->image().name(),
            cell(0)->getTrueOrFalseImage(false).name());
  // Empty lists change nothing.
  apply(event("trueOrFlaseImageUpdate", Value::array()));
  EXPECT_EQ(cell(0)->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kVerdictImageTag)->image().name(),
            cell(0)->getTrueOrFalseImage(false).name());

  // The explanation joins the column and the options are locked.
  const int before = host->layouts;
  // The event gets the explanation loaded, which is why a further layout is expected, and it also
  // hides the commit button.
  apply(event("allExplainUpdate", false));
  EXPECT_GT(host->layouts, before);
  EXPECT_FALSE(cell(3)->isHidden());
  EXPECT_FALSE(cell(1)->isMayClick());
  EXPECT_TRUE(page->commitButton()->isHidden());

  // A message needs both the flag and a text: the first case lacks the flag, the second has a
  // number for its text, so "wait" alone gets through.
  for (const auto& [shown, text] : std::vector<std::pair<Value, Value>>{
           {Value(false), Value("not asked")}, {Value(true), Value(5)}, {Value(true), Value("wait")}})
    apply(event("showWaitView", shown, text));
  EXPECT_EQ(messages, std::vector<std::string>{"wait"});

  // The screen's own event and an event without a name leave the page alone.
  const int settled = host->layouts;
  apply(event("updateAnswer", true));
  // A name that is not a text is read as an empty name, which matches no event and is dropped
  // without an error.
  apply(Value::dictionary({{JWQuestionModel::kEventNameKey, 7}}));
  EXPECT_EQ(question_page::readEngineEvent(Value::dictionary({{JWQuestionModel::kEventNameKey, 7}})).name,
            "");
  // The layout count shows that neither event caused the column to be laid out again.
  EXPECT_EQ(host->layouts, settled);
}

}  // namespace
