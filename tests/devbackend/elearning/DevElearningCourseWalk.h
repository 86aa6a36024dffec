#pragma once
// Walks through a course's home over the development backend: alice enrolled in the course
// opens its home as a shared course link does, picks one of its segments and, in the catalogue,
// its first resource.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/ui/TableView.h"

class DevElearningCourseWalk : public DevElearningScreenTest {
 protected:
  DevElearningCourseWalk() {
    courseViewsStartup();
    courseScreensStartup();
  }

  // Alice signed in and enrolled in the course, and its home made as the shared link makes it
  // (not yet shown); nothing when either fails.
  std::shared_ptr<CourseMainViewController> courseHome(long courseId, const std::string& name,
                                                       bool showNavBar = false) {
    signInAs(kAlice, "alice");
    auto enrol = model<SingleCourseEnrollModel>();
    if (!call([&] { enrol->getDataBydSingleCourseId(courseId); })) {
      ADD_FAILURE() << "enrolling in " << courseId << " failed: " << screen->body;
      return nullptr;
    }
    auto entity = std::make_shared<CourseEntity>();
    entity->setValue("Name", plat::Value(name));
    ZUQScreenFactory::Properties arguments{{"entity", plat::Value(entity)},
                                           {"parentType", plat::Value(1)},
                                           {"courseId", plat::Value(courseId)},
                                           {"targetId", plat::Value(2)}};
    if (showNavBar) arguments.emplace_back("isShowNavBar", plat::Value(true));
    auto course = std::dynamic_pointer_cast<CourseMainViewController>(
        ZUQScreenFactory::screenNamed(CourseMainViewController::kClassName, arguments));
    if (!course) ADD_FAILURE() << "no course home for " << courseId;
    return course;
  }

  // The course's home shown pushed, once it can read its resources.
  std::shared_ptr<CourseMainViewController> openCourseHome(long courseId, const std::string& name) {
    auto course = courseHome(courseId, name);
    if (!course) return nullptr;
    showPushed(course);
    if (!courseReady(course)) return nullptr;
    return course;
  }

  bool courseReady(const std::shared_ptr<CourseMainViewController>& course) {
    if (settleScreens([&] { return course->canReadCourseResource(); })) return true;
    ADD_FAILURE() << "the course home never read its resources\n" << ui.describe();
    return false;
  }

  // Taps one of the home's segments (CourseMainViewController::kCatalogSegment, ...) and lets its
  // page come in.
  bool tapSegment(const std::shared_ptr<CourseMainViewController>& course, long long segment) {
    for (const auto& button : course->segmentView()->btnArray()) {
      if (button->tag() != segment + JWSegmentView::kTagOffset) continue;
      if (!ui.tap(button)) {
        ADD_FAILURE() << ui.lastFailure();
        return false;
      }
      time.advance(std::chrono::milliseconds(500));
      ui.runAnimations();
      ui.settle();
      return true;
    }
    ADD_FAILURE() << "no segment " << segment << "\n" << ui.describe();
    return false;
  }

  // The catalogue segment, and a tap on the first resource of its first chapter.
  bool openFirstResource(const std::shared_ptr<CourseMainViewController>& course) {
    if (!tapSegment(course, CourseMainViewController::kCatalogSegment)) return false;
    const auto catalogue =
        std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
    if (!catalogue ||
        !settleScreens([&] { return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0; })) {
      ADD_FAILURE() << "the catalogue lists nothing\n" << ui.describe();
      return false;
    }
    if (ui.selectRow(catalogue, 0, 0)) return true;
    ADD_FAILURE() << ui.lastFailure();
    return false;
  }
};
