#pragma once
// The e-learning shell over the loopback e-learning server: the whole module started, the
// container started from declarations that name the real component (project "P1"), stand-in tab
// and centre screens that record what the shell hands them, and trains written to the cache or
// served as the main service answers them.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/ElearningShellStartup.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/ViewController.h"
#include "support/RunMainUntil.h"

// A screen of another module as the shell sees it: the keys and actions it is handed.
class RecordingScreen : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      for (const char* key :
           {"targetId", "currentTrainState", "notTrainUIHidden", "trainListFailed", "userTotalHour",
            "totalhour", "courseName", "trainState", "courseId", "parentType", "trainId", "jobId", "entity"})
        keys.add<RecordingScreen>(
            key, [key](const RecordingScreen& s) { return s.values[key]; },
            [key](RecordingScreen& s, const plat::Value& v) { s.values.set(key, v); });
      return keys;
    }();
    return table;
  }
  // The virtual hook through which code holding only a base pointer reaches the recording keys.
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<RecordingScreen>(
        nullptr, {{"openTrainListView:", &RecordingScreen::openTrainListView},
                  {"resetCourseChoose", &RecordingScreen::resetCourseChoose}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Keeps the second argument, the state, as an int and ignores the first.
  plat::Value openTrainListView(const plat::Value&, const plat::Value& state) {
    opened.push_back(state.intValue());
    return {};
  }
  plat::Value resetCourseChoose(const plat::Value&, const plat::Value&) {
    ++resets;
    return {};
  }

  // Holds the last value set for each key; an earlier one is overwritten, unlike the calls in
  // opened, which are all kept in order.
  plat::Value values = plat::Value::dictionary();
  std::vector<int> opened;
  int resets = 0;
};

class ElearningShellTest : public ElearningScreenTest {
 protected:
  // One class stands in under these four names, so a cast to RecordingScreen does not tell which
  // was made; a test that needs to know derives its own with a className().
  static constexpr const char* kStandIns[] = {"MyCourseViewController", "QACtrl", "NoteTableviewCtrl",
                                              "TrainTableviewCtrl"};

  ElearningShellTest() {
    elearningShellStartup();
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().registerClass<RecordingScreen>(name);
  }
  ~ElearningShellTest() override {
    // The factory is shared by the whole process, so the names would otherwise outlast this test.
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().unregisterClass(name);
  }

  // The container from declarations naming the e-learning component, as the app ships it.
  void startContainer() {
    write("wendel/zh-CN/app/config.json", R"({"stage": "dev", "env": 9})");
    write(
        "wendel/zh-CN/components/announce.json",
        R"([{"component": {"namespace": "com.jw.zuq", "name": "elearning"}, "ios": "Elearning2Component"}])");
    write("wendel/zh-CN/components/build.json",
          R"([{"component": {"namespace": "com.jw.zuq", "name": "elearning"},
               "properties": [{"name": "appid", "value": "P1"}, {"name": "clientid", "value": "C1"},
                              {"name": "appclient", "value": "S3cr3t"}], "event": []}])");
    // Dropped once the files are written, so that initialize() starts from these declarations and
    // not from an instance an earlier test left behind.
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
    const auto container = KQPWendel::instance();
    container->initialize();
    const auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(manager);
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // Last, so that the next use of the configuration makes a new instance with the container
    // already running.
    AppConfig::deleteInstance();
  }

  // The end time lies in 2000 or 2099, far from the current date on either side, so the outcome
  // does not hinge on the day the test runs.
  static std::shared_ptr<EntityTrainList2> trainOf(long long targetId, bool ended,
                                                   const std::string& name = "T") {
    return appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(plat::Value::dictionary(
        {{"TargetId", plat::Value(targetId)},
         {"Name", plat::Value(name)},
         {"UserHour", plat::Value(1.5)},
         {"TrainHour", plat::Value(10)},
         {"EndTime", plat::Value(ended ? "2000-01-01T00:00:00" : "2099-01-01T00:00:00")}}));
  }
  // The list the shell finds in the cache.
  static void cacheTrains(const EntityList<EntityTrainList2>& trains) {
    auto model = appfw::Model::create<TrainListModel>();
    model->setContentArray(trains);
    model->saveCache();
  }
  // The same list as the main service sends it.
  void serveTrains(const EntityList<EntityTrainList2>& trains) {
    // Writes the service's snake_case names, where trainOf() uses the entity's own. The hours are
    // fixed text equal to those trainOf() sets, not read from the trains. Names go in as they are,
    // so they must need no JSON escaping.
    std::string json = "[";
    for (const auto& t : trains) {
      // The length is 1 while only the "[" is there, so the first train gets no comma; an empty
      // list is served as "[]".
      if (json.size() > 1) json += ",";
      json += R"({"target_id": )" + std::to_string(t->TargetId().longLongValue()) + R"(, "name": ")" +
              t->Name() + R"(", "end_time": ")" + t->EndTime() + R"(", "user_hour": 1.5, "train_hour": 10})";
    }
    // "P1" in the path is the appid that startContainer() declares; the two have to change
    // together.
    answer("v1/P1/train/list", json + "]");
  }
  static void storeLastTarget(long long targetId) {
    CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(targetId));
  }
  // Hands the offline store one request with a recording responder; no answer is set up here for
  // its address.
  static void queueOfflineData() {
    auto responder = std::make_shared<RecordingResponder>();
    auto routine = ::ApiRoutine::create(responder);
    routine->setRequestUrl("v1/P1/anything");
    routine->setResClassName(std::string("ResponeActiveObject"));
    OfflineDataManage::sharedInstance()->addApiRoutine(*routine);
  }
};
