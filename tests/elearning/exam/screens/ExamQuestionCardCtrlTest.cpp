// The exam answer card presented over a stand-in exam screen: the four pages, the looks of the
// buttons, switching pages (with the analytics the container hears) and what the card tells
// its owner.

#include <gtest/gtest.h>

#include "ExamAnalyticsListener.h"
#include "elearning/exam/screens/ExamQuestionCardCtrl.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "support/ui/UIDriver.h"

namespace {

// Stands in for the exam screen as the card's owner and writes down the callbacks in the order
// they arrive.
class RecordingOwner : public ExamQuestionCardDelegate {
 public:
  // A set of flags that tells the card which optional callbacks this owner takes, here both of
  // them.
  unsigned answers() const override { return kQuestionCardSelectedExam | kQuestionCardCommitExamAnswer; }
  void questionCardSelected_Exam(long long index) override {
    calls.push_back("selected " + std::to_string(index));
  }
  void questionCardCommitExamAnswer() override { calls.push_back("commit"); }
  std::vector<std::string> calls;
};

// One question of a paper; the defaults describe one that is neither answered nor marked, so {"1"}
// is enough for it.
struct Item {
  std::string id;
  std::int64_t status = 0;
  bool marked = false;
};

// Builds a paper part the way the exam screen hands it over: the cards go into a value array,
// wrapped as objects and not as plain dictionaries.
std::shared_ptr<CPaperPart> part(const std::string& title, const std::vector<Item>& items) {
  auto paperPart = std::make_shared<CPaperPart>();
  paperPart->setTitle(title);
  plat::Value cards = plat::Value::array();
  for (const auto& item : items) {
    auto card = std::make_shared<CQuestionCard>();
    card->setSub_id(item.id);
    card->setStatus(item.status);
    card->setHasMarked(item.marked);
    cards.push_back(plat::Value(card));
  }
  paperPart->setQuestionIds(std::move(cards));
  return paperPart;
}

// Presents a fresh card over an empty exam screen at each open. The owner and the listener last
// for the whole test, so what they record adds up over several cards.
class ExamQuestionCardTest : public ScreenTest {
 protected:
  // The listener is in place before a card exists, so no event is missed; resetting the hub
  // afterwards keeps it from hearing the next test.
  ExamQuestionCardTest() : listener(ExamAnalyticsListener::listenTo(ExamQuestionCardCtrl::kAnalyticsEvent)) {}
  ~ExamQuestionCardTest() override { KQPWendel::resetInstance(); }

  // Questions 1-6 in "Single choice" (2 right and marked), 7-8 in the second part (7 wrong).
  void open(bool anyAnswered = true, long long current = 0) {
    // Status 3 is a right answer, 2 a wrong one and 0 none. When nothing is answered question 2
    // still carries its mark.
    const std::int64_t two = anyAnswered ? 3 : 0;
    const std::int64_t seven = anyAnswered ? 2 : 0;
    // The title carries markup so that the tests can see the tags removed from the page's heading.
    const std::string title = "<b>Single</b> choice";
    card = std::make_shared<ExamQuestionCardCtrl>();
    card->setAnswerArr({part(title, {{"1"}, {"2", two, true}, {"3"}, {"4"}, {"5"}, {"6"}}),
                        part("Judgement", {{"7", seven}, {"8"}})});
    if (anyAnswered)
      card->setDoneAnswerArr({part(title, {{"2", two, true}}), part("Judgement", {{"7", seven}})});
    card->setNotYetAnswerArr({part(title, {{"1"}, {"3"}, {"4"}, {"5"}, {"6"}}), part("Judgement", {{"8"}})});
    card->setUnSureAnswerArr({part(title, {{"2", two, true}})});
    card->setQuestionMode(2);
    card->setCurrentAnswerIndex(current);
    card->setDelegate(owner);
    exam = ui.show(std::make_shared<plat::ViewController>());
    exam->presentViewController(card, true);
    // The card is presented with an animation, which has to finish before its buttons can be
    // tapped.
    ui.runAnimations();
  }
  // The index is the question's place in the whole paper from 0, so question 7 is index 6 on
  // whichever page it appears. A page that does not hold the question gives null.
  std::shared_ptr<plat::Button> button(int page, long long index) const {
    return card->pageView(page)->viewWithTagAs<plat::Button>(ExamQuestionCardCtrl::tagBase(page) + index);
  }
  // The badge laid over a button.
  std::shared_ptr<plat::View> badgeOf(int page, long long index) const {
    // Relies on the page adding a badge directly after its button. The loop stops one view early
    // so that views[i + 1] exists, which also covers a page without views.
    const auto& views = card->pageView(page)->subviews();
    for (std::size_t i = 0; i + 1 < views.size(); ++i)
      if (views[i] == button(page, index)) return views[i + 1];
    return nullptr;
  }
  static std::string background(const std::shared_ptr<plat::Button>& b, unsigned state = plat::kStateNormal) {
    return b->backgroundImageForState(state).name();
  }

