/*
 * Divides the lottery between two abstract services, one for the jackpots and their prizes, the
 * other for drawing, choosing and reading the winners. A draw answers an LTPrize; if that offers
 * prizes to choose from, its winningId goes into selectPrizeWithJackpotId, which answers the
 * resulting record. The record queries by user and by rank are plain functions over one virtual
 * query, so an implementation overrides just that one.
 */
#pragma once
// What the lottery screens may ask of the lottery service. Every operation blocks its thread
// until the answer (never call one on the main thread); on failure it answers nothing and sets
// `error` to the REST layer's error unchanged. A filter given as 0 is not sent.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Error.h"
#include "social/lottery/sdk/LotteryModels.h"

class LTIJackpotService {
 public:
  virtual ~LTIJackpotService() = default;
  // An empty list is a successful answer without rows; std::nullopt alone means failure, and it is
  // the only sign of it when no error pointer is given.
  virtual std::optional<std::vector<LTJackpot>> getJackpotWithLotteryType(std::uint64_t lotteryType,
                                                                          plat::Error* error = nullptr) = 0;
  // The prizes come grouped, one LTPrizeList with its rank, count and items for each group.
  virtual std::optional<std::vector<LTPrizeList>> getPrizeListInJackPot(std::uint64_t jackpotId,
                                                                        plat::Error* error = nullptr) = 0;
};

class LTILotteryService {
 public:
  virtual ~LTILotteryService() = default;
  // Lottery type 0 posts no body.
  virtual std::optional<LTPrize> lotteryWithJackpotId(std::uint64_t jackpotId, std::uint64_t lotteryType,
                                                      plat::Error* error = nullptr) = 0;
  // winningId is the number LTPrize read from the key "id", not a prize id; cateId and prizeId
  // name the prize chosen.
  virtual std::optional<LTLotteryRecord> selectPrizeWithJackpotId(std::uint64_t jackpotId,
                                                                  std::uint64_t winningId,
                                                                  std::uint64_t cateId, std::uint64_t prizeId,
                                                                  plat::Error* error = nullptr) = 0;
  virtual std::optional<std::vector<LTLotteryRecord>> getLotteryRecordWithUserId(
      std::uint64_t userId, std::uint64_t time, std::uint64_t rank, std::uint64_t jackpotId,
      std::uint64_t offset, std::uint64_t limit, plat::Error* error = nullptr) = 0;
  // Passes rank 0, which leaves the rank filter out, so the user's records of all ranks are asked
  // for.
  std::optional<std::vector<LTLotteryRecord>> getLotteryRecordByUser(std::uint64_t userId, std::uint64_t time,
                                                                     std::uint64_t jackpotId,
                                                                     std::uint64_t offset,
                                                                     std::uint64_t limit,
                                                                     plat::Error* error = nullptr) {
    return getLotteryRecordWithUserId(userId, time, 0, jackpotId, offset, limit, error);
  }
  // Passes user 0 and time 0, so neither filter is sent and the records are not limited to one
  // user.
  std::optional<std::vector<LTLotteryRecord>> getLotteryRecordByRank(std::uint64_t rank,
                                                                     std::uint64_t jackpotId,
                                                                     std::uint64_t offset,
                                                                     std::uint64_t limit,
                                                                     plat::Error* error = nullptr) {
    return getLotteryRecordWithUserId(0, 0, rank, jackpotId, offset, limit, error);
  }
  // Always offset 0 and limit 100.
  virtual std::optional<std::vector<LTLotteryRecord>> getLotteryRecordInMarqueeWithJackpotId(
      std::uint64_t jackpotId, plat::Error* error = nullptr) = 0;
  // Unlike the other record queries, this one answers groups, each with a rank, a count and its
  // own records.
  virtual std::optional<std::vector<LTRecentLotteryRecordList>> getRecentLotteryRecordWithJackpotId(
      std::uint64_t jackpotId, plat::Error* error = nullptr) = 0;
};
