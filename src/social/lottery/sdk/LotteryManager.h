#pragma once
// The process-wide lottery client: the jackpot and the lottery services, each replaceable by
// another implementation of its protocol and made on first read (safely from any thread).
//
// Start-up calls LotteryManager::start() once, before any component starts: it selects production
// and puts the lottery base among the hosts the request signer signs for. The lottery component
// maps the container's environment numbers and calls setEnvironment, which keeps the
// registration.

#include <cstdint>
#include <memory>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "social/lottery/sdk/LotteryProtocols.h"

class LotteryManager : public plat::Object {
 public:
  static constexpr const char* kSigningHostSourceName = "lottery";

  static std::shared_ptr<LotteryManager> currentManager();
  static void resetShared();

  static void start();
  // 0-5 as LotteryEnvironment lists them; any other number changes nothing.
  static void setEnvironment(std::int64_t environment);
  static void registerSigningHosts();

  std::string className() const override { return "LotteryManager"; }

  std::shared_ptr<LTIJackpotService> jackpotService();
  void setJackpotService(std::shared_ptr<LTIJackpotService> service);
  std::shared_ptr<LTILotteryService> lotteryService();
  void setLotteryService(std::shared_ptr<LTILotteryService> service);

 private:
  struct Services {
    std::shared_ptr<LTIJackpotService> jackpot;
    std::shared_ptr<LTILotteryService> lottery;
  };
  plat::Guarded<Services> services_;
};
