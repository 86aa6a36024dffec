/*
 * Declares the implementations that reach the lottery service over REST, one for each protocol,
 * for use through the protocol types.
 */
#pragma once
// The lottery's services; they hold no state, so any number of calls may run at once.

#include "social/lottery/sdk/LotteryProtocols.h"

class LTJackpotService : public LTIJackpotService {
 public:
  // The overrides give error no default. Default arguments follow the static type of the call, so
  // error may be left out through LTIJackpotService but must be passed on an LTJackpotService; the
  // lottery service below behaves the same.
  std::optional<std::vector<LTJackpot>> getJackpotWithLotteryType(std::uint64_t lotteryType,
                                                                  plat::Error* error) override;
  std::optional<std::vector<LTPrizeList>> getPrizeListInJackPot(std::uint64_t jackpotId,
                                                                plat::Error* error) override;
};

// The by-user and by-rank queries are inherited and end in getLotteryRecordWithUserId here.
class LTLotteryService : public LTILotteryService {
 public:
  // The number of rows asked for in one marquee read; callers cannot change it.
  static constexpr std::uint64_t kMarqueeLimit = 100;

  std::optional<LTPrize> lotteryWithJackpotId(std::uint64_t jackpotId, std::uint64_t lotteryType,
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
};
