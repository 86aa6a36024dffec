// The quiz question pages as the overlay drives them: built from the quiz model's display data,
// loaded, stacked from what the web views measure, marked, and tapped through the pages' scripts.
//
// Texts are plain, so the heights follow the web view's rule: one line of the unstyled page
// measures 20 points (16 × 1.2, rounded up).

#include <gtest/gtest.h>

#include <utility>

#include "elearning/questions/pages/QuestionColumnFixture.h"
#include "elearning/video/Quiz/VMQuestionScrollView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;
using Cell = VMQuestionCellView;

class RecordingController : public VMQuestionScrollViewDelegate {
 public:
  void allCellViewsDidFinishLoad() override { ++layouts; }
  void cellViewSingleClick(VMQuestionCellView& cell) override { clicks.push_back(cell.optionIndexArray()); }
  void scrollViewLeftAndRightDarg(int direction) override { swipes.push_back(direction); }
  void showBagScrollView(const std::string& address) override { images.push_back(address); }
  int layouts = 0;
  std::vector<std::vector<std::string>> clicks;
  std::vector<int> swipes;
  std::vector<std::string> images;
};

using question_pages::questionData;

class VMQuestionPagesTest
    : public question_pages::ColumnScreenTest<VMQuestionScrollView, RecordingController> {
 protected:
  VMQuestionPagesTest() : ColumnScreenTest({{0, 44}, {320, 276}}) {}
  double top(std::size_t i) { return cell(i)->frame().origin.y; }
  double height(std::size_t i) { return cell(i)->frame().size.height; }

  std::shared_ptr<VMQuestionScrollView>& pages = column;
  std::shared_ptr<RecordingController>& controller = host;
};

