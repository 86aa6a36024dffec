#pragma once
// The course home over the course screens' core: a signed-in learner, the analytics listener and
// stand-ins for the screens of other modules. The resource calls (video addresses, documents,
// exercise status and start) are held by the server until a test answers them itself or the
// fixture ends, so a preview stays up for as long as a test looks at it.

#include <gtest/gtest.h>

#include <cmath>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/share/ZUQShareManager.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/Gate.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using plat::Value;

class ContainerListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    // The base's table is the parent, so inherited selectors still resolve. The event registration
    // finds this method by the string "heard:param:", so the two spellings must stay the same.
    static const auto table = plat::SelectorTable::of<ContainerListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &ContainerListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Each event becomes one string, name and parameter parted by a space: operate_name "open" with
  // operate_param "9" is kept as "open 9".
  Value heard(const Value&, const Value& param) {
    events.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  using KQPComponentBase::goPage;
  // The using line above keeps the base's other goPage overloads visible, which this override
  // would otherwise hide. A null uri, or one without an address, is kept as an empty string, so
  // the size of pages still equals the number of calls.
  void goPage(const Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri ? uri->url().value_or("") : "");
  }
  std::vector<std::string> events;
  std::vector<std::string> pages;
};

// A stand-in screen of another module, remembering the keys it was given.
class RecordingScreen : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      for (const char* key : {"type", "TargetId", "CourseId", "CatalogId", "isVLC", "jobResponse",
                              "isReSelectCourse", "popViewController", "taskName", "taskEndTime"})
        keys.add(
            key,
            [key](const plat::KeyValueObject& o) { return static_cast<const RecordingScreen&>(o).got[key]; },
            [key](plat::KeyValueObject& o, const Value& v) {
              static_cast<RecordingScreen&>(o).got[key] = v;
            });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Both accessors of a key go through this dictionary under the key's own name, so a test can
  // read a value here without going through key-value access. A key that a screen newly passes on
  // has to be added to the list above as well.
  Value got = Value::dictionary();
};

