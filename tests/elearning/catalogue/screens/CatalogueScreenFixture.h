#pragma once
// The catalogue's rows and screens over a fresh e-learning core (services on the loopback server:
// job service under "/job", project "P1", account "ann") and a fresh UI with a key window of the
// main screen's size. Localised texts read "<key>", except the formats the rows fill, which have
// texts of their own so that the filled-in values show.

#include <map>
#include <memory>
#include <string>

#include "appframework/ActiveObject.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/support/ShippedElearningTexts.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

// Hears the container's analytics events as "<operate_name> <operate_param>".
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

// Stands for the all-study container: records the layout modes its pages ask for.
class AllStudyHostDouble : public plat::ViewController {
 public:
  std::string className() const override { return "AllStudyViewController"; }
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<AllStudyHostDouble>(nullptr, {{"refleshSize:", &AllStudyHostDouble::size}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value size(const plat::Value&, const plat::Value& mode) {
    sizes.push_back(mode.intValue());
    return {};
  }
  std::vector<int> sizes;
};

class CatalogueScreenTest : public ElearningCoreTest {
 protected:
  CatalogueScreenTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    serveFromLoopback();
    setAccount("ann");
    CatalogueModel::start();
    elearningCatalogueScreensStartup();
    CatalogueServices::setLocalStringSource([](const std::string& key) {
      static const std::map<std::string, std::string> formats = {
          {"lk_period_learned", "learnt %@ of %@ h"},
          {"ls_last_learn_course", "last: %@"},
          {"lk_number_course_periods", "%@ h in all"},
          {"lk_my_career_goal", "goal %@"},
      };
      const auto found = formats.find(key);
      return found != formats.end() ? found->second : "<" + key + ">";
    });
  }
  ~CatalogueScreenTest() override {
    KQPWendel::resetInstance();
    CatalogueServices::reset();
    window->setRootViewController(nullptr);
    resetUIState();
  }

  // The screens read the shipped strings table, as the app does, in place of the keys above.
  static void readShippedTexts() {
    const auto shipped = plat::LocalizedStrings::parse(campus::test::shippedElearningTexts());
    CatalogueServices::setLocalStringSource([shipped](const std::string& key) {
      const auto found = shipped.find(key);
      return found != shipped.end() ? found->second : key;
    });
  }

  // The e-learning component of serveFromLoopback beside a listener of the analytics events.
  std::shared_ptr<AnalyticsListener> hearAnalytics() const {
    auto listener = std::make_shared<AnalyticsListener>();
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
    AppConfig::deleteInstance();
    return listener;
  }

  // Lets the server answer and the screens take it in.
  bool settleAll() {
    ui.settle();
    const bool done = settle();
    ui.settle();
    return done;
  }
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }

  template <class T>
  static std::shared_ptr<T> entity(const std::string& json) {
    return appfw::ActiveObject::fromDictionaryAs<T>(plat::Value::fromJSON(json));
  }
  // The labels among the view's subviews, in order.
  static std::vector<std::shared_ptr<plat::Label>> labelsIn(const plat::ViewPtr& view) {
    std::vector<std::shared_ptr<plat::Label>> labels;
    for (const auto& subview : view->subviews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(subview)) labels.push_back(label);
    return labels;
  }
  template <class T>
  static std::shared_ptr<T> firstIn(const plat::ViewPtr& view) {
    for (const auto& subview : view->subviews())
      if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
    return nullptr;
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};
