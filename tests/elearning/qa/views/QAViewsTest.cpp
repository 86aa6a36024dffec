// The ask-success popup that goes by itself, the FAQ rows taken out of their interface resource,
// and the question text page that shows its text as text.

#include <gtest/gtest.h>

#include <chrono>

#include "elearning/qa/views/QATextPage.h"
#include "elearning/qa/views/RZFAQCustomCell.h"
#include "elearning/qa/views/RZFAQGetExpView.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/Screen.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;

class QAViewsTest : public ScreenTest {};

TEST_F(QAViewsTest, ThePopupLaysItsCardOutAndGoesTwoSecondsAfterItWasMadeButNotBeforeItIsRead) {
  const plat::Rect bounds = plat::Screen::main().bounds();
  const double width = bounds.size.width;
  auto shown = RZFAQGetExpView::initWithFrame(bounds, "Asked");
  EXPECT_EQ(shown->card()->frame(), (plat::Rect{{20, 150}, {width - 40, 220}}));
  EXPECT_EQ(shown->tickView()->frame(), (plat::Rect{{(width - 148) / 2, 18}, {108, 108}}));
  EXPECT_EQ(shown->titleLabel()->text(), "Asked");
  EXPECT_EQ(shown->titleLabel()->frame(), (plat::Rect{{0, 150}, {width - 40, 20}}));

  time.advance(1500ms);
  shown->show();  // shown late: its time runs from its making, but it stays until it is read
  auto unshown = RZFAQGetExpView::initWithFrame(bounds, "Other");
  ASSERT_EQ(shown->superview(), window);
  const auto reading = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(plat::ReadingTime::seconds("Asked")));
  time.advance(reading - 5ms);
  EXPECT_EQ(shown->superview(), window);
  time.advance(10ms);
  EXPECT_EQ(shown->superview(), nullptr);
  // A popup nobody keeps, shown: the window lets it go when its time is up.
  std::weak_ptr<RZFAQGetExpView> released = unshown;
  unshown->show();
  unshown.reset();
  time.advance(2s);
  EXPECT_TRUE(released.expired());
  // Shown at once: it goes when its two seconds from its making are up.
  auto early = RZFAQGetExpView::initWithFrame(bounds, "Asked");
  early->show();
  time.advance(1999ms);
  EXPECT_EQ(early->superview(), window);
  time.advance(2ms);
  EXPECT_EQ(early->superview(), nullptr);
}

TEST_F(QAViewsTest, TheFaqResourceGivesANewQuestionOrReplyRowByTagAndNothingForOtherTags) {
  RZFAQCustomCell::registerNib();
  const auto question =
      std::dynamic_pointer_cast<RZQuestionTableViewCell>(RZFAQCustomCell::customCellsWithTag(1));
  const auto reply =
      std::dynamic_pointer_cast<RZAskReturnAnsTableViewCell>(RZFAQCustomCell::customCellsWithTag(2));
  ASSERT_TRUE(question);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(question->timeLabel() && question->contentLabel() && question->answerTotalLabel() &&
              question->askImageView());
  EXPECT_TRUE(reply->contentLabel() && reply->indicatorButton());
  EXPECT_FALSE(reply->isNeedExpand || reply->isExpand);
  EXPECT_NE(RZFAQCustomCell::customCellsWithTag(1), question);
  EXPECT_EQ(RZFAQCustomCell::customCellsWithTag(3), nullptr);
  EXPECT_EQ(RZFAQCustomCell::customCellsWithTag(0), nullptr);
}

TEST_F(QAViewsTest, TheTextPageEscapesItsTextAndGoesNowhere) {
  EXPECT_EQ(QATextPage::pageText("<SCRIPT>x</SCRIPT> <img src=a onerror='b'>\n&\"q\""),
            "&lt;SCRIPT&gt;x&lt;/SCRIPT&gt; &lt;img src=a onerror=&#39;b&#39;&gt;<br/>&amp;&quot;q&quot;");
  auto page = std::make_shared<QATextPage>();
  page->loadPage("<html><body>" + QATextPage::pageText("<script>alert(1)</script>") + "</body></html>");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(page->html().find("<script"), std::string::npos);
  EXPECT_EQ(page->request().url, "about:blank");
  page->loadRequest(plat::URLRequest("https://example.invalid/track"));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(page->request().url, "about:blank");
}

}  // namespace
