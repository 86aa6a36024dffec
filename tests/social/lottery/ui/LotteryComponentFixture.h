#pragma once
// The lottery component started by a fresh container from its declaration, optionally beside a
// double of the outside social component that records the claims it is sent; the claim return
// is raised as that component would raise it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LotteryScreenFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "social/lottery/ui/LotteryComponent.h"
#include "support/RunMainUntil.h"

class SocialComponentDouble : public KQPComponentBase {
 public:
  std::string className() const override { return "TestSocialComponent"; }
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<SocialComponentDouble>(
        &KQPComponentBase::classSelectors(), {{"claim:param:", &SocialComponentDouble::claim}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value claim(const plat::Value&, const plat::Value& param) {
    std::lock_guard lock(mutex());
    claims().push_back(param);
    return {};
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<plat::Value>& claims() {
    static std::vector<plat::Value> all;
    return all;
  }
  static std::size_t claimCount() {
    std::lock_guard lock(mutex());
    return claims().size();
  }
};

class LotteryComponentTest : public LotteryScreenTest {
 protected:
  ~LotteryComponentTest() override {
    std::lock_guard lock(SocialComponentDouble::mutex());
    SocialComponentDouble::claims().clear();
  }
  // Starts the container in the environment with the lottery's properties (a JSON array).
  void start(int environment, const std::string& properties = "[]", bool withSocial = true) {
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<LotteryComponent>("LotteryComponent");
    factory.registerClass<SocialComponentDouble>("TestSocialComponent");
    f.writeConfig(R"({"stage": "release", "env": )" + std::to_string(environment) + "}");
    std::string announce =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "lottery"}, "ios": "LotteryComponent"})";
    std::string build =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "lottery"}, "properties": )" + properties +
        "}";
    if (withSocial) {
      announce +=
          R"(, {"component": {"namespace": "com.jw.vqj.ovrin", "name": "socialComponent"}, "ios": "TestSocialComponent"})";
      build += R"(, {"component": {"namespace": "com.jw.vqj.ovrin", "name": "socialComponent"},
                    "event": [{"name": "event_claim_prize", "handlers": [
                        {"component": {"namespace": "com.jw.vqj.ovrin", "name": "socialComponent"},
                         "handler": "claim", "sync": 1}]}]})";
    }
    f.writeDeclarations(announce + "]", build + "]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    component =
        std::dynamic_pointer_cast<LotteryComponent>(container->getComponent(LotteryComponent::kComponentId));
    ASSERT_TRUE(component);
    // The environment may have replaced the clients: the doubles answer again.
    LotteryManager::currentManager()->setLotteryService(lottery);
    LotteryManager::currentManager()->setJackpotService(lottery);
    BackpackManager::currentManager()->setItemService(items);
  }
  // What the outside social component sends back after a claim.
  void claimReturn(bool isSuccess, bool isShowMsg) {
    container->triggerEvent(plat::Value(), "event_claim_prize_return",
                            plat::Value::dictionary({{"isSuccess", isSuccess}, {"isShowMsg", isShowMsg}}));
  }

  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<LotteryComponent> component;
};
