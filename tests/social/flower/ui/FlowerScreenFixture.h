#pragma once
// Flower screens and views on a fresh container over a temporary sandbox, with the shipped
// flower texts, a manual clock, user 20001 signed in (Shanghai time) and a key window driven by
// `ui`. The flower component's place is taken by a stand-in that records the pages asked of it
// and the events raised to it, unless a test declares the real one.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/flower/ui/FlowerUiFixture.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCUserInterface.h"

// Answers the people it knows by uid; anybody else is not found.
class KnownPeople : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error* error) override {
    const auto found = names.find(uid);
    if (found == names.end()) {
      plat::setError(error, plat::Error("UCErrorDomain", 404));
      return nullptr;
    }
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(found->second);
    return user;
  }
  std::map<std::uint64_t, std::string> names;
};

// Records the pages opened on it and every event handed to it ("<name>" with caller and param).
class FlowerStandIn : public KQPComponentBase {
 public:
  struct Call {
    std::string what;
    plat::Value caller;
    plat::Value param;
  };
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<FlowerStandIn>(
        &KQPComponentBase::classSelectors(), {{"record:param:", &FlowerStandIn::record}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    calls.push_back({uri->url().value_or(""), {}, param});
  }
  plat::Value record(const plat::Value& caller, const plat::Value& param) {
    calls.push_back({"event", caller, param});
    return {};
  }
  std::vector<Call> calls;
};

class FlowerScreenTest : public ::testing::Test {
 protected:
  FlowerScreenTest() {
    std::filesystem::copy(std::filesystem::path(shipped_) / "SendFlowerComponentBundle.bundle",
                          std::filesystem::path(f.resources()) / "SendFlowerComponentBundle.bundle",
                          std::filesystem::copy_options::recursive);
    plat::LocalizedStrings::clearCache();
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    plat::Device::set(facts);
    signIn(20001);
    // Avatars and names never leave the machine: nothing listens at the avatar address.
    UCEnvironment::setServiceURLs(plat::Value::dictionary({
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1/avatar"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1/cdn"},
        {UCEnvironment::kCustomUserCenterServerURLKey, "http://127.0.0.1:1/uc"},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1/cs"},
        {UCEnvironment::kCustomAvatarInstanceKey, "inst"},
    }));
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    UCManager::injectManager(people);
    window->makeKeyAndVisible();
  }
  ~FlowerScreenTest() override {
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
    UCManager::injectManager(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    UCManager::setCurrentUser(nullptr);
    ZXUAudioPlayer::resetSharedInstance();
  }

  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }

  // Starts the container with the stand-in (class "FlowerStandIn") or the component class
  // named, as "rar.od.irodov.flower", and the stand-in as "t.listener" handling `listened`.
  void startContainer(const std::string& flowerClass = "FlowerStandIn",
                      const std::string& config = R"({"stage": "release", "env": 9})",
                      const std::vector<std::string>& listened = {}) {
    plat::ClassFactory::shared().registerClass<FlowerStandIn>("FlowerStandIn");
    std::string events;
    for (const auto& name : listened)
      events +=
          std::string(events.empty() ? "" : ",") + R"({"name": ")" + name +
          R"(", "handlers": [{"component": {"namespace": "t", "name": "listener"}, "handler": "record", "sync": 1}]})";
    f.writeConfig(config);
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "flower"}, "ios": ")" + flowerClass + R"("},
            {"component": {"namespace": "t", "name": "listener"}, "ios": "FlowerStandIn"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "flower"}, "properties": [], "event": []},
            {"component": {"namespace": "t", "name": "listener"}, "event": [)" +
            events + "]}]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    standIn = std::dynamic_pointer_cast<FlowerStandIn>(container->getComponent("rar.od.irodov.flower"));
    listener = std::dynamic_pointer_cast<FlowerStandIn>(container->getComponent("t.listener"));
  }

  // The texts of the HUDs shown in a view.
  static std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    if (!view) return texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      texts.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
    return texts;
  }
  bool waitMain(const std::function<bool()>& until) {
    return support::runMainUntil(support::Pump::MainQueue, until);
  }

 private:
  const std::string shipped_ = plat::Bundle::main().resourcePath();

 protected:
  ContainerFixture f{"zh-CN"};
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<FlowerStandIn> standIn;
  std::shared_ptr<FlowerStandIn> listener;
  std::shared_ptr<KnownPeople> people = std::make_shared<KnownPeople>();
};
