// The exercise answer card pushed over a stand-in answering screen: the grid, the looks of the
// buttons, the bottom button and what the card tells its owner.

#include <gtest/gtest.h>

#include "elearning/questions/screens/QuestionCardViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "support/ui/UIDriver.h"

namespace {

// Tells the card through a bit mask which calls it takes, and logs the calls as text, so a test
// can compare what arrived, in which order, or that nothing did.
class RecordingOwner : public QuestionCardViewDelegate {
 public:
  explicit RecordingOwner(unsigned answered) : answered_(answered) {}
  unsigned answers() const override { return answered_; }
  void questionCardSelected(long long index) override {
    calls.push_back("selected " + std::to_string(index));
  }
  void questionCardCommitAnswer() override { calls.push_back("commit"); }
  void questionCardRestartAnswer() override { calls.push_back("restart"); }
  std::vector<std::string> calls;

 private:
  unsigned answered_;
};

// The mask of an owner that takes all three calls; passing 0 instead makes one that takes none.
constexpr unsigned kAll = QuestionCardViewDelegate::kQuestionCardSelected |
                          QuestionCardViewDelegate::kQuestionCardCommitAnswer |
                          QuestionCardViewDelegate::kQuestionCardRestartAnswer;

// A part holding one card per status.
std::shared_ptr<CPaperPart> part(const std::vector<std::int64_t>& statuses) {
  auto paperPart = std::make_shared<CPaperPart>();
  plat::Value cards = plat::Value::array();
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    auto card = std::make_shared<CQuestionCard>();
    // Ids start at 100, well away from the question indexes, so one cannot pass for the other.
    card->setSub_id(std::to_string(100 + i));
    card->setStatus(statuses[i]);
    cards.push_back(plat::Value(card));
  }
  paperPart->setQuestionIds(std::move(cards));
  return paperPart;
}

class QuestionCardTest : public ScreenTest {
 protected:
  // Each call builds a new owner, navigation stack and card, so the call log starts empty even
  // when a test opens the card several times. The parts, index and mode are set before the push,
  // so the card has them when it first appears.
  void open(std::vector<std::shared_ptr<CPaperPart>> parts, long long mode, long long current = 0,
            unsigned answered = kAll) {
    owner = std::make_shared<RecordingOwner>(answered);
    answering = std::make_shared<plat::ViewController>();
    nav = ui.showInNavigation(answering);
    card = std::make_shared<QuestionCardViewController>();
    card->setDelegate(owner);
    card->setAnswerArr(std::move(parts));
    card->setCurrentAnswerIndex(current);
    card->setQuestionMode(mode);
    nav->pushViewController(card, true);
    ui.runAnimations();
  }
  // The tag is 600 plus the index counted across all parts, not within one part. The result is
  // null when no question has that index.
  std::shared_ptr<plat::Button> button(long long index) const {
    return card->scrollView()->viewWithTagAs<plat::Button>(600 + index);
  }
  static plat::Color grey() { return plat::Color::rgb255(0x8F, 0x8F, 0x8F); }
  static plat::Color orange() { return plat::Color::rgb255(0xC3, 0x82, 0x06); }

  std::shared_ptr<RecordingOwner> owner;
  std::shared_ptr<plat::ViewController> answering;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<QuestionCardViewController> card;
};

// Seen at width 375, buttons are 38 wide and 60 apart from 15, so the sixth ends at 353. That
// would not fit in 320, which gets five. At 414 a seventh would end at 413, right at the edge, and
// the count stays at six.
TEST(QuestionCardColumns, FollowTheViewWidth) {
  EXPECT_EQ(QuestionCardViewController::columnsForWidth(320), 5);
  EXPECT_EQ(QuestionCardViewController::columnsForWidth(375), 6);
  EXPECT_EQ(QuestionCardViewController::columnsForWidth(414), 6);
}

