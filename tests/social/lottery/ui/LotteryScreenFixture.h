#pragma once
// Lottery screens on a 320 × 568 screen: a fresh container over a temporary sandbox and
// resources folder holding the shipped lottery texts and skin (`f`), a manual clock, a key window driven by
// `ui`, content-service addresses on 127.0.0.1 (pictures are never fetched from anywhere else),
// a random source the test may script, and service doubles for the lottery and backpack clients
// that answer what the test programs and record what they were asked.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "contentservice/CSEnvironment.h"
#include "platform/app/Device.h"
#include "platform/base/RandomSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCUser.h"

// An answer of a double: a value or an error.
template <class T>
struct Answer {
  std::optional<T> value;
  std::optional<plat::Error> error;
  static Answer ok(T v) { return {std::move(v), std::nullopt}; }
  static Answer fail(plat::Error e) { return {std::nullopt, std::move(e)}; }
};

// A server error as the REST layer reports it (code text in the error's extra information).
plat::Error serverError(const std::string& code, const std::string& message = "x");

class FakeLotteryService : public LTILotteryService, public LTIJackpotService {
 public:
  struct RecordsAsk {
    std::uint64_t userId, time, rank, jackpotId, offset, limit;
  };
  struct SelectAsk {
    std::uint64_t jackpotId, winningId, cateId, prizeId;
  };

  std::optional<std::vector<LTJackpot>> getJackpotWithLotteryType(std::uint64_t type,
                                                                  plat::Error* error) override;
  std::optional<std::vector<LTPrizeList>> getPrizeListInJackPot(std::uint64_t jackpotId,
                                                                plat::Error* error) override;
  std::optional<LTPrize> lotteryWithJackpotId(std::uint64_t jackpotId, std::uint64_t type,
                                              plat::Error* error) override;
  std::optional<LTLotteryRecord> selectPrizeWithJackpotId(std::uint64_t jackpotId, std::uint64_t winningId,
                                                          std::uint64_t cateId, std::uint64_t prizeId,
                                                          plat::Error* error) override;
  std::optional<std::vector<LTLotteryRecord>> getLotteryRecordWithUserId(
      std::uint64_t userId, std::uint64_t time, std::uint64_t rank, std::uint64_t jackpotId,
      std::uint64_t offset, std::uint64_t limit, plat::Error* error) override;
  std::optional<std::vector<LTLotteryRecord>> getLotteryRecordInMarqueeWithJackpotId(
      std::uint64_t jackpotId, plat::Error* error) override;
  std::optional<std::vector<LTRecentLotteryRecordList>> getRecentLotteryRecordWithJackpotId(
      std::uint64_t jackpotId, plat::Error* error) override;

  // Answers in order; when a queue is empty the last answer of it is repeated (none: empty).
  std::mutex mutex;
  std::deque<Answer<std::vector<LTJackpot>>> jackpots;
  std::deque<Answer<std::vector<LTPrizeList>>> prizeLists;
  std::deque<Answer<LTPrize>> draws;
  std::deque<Answer<LTLotteryRecord>> selections;
  std::deque<Answer<std::vector<LTLotteryRecord>>> records;
  std::deque<Answer<std::vector<LTLotteryRecord>>> marquee;
  std::deque<Answer<std::vector<LTRecentLotteryRecordList>>> recent;

  std::vector<std::uint64_t> jackpotAsks, prizeListAsks, marqueeAsks, recentAsks;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> drawAsks;
  std::vector<RecordsAsk> recordAsks;
  std::vector<SelectAsk> selectAsks;

  std::size_t asked(const std::vector<std::uint64_t>& asks) {
    std::lock_guard lock(mutex);
    return asks.size();
  }
};

class FakeItemService : public BPIItemService {
 public:
  std::optional<std::vector<BPItem>> getMyItemListWithTypeId(std::uint64_t, std::uint64_t, std::uint64_t,
                                                             plat::Error*) override {
    return std::vector<BPItem>{};
  }
  std::optional<BPItem> getItemWithId(std::uint64_t itemId, plat::Error* error) override;
  std::optional<BPItem> giveItemWithId(std::uint64_t, std::uint64_t, std::uint64_t,
                                       const std::optional<std::string>&, const std::optional<std::string>&,
                                       plat::Error*) override {
    return std::nullopt;
  }
  std::uint64_t getMyItemCountWithTypeId(std::uint64_t typeId, plat::Error* error) override;

  std::mutex mutex;
  std::deque<Answer<std::uint64_t>> counts;
  std::deque<Answer<BPItem>> items;
  std::vector<std::uint64_t> countAsks, itemAsks;
  std::size_t asked() {
    std::lock_guard lock(mutex);
    return countAsks.size() + itemAsks.size();
  }
};

// Answers the people it knows by uid; anybody else is not found.
class KnownPeople : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error* error) override;
  std::map<std::uint64_t, std::string> names;
};

class LotteryScreenTest : public ::testing::Test {
 protected:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 568;

  LotteryScreenTest();
  ~LotteryScreenTest() override;

  // Lets background answers and main-queue work run until `done` holds (bounded).
  // Animations (refresh controls open before they load) run on as well.
  bool until(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, [&] {
      ui.runAnimations();
      return done();
    });
  }
  // Settles the process: queued work and answers on the way.
  void settle();
  // The text of the toast or HUD shown in the view (details text, else label), "" for none.
  static std::string hudText(const plat::ViewPtr& view);
  static plat::ProgressHUDPtr hudIn(const plat::ViewPtr& view);
  // Scripts the random numbers the next draws read.
  void scriptRandom(std::vector<std::uint32_t> numbers);

  static std::shared_ptr<LTPrize> prize(std::uint64_t prizeId, const std::string& name,
                                        std::uint64_t rank = 1, std::int64_t type = 0);
  static LTLotteryRecord record(std::uint64_t recordId, std::uint64_t prizeId, const std::string& uid,
                                std::int64_t status = 1, std::uint64_t rank = 1);

  ContainerFixture f{"zh-CN"};
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::shared_ptr<FakeLotteryService> lottery = std::make_shared<FakeLotteryService>();
  std::shared_ptr<FakeItemService> items = std::make_shared<FakeItemService>();
  std::shared_ptr<KnownPeople> people = std::make_shared<KnownPeople>();
  std::vector<std::uint32_t> randoms;
  std::size_t nextRandom = 0;
};

// The download base the fixture gives the content service.
inline constexpr const char* kPictureBase = "http://127.0.0.1:9/";
