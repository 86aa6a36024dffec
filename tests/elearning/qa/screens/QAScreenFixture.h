#pragma once
// The question-and-answer screens over a fresh e-learning core (main service on the loopback
// server under "/main", project "P1", account "ann", study target 5), a fresh UI with a visible
// key window, the network reachable until a test says otherwise, the relative-time texts in the
// string table, and a container listener that hears the analytics the screens report.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/qa/screens/QAScreensStartup.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/support/ShippedElearningTexts.h"
#include "platform/app/Device.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

// Hears the analytics events as "<operate_name> <operate_param>".
class AnalyticsListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AnalyticsListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &AnalyticsListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    events.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  std::vector<std::string> events;
};

class QAScreenTest : public ElearningCoreTest {
 protected:
  static constexpr const char* kTexts = R"(
"ls_question_a_min_ago" = "%@ min";
"ls_question_a_hours_ago" = "%@ h";
"ls_question_today" = "today";
)";

  QAScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    addTexts(kTexts);
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    plat::Device::set(facts);
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    ElearningQaModel::start();
    ElearningCourseModel::start();
    CatalogueModel::start();
    serveFromLoopback();
    listenToAnalytics();
    setAccount("ann");
    CommonData::sharedInstance()->setLastStudyTargetId(5);
    qaScreensStartup();
  }
  ~QAScreenTest() override {
    window->setRootViewController(nullptr);
    KQPWendel::resetInstance();
    resetUIState();
  }

  void listenToAnalytics() {
    auto component = std::make_shared<KQPComponentBase>();
    component->setId(AppConfig::kComponentId);
    component->setJson(plat::Value::fromJSON(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})"));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(component, AppConfig::kComponentId);
    components->registerComponent(analytics, "test.listener");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent(qa::kAnalyticsEvent, "test.listener", "heard:param:", true);
    AppConfig::deleteInstance();
  }

  // A form part of a sent request ("<absent>" when it was not sent).
  static std::string part(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& p : request.parts)
      if (p.name == name) return p.content;
    return "<absent>";
  }

  // The component's table as the app ships it, in place of the test's few texts.
  void useShippedTexts() const {
    for (const char* language : {"en", "zh-Hans"})
      write(std::string("elearning2Bundle.bundle/") + language + ".lproj/elearning2.strings",
            campus::test::shippedElearningTexts());
    plat::LocalizedStrings::clearCache();
  }

  static void setOnline(bool online) {
    plat::Reachability::shared()->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                                   : plat::Reachability::Status::NotReachable);
  }

  // Records the notices of these names, in order.
  void recordNotices(std::initializer_list<const char*> names) {
    for (const char* name : names)
      tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
          name, [this, name](const plat::Notification& n) {
            notices.push_back(name);
            noticeInfos.push_back(n.userInfo);
          }));
  }

  // The wall clock at a local time of the test's zone (UTC+8).
  void setLocalNow(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    const auto date = sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    time.clock().setWallTime(date + hours{hour - 8} + minutes{minute} + seconds{second});
  }

  void advance(double secondsToRun) {
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(secondsToRun)));
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<AnalyticsListener> analytics = std::make_shared<AnalyticsListener>();
  std::vector<std::string> notices;
  std::vector<plat::Value> noticeInfos;
  std::vector<plat::NotificationCenter::Token> tokens;
};
