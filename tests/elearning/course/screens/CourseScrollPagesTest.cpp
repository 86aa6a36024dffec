// The course pager over real course homes: each page builds its brief and catalogue for the
// course it shows, also when a swipe refills it for another course, and hands its resources'
// navigation to the pager.

#include <gtest/gtest.h>

#include "CourseHomeFixture.h"
#include "elearning/course/screens/CourseScrollViewController.h"

namespace {

using plat::Value;

class CourseScrollPagesTest : public CourseHomeTest {
 protected:
  ~CourseScrollPagesTest() override {
    plat::ClassFactory::shared().unregisterClass(CourseScrollViewController::kClassName);
  }
  std::shared_ptr<CourseScrollViewController> openPager() {
    auto pager = std::dynamic_pointer_cast<CourseScrollViewController>(
        plat::ClassFactory::shared().create(CourseScrollViewController::kClassName));
    EXPECT_TRUE(pager);
    std::vector<Value> list;
    for (int i = 1; i <= 2; ++i)
      list.push_back(
          Value::dictionary({{"Id", Value(100 + i)}, {"Name", Value("Course " + std::to_string(i))}}));
    pager->setValueForKey(Value(41), "targetId");
    pager->performSelector("showCourseArr:atIndex:", Value(),
                           Value::dictionary({{"courseArr", Value(list)}, {"index", Value(0)}}));
    push(pager);
    ui.runAnimations();
    EXPECT_TRUE(idle());
    return pager;
  }
  static std::shared_ptr<CourseMainViewController> home(const CourseScrollViewController& pager,
                                                        std::size_t i) {
    return std::dynamic_pointer_cast<CourseMainViewController>(pager.contents().at(i));
  }
  // The courses the page's catalogue was loaded for, each once (the page asks its table twice).
  static std::vector<std::int64_t> catalogueLoads(const CourseMainViewController& page) {
    const auto table =
        std::dynamic_pointer_cast<CatalogueTableStandIn>(page.detailCtrl()->tableViewCourseMain());
    std::vector<std::int64_t> courses;
    for (const auto course : table ? table->loads : std::vector<std::int64_t>{})
      if (courses.empty() || courses.back() != course) courses.push_back(course);
    return courses;
  }
};

TEST_F(CourseScrollPagesTest, EveryPageBuildsItsPagesForItsOwnCourse) {
  const auto pager = openPager();
  for (std::size_t i = 0; i < 3; ++i) {
    const auto page = home(*pager, i);
    ASSERT_TRUE(page) << i;
    const std::int64_t course = i == 1 ? 101 : 102;
    EXPECT_EQ(page->courseId(), course);
    EXPECT_EQ(page->targetId(), 41);
    EXPECT_EQ(page->pagesCourseId(), course);
    EXPECT_EQ(catalogueLoads(*page), (std::vector<std::int64_t>{course}));
    EXPECT_EQ(page->infoVC()->valueForKey("courseId").integerValue(), course);
    // The page lends the pager's navigation to what it opens.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::Object>(page->delegate()), pager);
    EXPECT_EQ(page->navigationController(), nav);
  }
  EXPECT_EQ(pager->navigationView()->m_titleLabel()->text(), "Course 1");

  // A swipe to the second course refills only the page that went round, which builds its pages
  // for the first course again.
  const auto wrapped = home(*pager, 0);
  pager->setOffsetRadio(0.6);
  ui.runAnimations();
  ASSERT_TRUE(idle());
  EXPECT_EQ(home(*pager, 2), wrapped);
  EXPECT_EQ(wrapped->courseId(), 101);
  EXPECT_EQ(wrapped->pagesCourseId(), 101);
  EXPECT_EQ(catalogueLoads(*wrapped), (std::vector<std::int64_t>{101}));
  EXPECT_EQ(wrapped->infoVC()->valueForKey("courseId").integerValue(), 101);
  EXPECT_EQ(catalogueLoads(*home(*pager, 1)), (std::vector<std::int64_t>{102}));
  EXPECT_EQ(pager->navigationView()->m_titleLabel()->text(), "Course 2");

  // The middle page's resource freezes the pager; its close gives the bar back.
  home(*pager, 1)->showResourcePreView(4, "Quiz");
  ui.runAnimations();
  EXPECT_TRUE(pager->navigationView()->isHidden());
  EXPECT_FALSE(pager->scrollView()->isScrollEnabled());
}

}  // namespace
