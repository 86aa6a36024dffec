// Bob evaluates an open course on the development backend, then reads its brief: the average of
// the three evaluations shows as the summaries show averages, with one decimal.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/model/UserEvaluateModel.h"
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

// The fixture starts the course views and screens and writes the string the score is shown with.
// The test then enrols bob, commits his evaluation, and places the brief page in a pushed host
// screen to read its summary cell. The evaluation goes in before the page is created, so the page
// loads an average that already counts it.
class DevElearningEvaluationWalk : public DevElearningScreenTest {
 protected:
  DevElearningEvaluationWalk() {
    courseViewsStartup();
    courseScreensStartup();
    write("elearning2Bundle.bundle/en.lproj/elearning2.strings", R"("ls_comment_score" = "%@ points";)");
    // Strings read earlier may be cached, and the table just written would then not be seen.
    plat::LocalizedStrings::clearCache();
  }
};

TEST_F(DevElearningEvaluationWalk, TheAverageOfThreeEvaluationsShowsOneDecimal) {
  signInAs(kBob, "bob");
  auto enrol = model<SingleCourseEnrollModel>();
  ASSERT_TRUE(call([&] { enrol->getDataBydSingleCourseId(601); })) << screen->body;
  // The seed holds a 5 and a 4 for the course; bob's 4 makes the average 4.333...
  auto evaluate = model<UserEvaluateModel>();
  UserEvaluateEntity evaluation;
  evaluation.setStar(plat::Value(4));
  evaluation.setContent("Useful.");
  // Only an answer is required here. The score at the end shows whether the evaluation counted:
  // without bob's 4 the average would be (5 + 4) / 2 = 4.5.
  call([&] { evaluate->commitUserEvaluation(evaluation, 1, plat::Value(601)); });
  ASSERT_TRUE(screen->answered) << screen->body;

  auto host = std::make_shared<plat::ViewController>();
  showPushed(host);
  auto page = std::dynamic_pointer_cast<CourseBriefIntroduceViewController>(
      plat::ClassFactory::shared().create(CourseBriefIntroduceViewController::kClassName));
  ASSERT_TRUE(page);
  page->setValueForKey(plat::Value(601), "courseId");
  page->setValueForKey(plat::Value(1), "parentType");
  // The page is added as a subview, not pushed, so it is given the host's size by hand.
  page->view()->setFrame(host->view()->bounds());
  host->view()->addSubview(page->view());
  // The cell is looked up afresh on each call. The section count is checked first, so no row is
  // asked of section 1 before the table has it; until then the result is null.
  const auto summary = [&] {
    return std::dynamic_pointer_cast<EvaluationTopTableViewCell>(
        page->numberOfSections(*page->tableView()) > 1 ? page->cellForRow(*page->tableView(), {1, 0})
                                                       : nullptr);
  };
  ASSERT_TRUE(settleScreens([&] { return summary() && !summary()->scoreLB()->text().empty(); }))
      << ui.describe();
  // (5 + 4 + 4) / 3 = 4.333..., cut to one decimal and put in place of %@.
  EXPECT_EQ(summary()->scoreLB()->text(), "4.3 points");
}

}  // namespace
