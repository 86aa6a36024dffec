// Alice searches the catalogue on the development backend as she would on the phone: she types
// (in lower case, as people do), presses search and taps a hit.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"
#include "elearning/catalogue/screens/SearchViewController.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "platform/base/ClassFactory.h"

namespace {

class DevElearningSearchWalk : public DevElearningScreenTest {
 protected:
  DevElearningSearchWalk() {
    elearningCatalogueScreensStartup();
    courseViewsStartup();
    courseScreensStartup();
  }
};

TEST_F(DevElearningSearchWalk, TheResultsAreNotDimmedAndATapOpensTheCourse) {
  signInAs(kAlice, "alice");
  const auto search = std::dynamic_pointer_cast<SearchViewController>(
      plat::ClassFactory::shared().create(SearchViewController::kClassName));
  ASSERT_TRUE(search);
  showPushed(search);
  ASSERT_TRUE(ui.type(search->searchBar()->searchField(), "safety")) << ui.lastFailure();
  ASSERT_TRUE(ui.pressReturn(search->searchBar()->searchField())) << ui.lastFailure();
  ASSERT_TRUE(settleScreens([&] { return !search->resultTableArr().empty(); })) << ui.describe();

  const auto& dimming = search->searchDisplayC()->dimmingView();
  EXPECT_TRUE(!dimming || !dimming->superview() || dimming->isHidden()) << ui.describe();
  long courseSection = -1;
  for (std::size_t i = 0; i < search->resultTableArr().size(); ++i)
    if (search->resultTableArr()[i].kind == searchrows::Kind::Course) courseSection = static_cast<long>(i);
  ASSERT_GE(courseSection, 0) << ui.describe();
  ASSERT_TRUE(ui.selectRow(search->resultTableView(), courseSection, 0)) << ui.lastFailure();
  std::shared_ptr<CourseMainViewController> opened;
  ASSERT_TRUE(settleScreens([&] {
    opened = std::dynamic_pointer_cast<CourseMainViewController>(navigation->topViewController());
    return opened != nullptr;
  })) << ui.describe();
  EXPECT_GT(opened->valueForKey("courseId").integerValue(), 600);
  // The course home loads its catalogue: the hit opened the course, not an empty page.
  EXPECT_TRUE(settleScreens([&] {
    return opened->detailCtrl() && opened->detailCtrl()->tableViewCourseMain();
  })) << ui.describe();
}

}  // namespace
