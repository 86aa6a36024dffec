#pragma once
// The catalogue's rows and screens over a fresh e-learning core (services on the loopback server:
// job service under "/job", project "P1", account "ann") and a fresh UI with a key window of the
// main screen's size. Localised texts read "<key>", except the formats the rows fill, which have
// texts of their own so that the filled-in values show.

#include <map>
#include <memory>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"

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
    CatalogueServices::reset();
    window->setRootViewController(nullptr);
    resetUIState();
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
