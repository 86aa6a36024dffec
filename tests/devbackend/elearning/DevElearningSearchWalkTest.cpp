// Alice searches the catalogue on the development backend as she would on the phone: she types,
// presses search and taps a hit.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"
#include "elearning/catalogue/screens/SearchViewController.h"
#include "platform/base/ClassFactory.h"

namespace {

// The course screen a hit opens, as a stand-in that keeps what it was given.
class OpenedCourse : public plat::ViewController {
 public:
  std::string className() const override { return "CourseMainViewController"; }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      for (const char* key : {"parentType", "targetId", "courseId", "entity", "isPushFromSearch"})
        keys.add<OpenedCourse>(
            key, [key](const OpenedCourse& s) { return s.given[key]; },
            [key](OpenedCourse& s, const plat::Value& v) { s.given.set(key, v); });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  plat::Value given = plat::Value::dictionary();
};

class DevElearningSearchWalk : public DevElearningScreenTest {
 protected:
  DevElearningSearchWalk() {
    elearningCatalogueScreensStartup();
    plat::ClassFactory::shared().registerClass<OpenedCourse>("CourseMainViewController");
  }
  ~DevElearningSearchWalk() override {
    plat::ClassFactory::shared().unregisterClass("CourseMainViewController");
  }
};

TEST_F(DevElearningSearchWalk, TheResultsAreNotDimmedAndATapOpensTheCourse) {
  signInAs(kAlice, "alice");
  const auto search = std::dynamic_pointer_cast<SearchViewController>(
      plat::ClassFactory::shared().create(SearchViewController::kClassName));
  ASSERT_TRUE(search);
  showPushed(search);
  ASSERT_TRUE(ui.type(search->searchBar()->searchField(), "Safety")) << ui.lastFailure();
  ASSERT_TRUE(ui.pressReturn(search->searchBar()->searchField())) << ui.lastFailure();
  ASSERT_TRUE(settleScreens([&] { return !search->resultTableArr().empty(); })) << ui.describe();

  const auto& dimming = search->searchDisplayC()->dimmingView();
  EXPECT_TRUE(!dimming || !dimming->superview() || dimming->isHidden()) << ui.describe();
  long courseSection = -1;
  for (std::size_t i = 0; i < search->resultTableArr().size(); ++i)
    if (search->resultTableArr()[i].kind == searchrows::Kind::Course) courseSection = static_cast<long>(i);
  ASSERT_GE(courseSection, 0) << ui.describe();
  ASSERT_TRUE(ui.selectRow(search->resultTableView(), courseSection, 0)) << ui.lastFailure();
  ASSERT_TRUE(settleScreens([&] {
    return std::dynamic_pointer_cast<OpenedCourse>(navigation->topViewController()) != nullptr;
  })) << ui.describe();
  const auto opened = std::dynamic_pointer_cast<OpenedCourse>(navigation->topViewController());
  EXPECT_GT(opened->given["courseId"].integerValue(), 600);
}

}  // namespace
