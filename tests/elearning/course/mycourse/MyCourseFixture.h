#pragma once
// The my-courses screens against the loopback main service (CourseScreensTest), with recording
// stand-ins registered under the class names of the screens they open by name: the course home,
// the course pager, the train list and the task reminder. Each double keeps what it was given
// by key and by selector.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/course/mycourse/MyCourseViewController.h"
#include "elearning/course/mycourse/TrainingProgressViewController.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/KeyValueObserving.h"

namespace mycourse_test {

constexpr const char* kTargetsPath = "/main/v6/P1/target/getalltargets";
constexpr const char* kEnrollPath = "/main/v6/enroll/autoenroll";
constexpr const char* kProgressPath = "/main/v3/P1/12/target/get";

inline std::string examsPath(int targetId) {
  return "/main/v5/P1/" + std::to_string(targetId) + "/exam/getuserexamlist";
}

// A screen that keeps every key set on it and every selector sent to it.
class RecordingScreen : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      for (const char* key :
           {"entity", "targetId", "courseId", "taskId", "trainState", "taskName", "taskEndTime"})
        keys.add(
            key,
            [key](const plat::KeyValueObject& o) {
              const auto& got = static_cast<const RecordingScreen&>(o).got;
              const auto found = got.find(key);
              return found == got.end() ? plat::Value() : found->second;
            },
            [key](plat::KeyValueObject& o, const plat::Value& v) {
              static_cast<RecordingScreen&>(o).got[key] = v;
            });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const plat::SelectorTable table = [] {
      plat::SelectorTable selectors(nullptr);
      for (const char* name : {"showCourseArr:atIndex:", "refreshUI"})
        selectors.add(name, [name](plat::Object& self, const plat::Value&, const plat::Value& param) {
          static_cast<RecordingScreen&>(self).calls.push_back({name, param});
          return plat::Value();
        });
      return selectors;
    }();
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  std::map<std::string, plat::Value> got;
  std::vector<std::pair<std::string, plat::Value>> calls;
};

// Targets 12 ("Fire safety", three courses) and 13 ("First aid", one course), as the server
// sends them.
inline std::string targetsJson(const std::string& course77 = R"("user_hour": 3, "course_hour": 12)") {
  return R"([
    {"target_id": 12, "title": "Fire safety", "user_hour": 12.5, "train_hour": 40,
     "train_end_time": "/Date(1735603200000)/", "user_target_status": 0,
     "courses": [{"id": 77, "name": "Extinguishers", )" +
         course77 + R"(, "course_type": 0},
                 {"id": 78, "name": "Evacuation", "user_hour": 2, "course_hour": 2, "course_type": 1},
                 {"id": 79, "name": "Alarms", "user_hour": 0, "course_hour": 0}]},
    {"target_id": 13, "title": "First aid", "user_hour": 4, "train_hour": 4, "user_target_status": 1,
     "train_end_time": "2099-12-31T00:00:00",
     "courses": [{"id": 90, "name": "Bandages", "user_hour": 1, "course_hour": 4}]}])";
}

constexpr const char* kTwoExams = R"([
    {"exam_id": 501, "title": "Theory", "exam_type": 0, "begin_time": "2016-03-01 09:00:00",
     "end_time": "2016-03-02 18:30:00", "unit_id": 5, "target_exam_id": 601},
    {"exam_id": 502, "title": "Drill", "exam_type": 1, "begin_time": "2016-04-01 10:00:00",
     "end_time": "2016-04-01 12:00:00", "unit_id": 6, "target_exam_id": 602}])";

class MyCourseTest : public CourseScreensTest {
 protected:
  MyCourseTest() {
    ElearningExamService::start();
    CatalogueModel::start();
    for (const char* name : kDoubles)
      plat::ClassFactory::shared().registerClass(
          name, [] { return std::static_pointer_cast<plat::Object>(std::make_shared<RecordingScreen>()); },
          &RecordingScreen::classSelectors());
  }
  ~MyCourseTest() override {
    for (const char* name : kDoubles)
      plat::ClassFactory::shared().unregisterClass(name);
  }

  std::shared_ptr<MyCourseViewController> open() {
    auto screen = std::make_shared<MyCourseViewController>();
    push(screen);
    // As in the tab shell, the screen's own bar is the one shown.
    nav->setNavigationBarHidden(true);
    ui.settle();
    EXPECT_TRUE(idle());
    return screen;
  }
  std::shared_ptr<RecordingScreen> top() const {
    return std::dynamic_pointer_cast<RecordingScreen>(nav->topViewController());
  }
  // Taps the header of the section (as a person does, on its button).
  bool tapHeader(MyCourseTableView& list, long section) {
    const auto header = std::dynamic_pointer_cast<MyCourseTargetHeaderCell>(list.headerView(section));
    if (!header) {
      ADD_FAILURE() << "no header for section " << section;
      return false;
    }
    if (!ui.tap(header->btnState())) {
      ADD_FAILURE() << ui.lastFailure();
      return false;
    }
    return idle();
  }

  // A form field of a request (multipart part or plain parameter).
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return request.param(name);
  }

  static constexpr const char* kDoubles[] = {
      MyCourseViewController::kCourseMainClass, MyCourseViewController::kPagerClass,
      MyCourseViewController::kTrainListClass, MyCourseViewController::kTaskRemindClass};
};

}  // namespace mycourse_test
