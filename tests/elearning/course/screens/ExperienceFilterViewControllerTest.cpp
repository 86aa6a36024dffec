// The experience filter page: its title, course id, system bar and the hosted list.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/screens/ExperienceFilterViewController.h"

namespace {

class ExperienceFilterTest : public CourseScreensTest {};

TEST_F(ExperienceFilterTest, ThePageKeepsZeroWithoutACourseAndTheSystemBarAcrossVisits) {
  auto page = std::make_shared<ExperienceFilterViewController>();
  page->setCourseName("Fire safety");
  push(page);
  // No course id was set before the push, so the page reports the text "0" rather than an empty
  // string.
  EXPECT_EQ(page->courseId(), "0");
  EXPECT_EQ(page->title(), "Fire safety");
  EXPECT_TRUE(page->navigationView()->isHidden());
  EXPECT_FALSE(nav->isNavigationBarHidden());

  // Away and back: the system bar still shows.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  // The bar is hidden while another controller is on top, so the page has to show it again on
  // return. Without this step the bar would still be visible from the first visit and the check
  // after the pop would prove nothing.
  nav->setNavigationBarHidden(true, false);
  nav->popViewController(false);
  ui.settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_TRUE(page->navigationView()->isHidden());

  // The back button is the system bar's own left item; the pop is animated, so the stack is
  // counted after the animations and holds just the root.
  ASSERT_TRUE(ui.tap(page->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ExperienceFilterTest, AGivenCourseStaysAndTheHostedListIsDetachedWithTheViews) {
  auto page = std::make_shared<ExperienceFilterViewController>();
  page->setCourseId("31");
  push(page);
  EXPECT_EQ(page->courseId(), "31");

  auto list = std::make_shared<plat::ViewController>();
  page->setExperiencePublicVC(list);
  EXPECT_EQ(list->parentViewController(), page.get());
  EXPECT_EQ(list->view()->superview(), page->view());

  auto other = std::make_shared<plat::ViewController>();
  // Handing in a second list has to undo both links of the first one, its parent controller and
  // its superview.
  page->setExperiencePublicVC(other);
  EXPECT_EQ(list->parentViewController(), nullptr);
  EXPECT_FALSE(list->view()->superview());

  // Releasing the board cuts the same two links and also drops the page's own reference, while the
  // test still holds the list.
  page->releaseBoard();
  EXPECT_EQ(other->parentViewController(), nullptr);
  EXPECT_FALSE(other->view()->superview());
  EXPECT_FALSE(page->experiencePublicVC());
}

}  // namespace