// The course pages' catalogue table, remembering what the page gave it and holding chapters.
class CatalogueTableStandIn : public plat::View {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::View::classKeys());
      // The cell delegate is held weakly, as the table holds it.
      keys.add(
          "cellDelegate",
          [](const plat::KeyValueObject& o) {
            // Once the delegate is gone, lock() gives a null pointer and the value is built from
            // that, so reading the key never revives or prolongs the delegate.
            return Value(static_cast<const CatalogueTableStandIn&>(o).cellDelegate.lock());
          },
          [](plat::KeyValueObject& o, const Value& v) {
            static_cast<CatalogueTableStandIn&>(o).cellDelegate = v.as<plat::Object>();
          });
      for (const char* key : {"entity", "targetId", "courseId", "parentType", "arrChapter", "dicResource"})
        keys.add(
            key,
            [key](const plat::KeyValueObject& o) {
              return static_cast<const CatalogueTableStandIn&>(o).got[key];
            },
            [key](plat::KeyValueObject& o, const Value& v) {
              static_cast<CatalogueTableStandIn&>(o).got[key] = v;
            });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<CatalogueTableStandIn>(
        nullptr, {{"loadData:", &CatalogueTableStandIn::loadData}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Only notes the course id and fetches nothing, so arrChapter holds just what was put there
  // through its key.
  Value loadData(const Value&, const Value& courseId) {
    loads.push_back(courseId.integerValue());
    return {};
  }
  Value got = Value::dictionary();
  std::weak_ptr<plat::Object> cellDelegate;
  std::vector<std::int64_t> loads;
};

class CourseHomeTest : public CourseScreensTest {
 protected:
  // The constructor and the destructor both walk this list, so a name added here is registered and
  // unregistered without further changes.
  static constexpr const char* kStandIns[] = {"MyQACreateCtrl", "CourseSectionViewController",
                                              "TaskRemindCtrl"};

  CourseHomeTest() {
    CatalogueModel::start();
    courseScreensStartup();
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().registerClass<RecordingScreen>(name);
    plat::ClassFactory::shared().registerClass<CatalogueTableStandIn>(
        CourseDetailViewController::kTableClassName);
    auto elearning = std::make_shared<KQPComponentBase>();
    elearning->setId(AppConfig::kComponentId);
    elearning->setJson(Value::fromJSON(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})"));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(elearning, AppConfig::kComponentId);
    // One listener serves two component ids, so whatever is sent to either ends up in the same
    // events and pages.
    components->registerComponent(listener, "test.listener");
    components->registerComponent(listener, "com.jw.vqj.uc_component");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    // The id and the selector must match the listener's registration above and its selector table;
    // both are looked up as strings.
    KQPWendel::instance()->registerEvent(CourseMainViewController::kAnalyticsEvent, "test.listener",
                                         "heard:param:", true);
    // Dropped after the container is in place and before the sign-in, so the next instance is
    // created with this test's component already registered.
    AppConfig::deleteInstance();
    signIn();
  }
  // The base fixture is destroyed after this body, so its server, clock and screens are still
  // usable for the steps below.
  ~CourseHomeTest() override {
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().unregisterClass(name);
    plat::ClassFactory::shared().unregisterClass(CourseDetailViewController::kTableClassName);
    plat::ClassFactory::shared().unregisterClass(CourseMainViewController::kClassName);
    plat::ClassFactory::shared().unregisterClass(CourseDetailViewController::kClassName);
    KQPWendel::resetInstance();
    // The held calls end before the screens go, and the close flows their outcomes start finish.
    held->release();
    idle();
    // Leaving a course home closes its resource; the tests leave theirs the same way.
    for (const auto& weak : opened)
      if (const auto screen = weak.lock()) screen->closeBtnPressAction();
    // Delayed steps keep the screen until they have run, the last a few seconds after the close:
    // the clock moves on to each step due in that time.
    support::walkClock(std::chrono::seconds(4), [&] {
      ui.runAnimations();
      return true;
    });
  }

  // The target id follows the parent type: open(1) sets targetId 2, any other type sets 41, while
  // the course id is 9 either way. All keys are set before the push, so the screen has them when
  // it comes up. Events heard during opening are cleared at the end, so a test sees those of its
  // own actions; pages is not cleared.
  std::shared_ptr<CourseMainViewController> open(int parentType, std::int64_t mainType = 0,
                                                 bool search = false) {
    auto screen = std::dynamic_pointer_cast<CourseMainViewController>(
        plat::ClassFactory::shared().create(CourseMainViewController::kClassName));
    EXPECT_TRUE(screen);
    auto course = std::make_shared<CourseEntity>();
    course->setValue("Id", Value(9));
    course->setValue("Name", Value("Algebra"));
    course->setValue("LogoUrl", Value("http://img/a.png?x=1&y=2"));
    screen->setValueForKey(Value(course), "entity");
    screen->setValueForKey(Value(9), "courseId");
    screen->setValueForKey(Value(parentType == 1 ? 2 : 41), "targetId");
    screen->setValueForKey(Value(parentType), "parentType");
    screen->setValueForKey(Value(mainType), "courseMainType");
    screen->setValueForKey(Value(search), "isPushFromSearch");
    push(screen);
    // Held weakly, so the fixture does not keep a screen alive that a test has let go of; teardown
    // skips those already gone.
    opened.push_back(screen);
    ui.runAnimations();
    EXPECT_TRUE(idle());
    listener->events.clear();
    return screen;
  }
  static double width(CourseMainViewController& screen) { return screen.view()->frame().size.width; }
  // Counts the posts of a name while alive.
  struct Posts {
    // The observer captures this object's address and is removed by the destructor, so a counter
    // must stay where it was made and not be copied or moved.
    explicit Posts(const std::string& name)
        : token(plat::NotificationCenter::defaultCenter()->addObserver(name,
                                                                       [this](const plat::Notification& n) {
                                                                         ++count;
                                                                         last = n.object;
                                                                       })) {}
    ~Posts() { plat::NotificationCenter::defaultCenter()->removeObserver(token); }
    int count = 0;
    Value last;
    // Declared after count and last, because members are initialised in that order: both are ready
    // before the observer is added.
    plat::NotificationCenter::Token token;
  };
  // Takes fractions, so 0.25 moves the clock by 250 ms, then lets the interface settle so that
  // steps now due have run before the test goes on.
  void advance(double seconds) {
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    ui.settle();
  }

  // Created by its initializer, before the constructor body that registers it runs.
  std::shared_ptr<ContainerListener> listener = std::make_shared<ContainerListener>();
  std::vector<std::weak_ptr<CourseMainViewController>> opened;

  // Resource calls are held here until released (the fixture's end releases them).
  struct Held {
    support::Gate gate;
    void release() const { gate.open(); }
  };
  // Runs after the base fixture is built and before the constructor body, so the server exists and
  // the routes stand before startup and sign-in make any call.
  std::shared_ptr<Held> held = [this] {
    auto gate = std::make_shared<Held>();
    // The handler captures its own copy of the gate, not the Held object, so it holds nothing of
    // the fixture. Opening the gate in release() reaches it because copies share one state.
    const auto wait = [opened = gate->gate](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      opened.wait();
      // A held call ends as a failure once let go; a test that needs a good answer has to route
      // that path itself.
      response.status = 404;
    };
    for (const char* method : {"GET", "POST"})
      server.route(method, ".*/(course/getvideourl|exercise/status|exercise/start|document/query)", wait);
    return gate;
  }();
};

}  // namespace
