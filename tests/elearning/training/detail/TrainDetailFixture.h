/*
 * A test first serves a train with trainJson and serveTrain, then calls open, which makes the
 * screen through the class factory, sets its keys and pushes it, and finally reads the result
 * through top, tip, barTexts or the recorded requests. The constructor registers the doubles and
 * gives default answers, which a test replaces by answering the same path again. The class factory
 * and the reachability status are shared by the whole process, so the destructor puts them back.
 */
#pragma once
// The train detail over the training screens' fixture: train 42 of project "P1" served from the
// loopback server, the screens it opens by name as doubles that record what they were given, and
// a user centre that records the pages opened on it.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TipCenter.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/training/certification/CertificationFixture.h"
#include "elearning/training/detail/TrainDetailStartup.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/Reachability.h"

// A screen opened by name that keeps every key it is given.
class RecordingScreen : public plat::ViewController {
 public:
  // The table is built once and passes reads and writes of the listed keys on to the given
  // dictionary. A new key that the train screen hands to another screen has to be added to this
  // list before a test can see it. The lambdas keep the bare pointer, which is fine because the
  // keys are string literals.
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      for (const char* key :
           {"parentType",      "entity",         "targetId",         "courseId",         "lastResource",
            "isContinuePlay",  "courseMainType", "jobResponse",      "infoVC",           "TargetId",
            "pushType",        "entroStatus",    "optionFieldArray", "costomFieldArray", "optionNum1",
            "optionNum2",      "optionNum3",     "costomNum1",       "costomNum2",       "costomNum3",
            "isReSelectCourse"})
        keys.add<RecordingScreen>(
            key, [key](const RecordingScreen& s) { return s.given[key]; },
            [key](RecordingScreen& s, const plat::Value& v) { s.given.set(key, v); });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Answers with the name the object was made under, so one class can play several screens and a
  // test can tell which was opened.
  std::string className() const override { return name; }

  std::string name = "RecordingScreen";
  // Starts as an empty dictionary, so a key that was not passed reads as null. Tests use this to
  // check that something was left out.
  plat::Value given = plat::Value::dictionary();
};

// The factory makes objects from a type alone, with no constructor arguments, so the name has to
// be part of the type.
template <const char* Name>
class NamedRecordingScreen : public RecordingScreen {
 public:
  NamedRecordingScreen() { name = Name; }
};

// Named arrays, because a string literal cannot be a template argument in C++. The same arrays
// serve as the registered names and as the names to unregister.
inline constexpr char kCourseMainName[] = "CourseMainViewController";
inline constexpr char kEnrollFormName[] = "EnrollInfoViewController";
inline constexpr char kCourseChoiceName[] = "CourseSectionViewController";

class UserCentreDouble : public KQPComponentBase {
 public:
  // Both lists grow together, so params[i] belongs to pages[i]. A uri without an address is
  // recorded as an empty string, which keeps them in step.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri->url().value_or(""));
    params.push_back(param);
  }
  std::vector<std::string> pages;
  std::vector<plat::Value> params;
};

class TrainDetailTest : public CertificationTest {
 protected:
  // These paths contain the train id 42 and the project P1, so they match requests only while a
  // test opens that train in that project.
  static constexpr const char* kTrainPath = "/job/v1/P1/trains/42";
  static constexpr const char* kExamPath = "/main/v5/P1/42/exam/getuserexamlist";
  static constexpr const char* kFieldsPath = "/main/v5/P1/42/target/getRegField";
  static constexpr const char* kSavePath = "/main/v5/P1/42/target/saveuserenrollinfo";

