#pragma once
// The app box in a container over a temporary sandbox and resources folder, a fresh cache
// database, a manual clock, a key window and a loopback server that serves the catalogue (every
// deployment of the app-list service points at it). A stand-in web page agent records the web
// addresses it is asked to open and the modules registered for pages; a stand-in component
// "t.pages" answers "cmp://t.pages/page", records the events it hears and names "t.pages/open" as
// an event outside content may raise.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPContentPages.h"
#include "container/KQPHtmlPageManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "contentservice/CSEnvironment.h"
#include "datalayer/db/VXRDbManager.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/appbox/AppBoxComponent.h"
#include "social/appbox/AppBoxManager.h"
#include "social/appbox/AppBoxUtil.h"
#include "social/appbox/AppCollectionCell.h"
#include "social/appbox/AppListViewController.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// The web page agent's stand-in.
class RecordingWebAgent : public KQPPageEventProtocol {
 public:
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.push_back(uri ? uri->getPageUrl().value_or("") : "");
  }
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri, KQPGoPageResult) override {
    goPage(param, uri);
  }
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>&) override { return nullptr; }
  void triggerEvent(const plat::Value&, const std::string& name, const plat::Value& param) override {
    events.push_back(name);
    params.push_back(param);
  }
  void triggerEventAsync(const plat::Value& c, const std::string& name, const plat::Value& p) override {
    triggerEvent(c, name, p);
  }
  plat::Value triggerEventSync(const plat::Value&, const std::string&, const plat::Value&) override {
    return {};
  }

  std::vector<std::string> opened;
  std::vector<std::string> events;
  std::vector<plat::Value> params;
};

// "t.pages": one page, and a journal of the events it hears.
class PagesComponent : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<PagesComponent>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &PagesComponent::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::vector<std::string> outsideEvents() const override { return {"t.pages/open"}; }
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    if (uri && uri->getPageName() == "page")
      return std::make_shared<KQPPageWrapper>(std::make_shared<plat::ViewController>());
    return nullptr;
  }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.push_back(uri ? uri->getPageUrl().value_or("") : "");
  }
  plat::Value heard(const plat::Value& caller, const plat::Value& param) {
    callers.push_back(caller);
    params.push_back(param);
    return {};
  }

  std::vector<std::string> opened;
  std::vector<plat::Value> callers;
  std::vector<plat::Value> params;
};

class AppBoxTest : public ::testing::Test {
 protected:
  AppBoxTest() {
    for (const char* bundle : {"AppBoxComponentBundle.bundle", "rar.od.irodov.appbox_skin.bundle"})
      std::filesystem::copy(std::filesystem::path(shipped_) / bundle,
                            std::filesystem::path(f.resources()) / bundle,
                            std::filesystem::copy_options::recursive);
    plat::LocalizedStrings::clearCache();
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    plat::Reachability::shared()->startMonitoring();
    for (int d = 0; d < AppBoxEnvironment::kDeploymentCount; ++d)
      AppBoxEnvironment::setHostOfDeployment(static_cast<AppBoxEnvironment::Deployment>(d), server.baseUrl());
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<AppBoxComponent>("AppBoxComponent");
    factory.registerClass<PagesComponent>("TestPagesComponent");
    KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(web, "web");
    // Icons come from the content service: the loopback server too.
    CSServerURLs cs;
    for (std::string* url :
         {&cs.CSServerDevelopURLKey, &cs.CSServerDebugURLKey, &cs.CSServerReleaseURLKey,
          &cs.CSServerDownReleaseURLKey, &cs.CSServerPreDebugURLKey, &cs.CSServerBetaURLKey,
          &cs.CSServerDownBetaURLKey, &cs.CSServerAWSURLKey, &cs.CSServerDownAWSURLKey,
          &cs.CSServerReserveURLKey, &cs.CSServerDownReserveURLKey})
      *url = server.baseUrl() + "/cs";
    CSEnvironment::setConfiguredURLs(cs);
    // The stand-in component's pages may be opened from the catalogue.
    auto pages = KQPContentPages::defaultPages();
    pages.insert(pages.end(), {"t.pages/*", "t/*"});
    KQPContentPages::setAllowedPages(pages);
    window->makeKeyAndVisible();
  }
  ~AppBoxTest() override {
    settle();
    window->setRootViewController(nullptr);
    settle();
    UCManager::setCurrentUser(nullptr);
  }

