#pragma once
// The study home over the loopback e-learning servers: the module started, a container that
// holds the e-learning component's properties (project "P1"), an analytics listener and a
// stand-in login page, stand-ins for the other modules' screens (they record the keys and
// actions the home hands them), and a signed-in learner 1001 of organisation 77.

#include <memory>
#include <string>
#include <vector>

#include "appframework/TipCenter.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBTokenObject.h"
#include "elearning/shell/ElearningShellStartup.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/KeyValueObserving.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

// Counts the pull-down reloads its table starts.
class RefreshCounter : public JWTableView_Delegate {
 public:
  // The table stays empty, which is what lets the cell method below return null.
  long numberOfRows(plat::TableView&, long) override { return 0; }
  plat::TableViewCellPtr cellForRow(plat::TableView&, plat::IndexPath) override { return nullptr; }
  void JWTableViewDelegate_beginLoadData_Header() override { ++headerReloads; }
  int headerReloads = 0;
};

// Another module's screen as the home sees it: the keys it is given, the actions it is asked
// for, and its list table (under every table key the home may ask for).
class ModuleStandIn : public plat::ViewController {
 public:
  // classKeys() builds its entries from this list, so a key that the home hands over is recorded
  // here only if it is listed.
  static constexpr const char* kKeys[] = {"chooseCode",
                                          "orderType",
                                          "targetId",
                                          "courseId",
                                          "catalogId",
                                          "unitResourceId",
                                          "questionIdArr",
                                          "questionMode",
                                          "exam_id",
                                          "examTitle",
                                          "examInfo",
                                          "exerciseType",
                                          "questionCardArr",
                                          "answerTotalSecond",
                                          "answerHadCostSecond",
                                          "isHideAskAndNoteBtn",
                                          "choosetype",
                                          "myType",
                                          "course_Title",
                                          "isShowSearchDisplayController"};
  static constexpr const char* kActions[] = {
      "loadDataWithChooseCode", "freshTableDataOZB", "loadData",
      "resetCourseChoose",      "updateData",        "updateViewInSearchDisplayViewController"};

  // The members are initialised before this body runs, so the table and its counter both exist.
  // The screen keeps its own shared pointer to the counter, so the delegate lives at least as long
  // as the screen.
  ModuleStandIn() { table->setDelegate_RefreshCtrl(counter); }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable keys = [] {
      plat::KeyTable t(&plat::ViewController::classKeys());
      for (const char* key : kKeys)
        t.add<ModuleStandIn>(
            key, [key](const ModuleStandIn& s) { return s.values[key]; },
            [key](ModuleStandIn& s, const plat::Value& v) { s.values.set(key, v); });
      // All four names lead to the same table and have no setter, so a reload counts on the one
      // counter whichever module the home believes it is talking to.
      for (const char* key : {"recommendTableView", "courseTableView", "myTableView", "myStudyTableView"})
        t.add<ModuleStandIn>(key, [](const ModuleStandIn& s) { return plat::Value(s.table); });
      t.add<ModuleStandIn>("bottomView", [](const ModuleStandIn& s) { return plat::Value(s.bottom); });
      // Held weakly, as a screen holds its delegate.
      t.add<ModuleStandIn>(
          "delegate", [](const ModuleStandIn& s) { return plat::Value(s.delegate.lock()); },
          [](ModuleStandIn& s, const plat::Value& v) { s.delegate = v.as<plat::Object>(); });
      return t;
    }();
    return keys;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors() {
    static const plat::SelectorTable table = [] {
      // Starts with no parent table, unlike the keys above, so the listed actions are all that
      // this table holds.
      plat::SelectorTable t = plat::SelectorTable::of<ModuleStandIn>(nullptr, {});
      for (const char* action : kActions)
        t.add(action, [action](plat::Object& self, const plat::Value&, const plat::Value&) {
          // The cast is unchecked. It holds because selectorTable() hands this table out for
          // ModuleStandIn objects.
          static_cast<ModuleStandIn&>(self).actions.push_back(action);
          return plat::Value();
        });
      return t;
    }();
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Keeps the last value given under each key; writing a key again replaces what was there. The
  // order of the writes is not recorded, while that of the actions is.
  plat::Value values = plat::Value::dictionary();
  std::weak_ptr<plat::Object> delegate;
  std::vector<std::string> actions;
  std::shared_ptr<RefreshCounter> counter = std::make_shared<RefreshCounter>();
  // The height of 100 is just a start: StudyHomeTest checks that the home has fitted the table to
  // its own view.
  std::shared_ptr<JWTableView> table =
      std::make_shared<JWTableView>(plat::Rect{{0, 0}, {320, 100}}, plat::TableView::Style::Plain);
  std::shared_ptr<plat::View> bottom = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 50}});
};

// Hears the analytics events and the pages asked of the login component.
class ContainerListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    // The selector's text has to match the one useContainer() registers for the analytics event,
    // since the event reaches heard() by that name.
    static const auto table = plat::SelectorTable::of<ContainerListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &ContainerListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    // Name and parameter are joined by one space, as in "ele_sear 学习搜索". The first argument is not
    // looked at.
    events.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  using KQPComponentBase::goPage;
  // Overriding one overload hides the base's others of that name, hence the using-declaration
  // above. Each call adds one entry to both lists, with an empty text where there is no address,
  // so the same index in pages and sources belongs to the same request.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri ? uri->url().value_or("") : "");
    sources.push_back(param["KEY_CMP_SRC_CONTROLLER"]);
  }
  std::vector<std::string> events;
  std::vector<std::string> pages;
  std::vector<plat::Value> sources;
};