  std::shared_ptr<ExamAnalyticsListener> listener;
  std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
  std::shared_ptr<plat::ViewController> exam;
  std::shared_ptr<ExamQuestionCardCtrl> card;
};

TEST(ExamQuestionCardColumns, FiveColumnsOnBothPhoneWidths) {
  EXPECT_EQ(ExamQuestionCardCtrl::columnsForWidth(320), 5);
  EXPECT_EQ(ExamQuestionCardCtrl::columnsForWidth(375), 5);
  // The tags go, attributes included, the text between them stays, and four spaces are put in
  // front.
  EXPECT_EQ(ExamQuestionCardCtrl::partTitle("<span style=\"x\">Part</span> <b>1</b>"), "    Part 1");
}

TEST_F(ExamQuestionCardTest, PagesGroupTheQuestionsUnderTheirPartsWithTheirPaperNumbers) {
  open();
  const double width = card->view()->frame().size.width;
  ASSERT_EQ(width, 375);
  EXPECT_EQ(card->navigationView()->frame().size.height, 108);
  // The pages start at 106, two points above the 108 of the navigation view, and the content is
  // four screens wide: 1500 points at a width of 375.
  EXPECT_EQ(card->outScrollView()->frame(),
            (plat::Rect{{0, 64 + 42}, {width, card->view()->frame().size.height - 150}}));
  EXPECT_EQ(card->outScrollView()->contentSize().width, 4 * width);
  for (int page = 0; page < 4; ++page)
    EXPECT_EQ(card->pageView(page)->frame().origin.x, page * width);

  // The title is the first view of the page, ahead of the buttons of its part.
  const auto title = std::dynamic_pointer_cast<plat::Label>(card->scrollView()->subviews().front());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "    Single choice");
  // Buttons are 33 points square, the first at y 33 + 22 = 55. Question 6 starts a second row 55
  // points lower, and the second part repeats the 33 + 22 offset from 180 on, which puts question
  // 7 at 235.
  EXPECT_EQ(button(0, 0)->frame(), (plat::Rect{{15, 33 + 22}, {33, 33}}));
  EXPECT_EQ(button(0, 5)->frame(), (plat::Rect{{15, 33 + 22 + 55}, {33, 33}}));
  // Six questions take two rows; the second part's title follows 147 points further down.
  EXPECT_EQ(button(0, 6)->frame().origin.y, 33 + 147 + 33 + 22);
  EXPECT_EQ(button(0, 6)->currentTitle(), "7");

  // A filtered page keeps the paper's numbers, and an answered, marked question shows the badge
  // on every page it is on.
  EXPECT_EQ(button(1, 1)->currentTitle(), "2");
  // Question 2 comes first among the answered ones, so it takes the first column although its
  // number and its tag stay those of the paper.
  EXPECT_EQ(button(1, 1)->frame().origin.x, 15);
  EXPECT_EQ(button(1, 6)->currentTitle(), "7");
  EXPECT_EQ(button(2, 7)->currentTitle(), "8");
  EXPECT_EQ(button(3, 1)->currentTitle(), "2");
  // These are the pages that hold question 2: the whole paper, the answered and the unsure ones.
  // Question 7 is answered but not marked, so its badge stays hidden.
  for (int page : {0, 1, 3})
    EXPECT_FALSE(badgeOf(page, 1)->isHidden()) << page;
  EXPECT_TRUE(badgeOf(0, 6)->isHidden());
  // Question 1 is unanswered and has no button on the answered page.
  EXPECT_EQ(button(1, 0), nullptr);
}