  // Starts the container with the app box's properties (a JSON array of {"name", "value"}).
  void start(const std::string& properties = "[]", int environment = 8) {
    f.writeConfig(R"({"stage": "dev", "env": )" + std::to_string(environment) + "}");
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "appbox"}, "ios": "AppBoxComponent"},
            {"component": {"namespace": "t", "name": "pages"}, "ios": "TestPagesComponent"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "appbox"}, "properties": )" + properties +
            R"(, "event": []},
            {"component": {"namespace": "t", "name": "pages"}, "properties": [],
             "event": [{"name": "t.pages/open", "handlers": [
                 {"component": {"namespace": "t", "name": "pages"}, "handler": "heard", "sync": 1}]}]}])");
    auto wendel = KQPWendel::instance();
    wendel->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(wendel->getProtocol("cmp"));
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    settle();
  }

  std::shared_ptr<PagesComponent> pages() const {
    return std::dynamic_pointer_cast<PagesComponent>(KQPWendel::instance()->getComponent("t.pages"));
  }

  // A root page of a navigation stack, from which the app list is pushed through the container.
  std::shared_ptr<AppListViewController> openList() {
    auto root = std::make_shared<plat::ViewController>();
    navigation = ui.showInNavigation(root);
    KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(root)}}),
                                  appBoxUrl);
    ui.runAnimations();
    settle();
    auto page = std::dynamic_pointer_cast<AppListViewController>(navigation->topViewController());
    return page;
  }
  // Lets the main queue, the background work already handed out and the animations finish.
  void settle() { ASSERT_TRUE(ui.settleAnimated()) << ui.describe(); }
  void settleUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, done));
    settle();
  }

  // The texts of the HUDs over the view: "<main>|<details>".
  static std::vector<std::string> notices(const plat::ViewPtr& view) {
    std::vector<std::string> out;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      if (hud->isShown()) out.push_back(hud->labelText() + "|" + hud->detailsLabelText());
    return out;
  }
  static std::string text(const std::string& key) { return AppBoxUtil::localizedString(key); }

  static void signIn(std::uint64_t uid, const std::string& name = "alice",
                     const std::string& token = "acc-1") {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setUserName(name);
    auto mac = std::make_shared<UCMacToken>();
    mac->setAccessToken(token);
    mac->setMacKey("key-1");
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(mac);
    UCManager::setCurrentUser(current);
  }

  // A catalogue of one category per entry: {name, [items as JSON text]}.
  static std::string catalogue(
      const std::vector<std::pair<std::string, std::vector<std::string>>>& categories) {
    std::string json = R"({"platform": "IOS", "locale": "zh-CN", "categories": [)";
    for (std::size_t c = 0; c < categories.size(); ++c) {
      json +=
          (c ? "," : "") + std::string(R"({"category_name": ")") + categories[c].first + R"(", "items": [)";
      for (std::size_t i = 0; i < categories[c].second.size(); ++i)
        json += (i ? "," : "") + categories[c].second[i];
      json += "]}";
    }
    return json + "]}";
  }
  static std::string item(const std::string& name, int type, const std::string& address,
                          const std::string& extra = "") {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "icon": "icon-)" + name +
           R"(", "type": )" + std::to_string(type) + R"(, "address": ")" + address + "\"" + extra + "}";
  }
  // The catalogue requests so far (icons come from the same server).
  std::size_t listRequests() const {
    std::size_t n = 0;
    for (const auto& r : server.requests())
      if (r.path.starts_with("/v0.1/applists")) ++n;
    return n;
  }
  void serveCatalogue(const std::string& json) { server.respond("GET", "/v0.1/applists/IOS", 200, json); }

  const std::string shipped_ = plat::Bundle::main().resourcePath();
  ContainerFixture f;
  LoopbackHttpServer server;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::shared_ptr<RecordingWebAgent> web = std::make_shared<RecordingWebAgent>();
  std::shared_ptr<plat::NavigationController> navigation;
};
