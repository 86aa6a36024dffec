// Alice asks a question about a course on the development backend: from the course home's
// questions page she opens the ask panel and types; what she types reads in the text colour,
// apart from the grey hint, and runs across the panel before it wraps.
#include <gtest/gtest.h>

#include "DevElearningCourseWalk.h"
#include "appframework/FloatingPanel.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/qa/screens/QAScreensStartup.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"
#include "elearning/qa/screens/RZFAQThemeView.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/ui/TextMetrics.h"

namespace {

using plat::Value;

class DevElearningAskQuestionWalk : public DevElearningCourseWalk {
 protected:
  DevElearningAskQuestionWalk() { qaScreensStartup(); }
  ~DevElearningAskQuestionWalk() override { appfw::FloatingPanel::shared()->dismiss(false); }
};

TEST_F(DevElearningAskQuestionWalk, TypedTextReadsInTheTextColourAcrossThePanel) {
  const auto course = openCourseHome(601, "Classroom basics");
  ASSERT_TRUE(course);
  ASSERT_TRUE(tapSegment(course, CourseMainViewController::kAnswerSegment));
  const auto questions = std::dynamic_pointer_cast<RZFAQThemeView>(course->faqView());
  ASSERT_TRUE(questions);
  ASSERT_TRUE(ui.tap(questions->askButton())) << ui.lastFailure() << "\n" << ui.describe();
  const auto panel = appfw::FloatingPanel::shared();
  ASSERT_TRUE(panel->isShown());
  const auto ask = std::dynamic_pointer_cast<RZFAQAskTableViewController>(panel->content());
  ASSERT_TRUE(ask);
  UIDriver panelUi(panel->window());
  panelUi.runAnimations();
  ASSERT_TRUE(settleScreens([&] { return ask->askTextView() != nullptr; }));

  const auto hintColour = ask->placeholder()->textColor();
  const std::string question = "Where do the goggles go after the lesson, and who cleans them?";
  ASSERT_TRUE(panelUi.type(ask->askTextView(), question)) << panelUi.lastFailure();
  const auto& text = ask->askTextView();
  EXPECT_EQ(text->text(), question);
  EXPECT_EQ(ask->placeholder()->text(), "");
  EXPECT_NE(text->textColor(), hintColour) << "typed text is not drawn in the hint's grey";
  EXPECT_EQ(text->textColor(), plat::Color::blackColor());

  // The text area spans its row of the panel, so a line of typing runs across the panel.
  const double panelWidth = panel->window()->bounds().width();
  const auto inPanel = text->convertRectTo(text->bounds(), nullptr);
  EXPECT_GE(inPanel.size.width, panelWidth - 10) << panelUi.describe();
  EXPECT_LE(inPanel.maxX(), panelWidth);
  const auto inset = text->textContainerInset();
  const auto lines = plat::TextMetrics::layout(
      question, text->font(),
      text->bounds().width() - inset.left - inset.right - 2 * plat::TextView::kPadding);
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(lines.front().width, panelWidth * 0.6);
}

}  // namespace
