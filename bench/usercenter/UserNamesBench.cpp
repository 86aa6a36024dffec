// The contacts list as 2,000 friends come in: each friend's name and organisation read on the main
// thread, as the recent and contacts lists read them (the user-information cache's answer, its
// display name, nickname, verified mark and organisation node), while the friend sync's writes hold
// the store's queue. Against the plain work: the same names and nodes from a map in memory, under
// the same writes. The bound is the main thread's longest task: a read that waits on the store
// waits behind a whole write.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFriends = 2000;
constexpr std::uint64_t kFirstUid = 500000;
// One batch of the friend sync's writes: how long it holds the store's queue.
constexpr auto kWrite = std::chrono::milliseconds(150);

// What a list shows of a person.
struct Shown {
  std::uint64_t uid = 0;
  std::string displayName;
  std::string nickName;
  bool verified = false;
  std::uint64_t orgId = 0;
};

// The store: its reads and the friend sync's writes take turns on one queue.
const plat::DispatchQueuePtr& store() {
  static const auto queue = plat::DispatchQueue::serial("bench.store");
  return queue;
}

// Keeps the store's queue busy with writes until stopped, as a friend sync of many pages does.
class Writes {
 public:
  Writes()
      : thread_([this] {
          while (!stop_.load())
            store()->sync([] { std::this_thread::sleep_for(kWrite); });
        }) {}
  ~Writes() {
    stop_ = true;
    thread_.join();
  }
  Writes(const Writes&) = delete;
  Writes& operator=(const Writes&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The user centre's detail lookups, each a read of the store.
class StoreAbility : public UCUserAbility {
 public:
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error*) override {
    std::shared_ptr<UCUser> user;
    store()->sync([&] {
      user = std::make_shared<UCUser>();
      user->setUid(uid);
      user->setNickName("friend " + std::to_string(uid));
      user->setOrgExInfo(plat::Value::dictionary({{"org_id", 11}, {"node_id", 22}}));
    });
    ++calls;
    return user;
  }
  std::shared_ptr<UCOrgNode> getOrgNode(std::uint64_t orgId, std::uint64_t nodeId, bool,
                                        plat::Error*) override {
    auto node = std::make_shared<UCOrgNode>();
    store()->sync([&] {
      node->orgId = orgId;
      node->nodeId = nodeId;
      node->nodeName = "Class 1";
    });
    ++calls;
    return node;
  }
  std::atomic<long> calls{0};
};

std::shared_ptr<UCUser> friendNumbered(int i) {
  auto user = std::make_shared<UCUser>();
  user->setUid(kFirstUid + static_cast<std::uint64_t>(i));
  user->setNickName("friend " + std::to_string(i));
  user->setRealmExInfo(plat::Value::dictionary({{"uc.vqj.jw.vip", i % 7 == 0}}));
  user->setOrgExInfo(plat::Value::dictionary({{"org_id", 11}, {"node_id", 22}, {"real_name", "Friend"}}));
  return user;
}

Shown shownOf(UCUser& user) {
  Shown shown;
  shown.uid = user.uid();
  shown.displayName = user.uce_displayName().value_or("");
  shown.nickName = user.nickName();
  const plat::Value vip = user.realmExInfo()["uc.vqj.jw.vip"];
  shown.verified = !vip.isNull() && vip.boolValue();
  if (const auto node = user.getOrgNode()) shown.orgId = node->orgId;
  return shown;
}

void reportSlowest(benchmark::State& state, Clock::duration slowest) {
  state.counters["slowest_step_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  state.SetItemsProcessed(state.iterations() * kFriends);
}

void namesOurs(benchmark::State& state) {
  const auto ability = std::make_shared<StoreAbility>();
  UCUser::injectAbility(ability);
  const auto cache = UCEUserInfoCache::sharedUserInfoCache();
  std::vector<Shown> shown;
  shown.reserve(kFriends);
  Clock::duration slowest{};
  for (auto _ : state) {
    state.PauseTiming();
    cache->clearMemory();
    std::vector<std::shared_ptr<UCUser>> arriving;
    for (int i = 0; i < kFriends; ++i)
      arriving.push_back(friendNumbered(i));
    shown.clear();
    const long before = ability->calls.load();
    std::optional<Writes> writes(std::in_place);
    state.ResumeTiming();
    // Each friend comes in and its row asks for the person: one main-thread task each.
    for (int i = 0; i < kFriends; ++i) {
      const std::uint64_t uid = kFirstUid + static_cast<std::uint64_t>(i);
      const auto began = Clock::now();
      cache->updateUserInfo(arriving[static_cast<std::size_t>(i)], uid, false);
      cache->userInfoWithUid(uid, [&](const std::shared_ptr<UCUser>& user, int, const plat::Error&) {
        if (user) shown.push_back(shownOf(*user));
      });
      slowest = std::max(slowest, Clock::now() - began);
    }
    state.PauseTiming();
    writes.reset();
    // The detail loads the reads left behind finish before the next round.
    while (ability->calls.load() - before < 2L * kFriends)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    plat::RunLoop::runUntilIdle();
    state.ResumeTiming();
    benchmark::DoNotOptimize(shown.data());
  }
  reportSlowest(state, slowest);
  UCUser::resetAbility();
}

void namesLimit(benchmark::State& state) {
  struct Record {
    std::string nickName;
    bool verified = false;
    std::uint64_t orgId = 0;
  };
  std::vector<Shown> shown;
  shown.reserve(kFriends);
  Clock::duration slowest{};
  for (auto _ : state) {
    state.PauseTiming();
    std::unordered_map<std::uint64_t, Record> memory;
    std::vector<Record> arriving;
    for (int i = 0; i < kFriends; ++i)
      arriving.push_back({"friend " + std::to_string(i), i % 7 == 0, 11});
    shown.clear();
    std::optional<Writes> writes(std::in_place);
    state.ResumeTiming();
    for (int i = 0; i < kFriends; ++i) {
      const std::uint64_t uid = kFirstUid + static_cast<std::uint64_t>(i);
      const auto began = Clock::now();
      memory[uid] = arriving[static_cast<std::size_t>(i)];
      const auto found = memory.find(uid);
      if (found != memory.end())
        shown.push_back({uid, found->second.nickName, found->second.nickName, found->second.verified,
                         found->second.orgId});
      slowest = std::max(slowest, Clock::now() - began);
    }
    state.PauseTiming();
    writes.reset();
    state.ResumeTiming();
    benchmark::DoNotOptimize(shown.data());
  }
  reportSlowest(state, slowest);
}

}  // namespace

int main(int argc, char** argv) {
  campus_bench::BenchSandbox sandbox;
  auto [ours, limit] = campus_bench::registerPair(
      "names_busy_store",
      "2,000 friends' names and nodes read on the main thread while writes hold the store / the same "
      "from a map in memory",
      campus_bench::Bound::none().withSlowestStepAtMost(100), namesOurs, namesLimit);
  ours->Unit(benchmark::kMillisecond)->Iterations(3);
  limit->Unit(benchmark::kMillisecond)->Iterations(3);
  const int result = campus_bench::runBenchmarks(argc, argv);
  // The process-wide objects go while what they hang on (the notification centre) still lives.
  plat::RunLoop::runUntilIdle();
  plat::ResetRegistry::runAll();
  return result;
}