class StudyHomeTest : public ElearningScreenTest {
 protected:
  // The constructor registers and the destructor unregisters from this one list, so the two stay
  // in step. A screen whose name is not here is made from its real class.
  static constexpr const char* kStandIns[] = {"RecommendationViewController",
                                              "SingleCourseViewController",
                                              "TrainListViewController",
                                              "JobListViewController",
                                              "MyStudyViewController",
                                              "SearchViewController",
                                              "AnswerViewController",
                                              "QACtrl",
                                              "CourseChooseCtrl",
                                              "DownloadViewController",
                                              "MyLearningViewController"};

  StudyHomeTest() {
    elearningShellStartup();
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().registerClass<ModuleStandIn>(name);
    useContainer(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})");
  }
  ~StudyHomeTest() override {
    for (const char* name : kStandIns)
      plat::ClassFactory::shared().unregisterClass(name);
    elearningShellStartup();  // puts back the real screens the stand-ins replaced
    // The container is process-wide as well; dropping it keeps this test's listeners and
    // properties out of the next one.
    KQPWendel::resetInstance();
  }

  // The e-learning component's properties, the listener and the login page's component.
  void useContainer(const std::string& properties) {
    auto elearning = std::make_shared<KQPComponentBase>();
    elearning->setId(AppConfig::kComponentId);
    elearning->setJson(plat::Value::fromJSON(properties));
    // Each call builds a new manager, so a test may call useContainer() again to replace the
    // properties. The two listeners are the same objects as before and keep what they have
    // recorded.
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(elearning, AppConfig::kComponentId);
    components->registerComponent(listener, "test.listener");
    components->registerComponent(loginPages, "com.jw.vqj.uc_component");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent("wendel_data_analytics_event", "test.listener",
                                         "heard:param:", true);
    // AppConfig is a shared instance that keeps what it has read. Deleting it once the new
    // container is in place makes the next shareInstance() read the new properties.
    AppConfig::deleteInstance();
  }

  // Learner 1001 of organisation 77, signed in at the user centre.
  static void signInLearner(std::uint64_t uid = 1001) {
    auto current = uctest::signInTheSigner();
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto node = std::make_shared<UCOrgNode>();
    // The organisation's id ends up in the address of the project lookup,
    // ".../uc_organizations/77", which is used when no project is configured.
    node->orgId = 77;
    user->setOrgNode(node);
    current->setUser(user);
    // The signer gets its user and organisation before it becomes the current one, and the core
    // starts after that, so neither sees a learner half filled in.
    UCManager::setCurrentUser(current);
    ElearningCore::start();
  }
  // The e-learning account's token, as a sign-in stores it.
  static void storeAccountToken(const std::string& access = "acc") {
    OZBTokenObject token;
    token.accessToken = access;
    token.refreshToken = "ref";
    token.expireIn = 3600;
    // Stamped with the platform clock's current second, so the token is new at the moment it is
    // stored.
    token.createTimestamp = static_cast<long long>(plat::Clock::current().secondsSince1970());
    // The keychain item holds the archive's property list as bytes, under the SDK's own service
    // and item name, which is where the SDK looks for it.
    const std::string xml = token.archive().toPropertyList();
    EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, plat::Data(xml.begin(), xml.end())));
  }
  void serveTypes(const std::vector<std::pair<std::string, std::string>>& types) {
    std::string json = R"({"items": [)";
    // A comma goes before each entry but the first, so an empty list gives {"items": []}. Types
    // and titles are not escaped and must hold no quotes or backslashes.
    for (std::size_t i = 0; i < types.size(); ++i)
      json += (i ? "," : "") + std::string(R"({"type": ")") + types[i].first + R"(", "title": ")" +
              types[i].second + R"("})";
    server.respond("GET", "/job/v1/P1/types", 200, json + "]}");
  }
  // Requests to the path, whatever their query.
  std::size_t requestsWithTarget(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      if (request.path == path) ++count;
    return count;
  }
  void advance(int milliseconds) {
    // Moving the clock does not itself run what has come due; settling the UI afterwards does.
    time.advance(std::chrono::milliseconds(milliseconds));
    ui.settle();
  }
  template <class T>
  static std::shared_ptr<T> as(const plat::ViewControllerPtr& screen) {
    return std::dynamic_pointer_cast<T>(screen);
  }
  static std::string tipText() {
    // A tip that is no longer visible counts as none, so an empty text stands for both cases.
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip && tip->visible ? tip->text : "";
  }

  // Both listeners are initialised before the constructor's body runs, which is what lets
  // useContainer() register them from there.
  std::shared_ptr<ContainerListener> listener = std::make_shared<ContainerListener>();
  std::shared_ptr<ContainerListener> loginPages = std::make_shared<ContainerListener>();
};