TEST_F(QuestionCardTest, NumbersTheQuestionsAcrossPartsInRowsOfTheGrid) {
  open({part(std::vector<std::int64_t>(10, 0)), part(std::vector<std::int64_t>(6, 0)), part({})}, 1);
  ASSERT_EQ(card->view()->frame().size.width, 375);  // six columns
  // Buttons step by 60 in both directions: index 5 sits at 15 + 5 * 60 = 315, and index 6 starts
  // the next row at 22 + 60 = 82.
  EXPECT_EQ(button(0)->frame(), (plat::Rect{{15, 22}, {38, 38}}));
  EXPECT_EQ(button(5)->frame(), (plat::Rect{{315, 22}, {38, 38}}));
  EXPECT_EQ(button(6)->frame(), (plat::Rect{{15, 82}, {38, 38}}));
  // Ten questions take two rows; the next part starts 157 points down, its first button
  // numbered on from the first part.
  EXPECT_EQ(button(10)->currentTitle(), "11");
  // The rows of a part match count / 6 + 1 in whole numbers: 10 questions give 2 and 6 questions
  // give 2 as well, which is why both parts are 157 high.
  EXPECT_EQ(button(10)->frame().origin, (plat::Point{15, 157 + 22}));
  // Six questions fill one row and keep an empty one; an empty part adds nothing.
  EXPECT_EQ(card->scrollView()->contentSize().height, 157 + 157);
  // The parts hold 10 + 6 = 16 questions, so 15 is the last valid index.
  EXPECT_EQ(button(16), nullptr);
  // Half of the 38 point side, which makes the button a circle.
  EXPECT_EQ(button(15)->layer().cornerRadius(), 19);
  EXPECT_EQ(button(15)->titleLabel()->font().pointSize(), 18);

  // The card's own bar gives way to the platform's, with the card's back button.
  EXPECT_TRUE(card->navigationView()->isHidden());
  EXPECT_FALSE(nav->navigationBar()->isHidden());
  EXPECT_EQ(card->navigationItem().leftBarButtonItem()->customView(), card->backBarButton());
  // The 44 points are the bottom button's share, and are given back to the grid when that button
  // is hidden.
  EXPECT_EQ(card->scrollView()->frame().size.height, card->view()->frame().size.height - 64 - 44);
}

// The same three statuses, 0, 3 and 2, are shown in each mode; the colour changes only in mode 2,
// and only for the two that are not 0.
TEST_F(QuestionCardTest, OnlyCardModeTwoShowsAnsweredQuestionsInOrange) {
  struct Case {
    long long mode;
    std::vector<plat::Color> looks;
  };
  for (const auto& c : {Case{1, {grey(), grey(), grey()}}, Case{2, {grey(), orange(), orange()}},
                        Case{3, {grey(), grey(), grey()}}}) {
    open({part({0, 3, 2})}, c.mode, 0);
    for (long long i = 0; i < 3; ++i) {
      EXPECT_EQ(button(i)->backgroundColor(), c.looks[static_cast<std::size_t>(i)]) << c.mode << " " << i;
      EXPECT_EQ(button(i)->currentTitleColor(), plat::Color::whiteColor());
    }
    EXPECT_EQ(card->currentSelectBtn(), button(0));
  }
}

// Modes 1 and 2 offer to submit, which needs at least one answered question; mode 3 offers a
// restart and needs none.
TEST_F(QuestionCardTest, TheBottomButtonSubmitsOnceSomethingIsAnsweredAndRestartsInReview) {
  open({part({0, 0})}, 1);
  EXPECT_EQ(card->commitButton()->currentTitle(), "提交练习");
  EXPECT_FALSE(card->commitButton()->isEnabled());

  // The only answered question is in the second part, so the check has to look through all parts
  // and not just the first.
  open({part({0, 0}), part({2})}, 2);
  ASSERT_TRUE(card->commitButton()->isEnabled());
  ASSERT_TRUE(ui.tap(card->commitButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), answering);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"commit"}));

  // The one question here has status 0, yet the button can be tapped.
  open({part({0})}, 3);
  EXPECT_EQ(card->commitButton()->currentTitle(), "重新练习");
  ASSERT_TRUE(ui.tap(card->commitButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"restart"}));

  // Hidden, the button leaves its place to the grid.
  card->setCommitButtonHide(true);
  EXPECT_TRUE(card->commitButton()->isHidden());
  EXPECT_EQ(card->scrollView()->frame().size.height, card->view()->frame().size.height - 64);
}

TEST_F(QuestionCardTest, ATappedQuestionClosesTheCardAndGoesToItsGlobalIndex) {
  open({part({0, 0, 0}), part({0, 3})}, 1, 1);
  // Index 4 is the second question of the second part: three questions come before that part, and
  // 3 + 1 = 4.
  ASSERT_TRUE(ui.tap(button(4))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), answering);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"selected 4"}));
  // The card opened with index 1 as current, so the tap has also moved the selection.
  EXPECT_EQ(card->currentSelectBtn(), button(4));

  // An owner that does not answer hears nothing; the back button only closes.
  open({part({0, 0})}, 1, 0, 0);
  // With a mask of 0 the card still closes; only the call to the owner is left out.
  ASSERT_TRUE(ui.tap(button(1))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), answering);
  EXPECT_TRUE(owner->calls.empty());
  open({part({0})}, 1);
  // This owner takes all calls, so an empty log means that going back reports nothing.
  ASSERT_TRUE(ui.tap(card->backBarButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), answering);
  EXPECT_TRUE(owner->calls.empty());
}

}  // namespace