TEST_F(ExamQuestionCardTest, LooksTellAnsweredAndTheQuestionOnScreen) {
  open(true, 1);
  // Card mode 2 tells only answered or not, right or wrong alike.
  EXPECT_EQ(background(button(0, 1)), "tika_dui_current_yida");
  // Question 2 is both answered and on screen, and the picture shows the two together; the pressed
  // look has a picture of its own.
  EXPECT_EQ(background(button(0, 1), plat::kStateHighlighted), "tika_dui_current_yida_click");
  EXPECT_EQ(background(button(0, 6)), "tika_yida_normal");
  EXPECT_EQ(button(0, 6)->currentTitleColor(), plat::Color::whiteColor());
  EXPECT_EQ(background(button(0, 0)), "tika_undo_normal");
  EXPECT_EQ(background(button(0, 0), plat::kStateHighlighted), "tika_undo_click");
  EXPECT_EQ(button(0, 0)->currentTitleColor(), plat::Color::rgb255(0x81, 0x81, 0x81));
  EXPECT_EQ(card->currentSelectBtn(), button(0, 1));
  EXPECT_TRUE(card->commitButton()->isEnabled());
  EXPECT_EQ(card->commitButton()->currentTitle(), "交卷");

  open(false, 0);
  // Question 1 is on screen and unanswered here. With no answer in the whole paper, the commit
  // button is disabled.
  EXPECT_EQ(background(button(0, 0)), "tika_current_normal");
  EXPECT_FALSE(card->commitButton()->isEnabled());
}

TEST_F(ExamQuestionCardTest, SwitchingPagesReportsTheirLabelsOnceEach) {
  open();
  ASSERT_TRUE(ui.tap(card->segmentView()->btnArray().at(0))) << ui.lastFailure();
  EXPECT_TRUE(listener->heardEvents.empty());  // the page already shown

  ASSERT_TRUE(ui.tap(card->segmentView()->btnArray().at(1))) << ui.lastFailure();
  ui.runAnimations();
  // Segment tags count from 1 while btnArray counts from 0, so the button at place 1 gives tag 2.
  EXPECT_EQ(card->currentSegTag(), 2);
  EXPECT_EQ(card->outScrollView()->contentOffset().x, card->outScrollView()->frame().size.width);

  // A swipe that settles nearest to the third page selects its segment.
  const double width = card->outScrollView()->frame().size.width;
  // The offset is 40 points past the third page, so the nearest page is still the third, with tag
  // 3. Setting the offset does not decelerate, so the test makes the delegate call itself.
  card->outScrollView()->setContentOffset({2 * width + 40, 0});
  card->scrollViewDidEndDecelerating(*card->outScrollView());
  ui.runAnimations();
  EXPECT_EQ(card->currentSegTag(), 3);
  // One entry for the tap and one for the swipe: the scrolling that a tap sets off is not reported
  // a second time.
  EXPECT_EQ(listener->heardEvents,
            (std::vector<std::string>{"ele_exam_carditem 已做", "ele_exam_carditem 未做"}));
  EXPECT_EQ(card->segmentView()->selectBtnTag(), 203 + JWSegmentView::kTagOffset);
}

TEST_F(ExamQuestionCardTest, AQuestionOnAFilteredPageSendsItsPaperIndex) {
  open();
  ASSERT_TRUE(ui.tap(card->segmentView()->btnArray().at(2))) << ui.lastFailure();
  ui.runAnimations();
  // Question 8 stands on the unanswered page after five others, yet the owner hears 7, its index
  // in the paper, and not its place on the page.
  ASSERT_TRUE(ui.tap(button(2, 7))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"selected 7"}));

  open();
  ASSERT_TRUE(ui.tap(card->commitButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"selected 7", "commit"}));

  open();
  ASSERT_TRUE(ui.tap(card->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  // Closing with the left button tells the owner nothing, so the two calls from before remain.
  EXPECT_EQ(owner->calls.size(), 2u);
}

}  // namespace