TEST_F(VMQuestionPagesTest, PagesTagsAndOptionListsFollowTheDisplayData) {
  struct Case {
    const char* name;
    Value data;
    std::vector<std::int32_t> kinds;
    std::vector<std::vector<std::string>> pairs;
    std::vector<std::string> letters;
  };
  Value compound = Value::dictionary({{"questionType", 50}, {"subject", "Read"}});
  compound["option"] =
      Value::array({questionData(10, "One", {"a", "b"}), questionData(15, "Two", {"c", "d"})});
  Value noStem = questionData(30, "", {"对", "错"});
  noStem.erase("subject");
  const std::vector<Case> cases{
      {"single choice with a stem",
       questionData(10, "Stem", {"a", "b", "c", "d"}),
       {2, 3, 3, 3, 3, 9},
       {{}, {"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "4"}, {}},
       {"", "A", "B", "C", "D", ""}},
      {"true/false without a stem", noStem, {8, 8, 9}, {{"1", "1"}, {"1", "2"}, {}}, {"A", "B", ""}},
      {"compound",
       compound,
       {2, 1, 3, 3, 9, 1, 4, 4, 9},
       {{}, {}, {"1", "1"}, {"1", "2"}, {}, {}, {"2", "1"}, {"2", "2"}, {}},
       {"", "", "A", "B", "", "", "A", "B", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    displayData = c.data;
    pages->clearLastTimeQuestionView();
    pages->loadDisplayData(displayData);
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      ASSERT_NE(cell(i), nullptr) << i;
      EXPECT_EQ(cell(i)->tag(), 1000 + static_cast<long>(i));
      EXPECT_EQ(cell(i)->cellType(), c.kinds[i]) << i;
      EXPECT_EQ(cell(i)->optionIndexArray(), c.pairs[i]) << i;
      EXPECT_TRUE(cell(i)->isHidden());
      EXPECT_EQ(height(i), 1);
      if (const auto letter = cell(i)->viewWithTagAs<plat::Label>(Cell::kOptionLetterTag))
        EXPECT_EQ(letter->text(), c.letters[i]) << i;
      else
        EXPECT_EQ(c.letters[i], "") << i;
    }
    EXPECT_EQ(cell(c.kinds.size()), nullptr);
    // Without colours there are no separators.
    EXPECT_EQ(pages->viewWithTag(4000), nullptr);
  }
  EXPECT_EQ(std::as_const(displayData)["option"][0]["cellViewTag"], Value::array({1002, 1003}));
  EXPECT_EQ(std::as_const(displayData)["option"][1]["cellViewTag"], Value::array({1006, 1007}));
  EXPECT_EQ(cell(4)->loadStringArray(), (std::vector<std::string>{question_pages::modelPage("answer"),
                                                                  question_pages::modelPage("why")}));
  EXPECT_NE(cell(4)->webView(1), nullptr);

  Value single = questionData(10, "Stem", {"a", "b", "c", "d"});
  pages->clearLastTimeQuestionView();
  pages->loadDisplayData(single);
  EXPECT_EQ(single["cellViewTag"], Value::array({1001, 1002, 1003, 1004}));

  // Separators: one 1-point line per colour, from the top.
  pages->setLineColorArray({plat::Color::redColor(), plat::Color::whiteColor()});
  show(questionData(10, "Stem", {"a"}));
  ASSERT_NE(pages->viewWithTag(4001), nullptr);
  EXPECT_EQ(pages->viewWithTag(4001)->frame().size.height, 2);
  EXPECT_EQ(pages->viewWithTag(4001)->frame().origin.y, top(1) + height(1));
  EXPECT_EQ(top(1), height(0) + 2);
}

TEST_F(VMQuestionPagesTest, TheColumnStacksOnceTheLastLoadingPageHasReported) {
  Value data = questionData(10, "Stem", {"a", "b"});
  data["commitBtnDisplay"] = true;
  show(data);
  EXPECT_EQ(controller->layouts, 1);
  EXPECT_EQ(pages->webViewState(), "1111");
  // The explanation is parked out of sight, hidden, and takes no part.
  EXPECT_EQ(top(3), VMQuestionScrollView::kParkedY);
  EXPECT_TRUE(cell(3)->isHidden());
  EXPECT_FALSE(cell(3)->isNeedRead());
  // Stem: 20 above the text; options: 8 above and below.
  EXPECT_EQ(top(0), 0);
  EXPECT_EQ(height(0), 40);
  EXPECT_EQ((std::vector<double>{top(1), height(1), top(2), height(2)}),
            (std::vector<double>{40, 36, 76, 36}));
  // The commit button's centre is one button height below the column; 30 points follow it.
  const auto button = pages->commitButton();
  EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(button->currentTitle(), "提 交");
  EXPECT_EQ(button->frame().size.width, 320 - 88);
  EXPECT_EQ(button->center().x, 160);
  EXPECT_EQ(button->center().y, 112 + 44);
  EXPECT_EQ(pages->contentSize().height, 112 + 44 + 22 + 30);

  // All pages, the explanation with its two texts, and no commit button.
  pages->setCommitBtnHidden(true);
  pages->webViewReloadHtml(0);
  ui.settle();
  EXPECT_EQ(controller->layouts, 2);
  EXPECT_FALSE(cell(3)->isHidden());
  EXPECT_EQ(top(3), 112);
  EXPECT_EQ(height(3), 20 + 20 + 20 + 10);
  EXPECT_EQ(cell(3)->webView(1)->frame().origin.y, 0 + 20 + 20);
  EXPECT_EQ(pages->contentSize().height, 112 + 70);

  // A compound question's sub-question stem: 10 above and below.
  Value compound = Value::dictionary({{"questionType", 50}});
  compound["option"] = Value::array({questionData(10, "One", {"a"})});
  show(compound);
  EXPECT_EQ(cell(0)->cellType(), Cell::kSubQuestionStem);
  EXPECT_EQ(height(0), 40);
  EXPECT_EQ(top(1), 40);
}

TEST_F(VMQuestionPagesTest, AnExplanationWithoutTextsIsCountedAsReportedAtOnce) {
  Value data = questionData(10, "Stem", {"a"});
  data.erase("disPlayAnswer");
  show(data, 0);
  EXPECT_TRUE(cell(2)->loadStringArray().empty());
  EXPECT_EQ(controller->layouts, 1);
  EXPECT_EQ(pages->webViewState(), "111");
  EXPECT_FALSE(cell(2)->isHidden());
  EXPECT_EQ(top(2), 76);

  // A report from a page the reload does not know changes nothing.
  pages->clearLastTimeQuestionView();
  EXPECT_EQ(pages->webViewState(), "");
  EXPECT_TRUE(pages->isAgainDisplay());
}

TEST_F(VMQuestionPagesTest, OptionTapsThroughTheBridgeChooseOnlyAStillFinger) {
  show(questionData(10, "Stem", {"a", "b <img src='http://img.test/p.png' width='20' height='10'>"}));
  const auto plain = cell(1)->webView(0);
  const auto pictured = cell(2)->webView(0);

  // Plain option: the end of the touch counts at the next turn of the run loop.
  ASSERT_TRUE(plain->sendTouch(plat::WebTouchPhase::Start, {5, 6}));
  ui.settle();
  EXPECT_EQ(cell(1)->lastPoint(), (plat::Point{5, 6}));
  EXPECT_TRUE(cell(1)->isYetClick());
  plain->sendTouch(plat::WebTouchPhase::End, {5, 6});
  ui.settle();
  EXPECT_EQ(controller->clicks, (std::vector<std::vector<std::string>>{{"1", "1"}}));

  // A finger that moves chooses nothing.
  plain->sendTouch(plat::WebTouchPhase::Start, {5, 6});
  plain->sendTouch(plat::WebTouchPhase::Move, {5, 30});
  plain->sendTouch(plat::WebTouchPhase::End, {5, 30});
  ui.settle();
  EXPECT_EQ(controller->clicks.size(), 1u);

  // An option holding a picture waits half a second, so a tap on the picture can take it back.
  pictured->sendTouch(plat::WebTouchPhase::Start, {5, 6});
  pictured->sendTouch(plat::WebTouchPhase::End, {5, 6});
  ui.settle();
  EXPECT_EQ(controller->clicks.size(), 1u);
  time.advance(500ms);
  ui.settle();
  EXPECT_EQ(controller->clicks.back(), (std::vector<std::string>{"1", "2"}));

  pictured->sendTouch(plat::WebTouchPhase::Start, {5, 6});
  ASSERT_TRUE(pictured->clickElement("img"));
  pictured->sendTouch(plat::WebTouchPhase::End, {5, 6});
  time.advance(500ms);
  ui.settle();
  EXPECT_EQ(controller->clicks.size(), 2u);
  EXPECT_EQ(controller->images, (std::vector<std::string>{"http://img.test/p.png"}));
  EXPECT_EQ(cell(2)->imageRect().size, (plat::Size{20, 10}));
  EXPECT_TRUE(pages->isAnimation());
  // Further picture taps are ignored until the flag is cleared.
  pictured->clickElement("img");
  ui.settle();
  EXPECT_EQ(controller->images.size(), 1u);

  // Stems get no touch scripts; an option that may not be tapped reports nothing.
  EXPECT_FALSE(cell(0)->webView(0)->sendTouch(plat::WebTouchPhase::Start, {1, 1}));
  pages->setAllOptionViewClick(false);
  plain->sendTouch(plat::WebTouchPhase::Start, {5, 6});
  plain->sendTouch(plat::WebTouchPhase::End, {5, 6});
  ui.settle();
  EXPECT_EQ(controller->clicks.size(), 2u);
}

TEST_F(VMQuestionPagesTest, OnlyThePagesOwnLoadAndItsReportsAreAllowed) {
  show(questionData(10, "Stem", {"a"}));
  const auto web = cell(1)->webView(0);
  const auto asks = [&](const std::string& url) {
    plat::URLRequest request;
    request.url = url;
    return cell(1)->shouldStartLoadWithRequest(*web, request, plat::WebViewNavigationType::Other);
  };
  EXPECT_TRUE(asks("about:blank"));
  EXPECT_TRUE(asks(""));
  for (const char* refused : {"http://elsewhere.test/", "javascript:alert(1)", "file:///etc/passwd",
                              "thweb:::touch", "image:::nope"})
    EXPECT_FALSE(asks(refused)) << refused;
  // Consumed report forms never navigate, even malformed.
  EXPECT_FALSE(asks("thweb:::touch:::start:::x"));
  EXPECT_FALSE(asks("image:::click"));
  EXPECT_TRUE(controller->clicks.empty());
  // The bank's own scripts do not run.
  EXPECT_FALSE(web->javaScriptEnabled);
}

TEST_F(VMQuestionPagesTest, MarksSwapTheAccentColourOnScreenOnlyAndSwipesGoToTheController) {
  const std::string text = "<font color=\"#ff8d14\">a</font>";
  show(questionData(15, "Stem", {text, "b"}));
  const int before = controller->layouts;
  auto option = cell(1);
  option->setMarkImageState(true);
  ui.settle();
  EXPECT_EQ(option->viewWithTagAs<plat::ImageView>(Cell::kChoiceMarkTag)->image().name(),
            option->chosenMarkImage().name());
  EXPECT_EQ(option->viewWithTagAs<plat::Label>(Cell::kOptionLetterTag)->textColor(),
            plat::Color::rgb255(0, 0, 0));
  EXPECT_EQ(option->loadStringArray(), (std::vector<std::string>{question_pages::modelPage(text)}));
  // The recoloured document reports again, and the column is stacked again.
  EXPECT_EQ(controller->layouts, before + 1);
  option->setMarkImageState(false);
  EXPECT_EQ(option->viewWithTagAs<plat::Label>(Cell::kOptionLetterTag)->textColor(),
            plat::Color::rgb255(0xC3, 0xC3, 0xC3));

  pages->updateSelectAnswerImageView(Value::array({1001, 1999}), true);
  EXPECT_FALSE(option->viewWithTag(Cell::kRightAnswerMarkTag)->isHidden());
  // The tick stands clear of the option's letter.
  EXPECT_FALSE(option->viewWithTag(Cell::kRightAnswerMarkTag)
                   ->frame()
                   .intersects(option->viewWithTag(Cell::kOptionLetterTag)->frame()));
  EXPECT_TRUE(cell(2)->viewWithTag(Cell::kRightAnswerMarkTag)->isHidden());
  EXPECT_EQ(pages->updateCurrentAnswerYetSelectImageView(Value::array({1002}), true).size(), 1u);

  ASSERT_TRUE(ui.swipe(pages, plat::kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(ui.swipe(pages, plat::kSwipeRight)) << ui.lastFailure();
  EXPECT_EQ(controller->swipes, (std::vector<int>{2, 1}));
}

}  // namespace
