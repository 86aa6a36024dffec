/*
 * Prepares the modules and the event routing that the certification tests run on. The constructor
 * registers two components with one manager, puts it behind the "cmp" protocol and hands it to the
 * shared KQPWendel instance, so an analytics event raised by a screen becomes a line in the
 * listener's events. Tests compare that list as a whole or by its last entry. The KQPWendel
 * instance is shared by the process, so the destructor resets it before another test builds its
 * own.
 */
#pragma once
// The certification screens over the training screens' fixture, with a component that hears
// the analytics events they raise.

#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/training/screens/TrainScreenFixture.h"
#include "elearning/training/views/TrainingViewsStartup.h"
#include "platform/base/SelectorTable.h"

class AnalyticsListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AnalyticsListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &AnalyticsListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    // An event named "ele_train_select" with the parameter "取消" is kept as "ele_train_select 取消",
    // in order of arrival.
    events.push_back(param["operate_name"].stringValue() + " " + param["operate_param"].stringValue());
    return {};
  }
  std::vector<std::string> events;
};

class CertificationTest : public TrainScreenTest {
 protected:
  CertificationTest() {
    CatalogueModel::start();
    ElearningExamService::start();
    trainingViewsStartup();
    // The e-learning component as serveFromLoopback declares it, beside the listener.
    auto elearning = std::make_shared<KQPComponentBase>();
    elearning->setId(AppConfig::kComponentId);
    elearning->setJson(plat::Value::fromJSON(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})"));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(elearning, AppConfig::kComponentId);
    components->registerComponent(listener, "test.listener");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent("wendel_data_analytics_event", "test.listener",
                                         "heard:param:", true);
    // Runs after the components are in place, so an AppConfig made from here on finds them
    // registered.
    AppConfig::deleteInstance();
  }
  ~CertificationTest() override { KQPWendel::resetInstance(); }

  // The initialiser runs before the constructor body, which registers this object as
  // "test.listener".
  std::shared_ptr<AnalyticsListener> listener = std::make_shared<AnalyticsListener>();
};