  TrainDetailTest() {
    ElearningCourseModel::start();
    trainingDetailStartup();
    auto& classes = plat::ClassFactory::shared();
    classes.registerClass<NamedRecordingScreen<kCourseMainName>>(kCourseMainName);
    classes.registerClass<NamedRecordingScreen<kEnrollFormName>>(kEnrollFormName);
    classes.registerClass<NamedRecordingScreen<kCourseChoiceName>>(kCourseChoiceName);
    // The user centre beside the components the certification fixture declares.
    auto manager = KQPWendel::instance()->protocolManager();
    // The id must be the same as the component part of the addresses the screens open, or the
    // login pages would not arrive at this double.
    userCentre->setId("com.jw.vqj.uc_component");
    if (auto components =
            std::dynamic_pointer_cast<KQPComponentManager>(manager ? manager->getProtocol("cmp") : nullptr))
      components->registerComponent(userCentre, "com.jw.vqj.uc_component");
    // Quiet defaults, no exams and no evaluations, so a test about something else need not answer
    // these requests itself.
    server.respond("POST", kExamPath, 200, "[]");
    server.respond("GET", "/job/v1/P1/trains/42/evaluations", 200, R"({"items": [], "count": 0})");
    server.respond("GET", "/job/v1/projects/P1", 200, "{}");
  }
  ~TrainDetailTest() override {
    auto& classes = plat::ClassFactory::shared();
    for (const char* name : {kCourseMainName, kEnrollFormName, kCourseChoiceName, "TrainInfoViewController"})
      classes.unregisterClass(name);
    // A test that went offline, or stopped early at a failed assertion, would otherwise leave the
    // next test offline.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }

  // An empty status leaves the key out altogether, which is the case of no enrolment state. The
  // second argument is raw JSON members without braces. It goes last, so a repeated key such as
  // "exam_count": "0" is meant to override the "2" written before it.
  static std::string trainJson(const std::string& status, const std::string& more = "") {
    std::string json =
        R"({"id": 42, "title": "Safety", "logo_url": "", "exam_count": "2", "allow_choice": "1")";
    if (!status.empty()) json += R"(, "enroll_status": ")" + status + "\"";
    if (!more.empty()) json += ", " + more;
    return json + "}";
  }
  void serveTrain(const std::string& json) { server.respond("GET", kTrainPath, 200, json); }

  // A train kept from an earlier visit.
  void cacheTrain(const std::string& json) {
    // The key is worked out by the model itself from the id and the train flag, so both are set
    // before asking for it. The cache belongs to the account, so choose the account first and open
    // the screen afterwards.
    auto model = appfw::Model::create<JobModel>();
    model->setJobId("42");
    model->setIsTrain(true);
    EXPECT_TRUE(appfw::ObjectStore::saveObject(
        appfw::ActiveObject::fromDictionaryAs<JobResponse>(plat::Value::fromJSON(json)),
        model->getCacheKey()));
  }

  // May be called several times in a test; nav and screen then point to the newest screen. The
  // train screen is pushed on top of an empty root, and settling afterwards lets its first loads
  // finish before the test looks.
  std::shared_ptr<TrainInfoViewController> open(const std::string& id = "42", long long parentType = 2) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    screen = std::dynamic_pointer_cast<TrainInfoViewController>(
        plat::ClassFactory::shared().create("TrainInfoViewController"));
    // The keys are set before the push, so that the screen has its id when it appears and starts
    // loading.
    screen->setValueForKey(plat::Value(id), "trainId");
    // A passing title: once the train has loaded, the screen shows the train's own title instead.
    screen->setValueForKey(plat::Value("Opened"), "title");
    screen->setValueForKey(plat::Value(parentType), "parentType");
    nav->pushViewController(screen, false);
    settleScreens();
    return screen;
  }

  // A tip that has been dismissed counts as none, so comparing with an empty string checks that
  // nothing is showing.
  std::string tip() const {
    const auto& current = appfw::TipCenter::shared().currentTip();
    return current && current->visible ? current->text : std::string();
  }
  // Changes just the reported status. The loopback server goes on answering, so a test whose load
  // must also fail serves a 500 as well.
  static void offline() { plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable); }

  // Null when the top screen is of another type, which is how a test finds out that no recording
  // screen was opened.
  template <class T = RecordingScreen>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(nav->topViewController());
  }
  // The titles of the bottom bar's buttons and labels, in order.
  std::vector<std::string> barTexts() const {
    std::vector<std::string> texts;
    // No bar and an empty bar both give an empty list; a test that cares about the difference
    // checks bottomView as well.
    if (!screen->bottomView()) return texts;
    for (const auto& view : screen->bottomView()->subviews()) {
      if (const auto button = std::dynamic_pointer_cast<plat::Button>(view)) {
        // A button without a normal title is passed over, while a label is listed even when its
        // text is empty.
        if (!button->titleForState(plat::kStateNormal).empty())
          texts.push_back(button->titleForState(plat::kStateNormal));
      } else if (const auto label = std::dynamic_pointer_cast<plat::Label>(view)) {
        texts.push_back(label->text());
      }
    }
    return texts;
  }
  // Needs a bar to exist, and returns null when no button has the title. Look the button up again
  // after a reload, since the bar is rebuilt.
  std::shared_ptr<plat::Button> barButton(const std::string& title) const {
    for (const auto& view : screen->bottomView()->subviews())
      if (const auto button = std::dynamic_pointer_cast<plat::Button>(view);
          button && button->titleForState(plat::kStateNormal) == title)
        return button;
    return nullptr;
  }

  // Made by its initializer, so it already exists when the constructor body registers it.
  std::shared_ptr<UserCentreDouble> userCentre = std::make_shared<UserCentreDouble>();
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<TrainInfoViewController> screen;
};
