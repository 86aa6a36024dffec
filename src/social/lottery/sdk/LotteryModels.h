#pragma once
// The records of the lottery service, read from and written to its JSON by their field tables.
// Ranks: 0 is the special prize, 1 to 10 the first to the tenth prize, any other a memento.
//
// Prizes nest: a drawn prize may offer prizes to choose from, which may offer prizes again.
// Reading follows at most kMaxPrizeNesting levels; deeper "prizes" are dropped and the prize
// that carried them is kept. A list answer keeps at most kMaxRows rows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"

namespace lt_json {
constexpr const char* kErrorDomain = "LotterySDKErrorDomain";
constexpr long long kErrorInvalidAnswer = 1;
constexpr std::size_t kMaxPrizeNesting = 32;
constexpr std::size_t kMaxRows = 1000;
}  // namespace lt_json

struct LTPrizeComb {
  std::uint64_t cateId = 0;
  std::uint64_t rank = 0;
  std::string name;
  std::string imageFileId;

  static const ZXUFieldTable<LTPrizeComb>& fields();
};

struct LTJackpot {
  std::uint64_t jackpotId = 0;
  std::uint64_t total = 0;
  std::uint64_t section = 0;
  std::uint64_t lotteryType = 0;
  std::vector<LTPrizeComb> items;

  static const ZXUFieldTable<LTJackpot>& fields();
};

struct LTPrize {
  std::uint64_t winningId = 0;
  std::uint64_t prizeId = 0;
  std::string prizeName;
  std::string prizeShortName;
  std::uint64_t cateId = 0;
  std::string cateName;
  std::uint64_t rank = 0;
  std::int64_t type = 0;  // 1 shows how it is received, 3 is claimed in the social component
  std::string imageFileId;
  std::string receiveDescription;
  std::vector<LTPrize> selectPrizes;  // two or more: the winner chooses one
  std::string selectDescription;

  static const ZXUFieldTable<LTPrize>& fields();
};

struct LTLotteryRecord {
  std::uint64_t recodeId = 0;
  std::string uid;
  std::uint64_t prizeId = 0;
  std::string prizeName;
  std::uint64_t rank = 0;
  std::uint64_t recordTime = 0;  // milliseconds since 1970, as sent
  std::int64_t type = 0;
  std::int64_t status = 0;  // 2: received
  std::string imageFileId;
  std::string comment;
  std::string receiveDescription;
  std::vector<LTPrize> selectPrizes;
  std::uint64_t jackpotId = 0;
  std::uint64_t cateId = 0;
  std::string selectDescription;

  static const ZXUFieldTable<LTLotteryRecord>& fields();
};

struct LTPrizeList {
  std::uint64_t rank = 0;
  std::uint64_t count = 0;
  std::vector<LTPrize> items;

  static const ZXUFieldTable<LTPrizeList>& fields();
};

struct LTRecentLotteryRecordList {
  std::uint64_t rank = 0;
  std::uint64_t count = 0;
  std::vector<LTLotteryRecord> items;

  static const ZXUFieldTable<LTRecentLotteryRecordList>& fields();
};

namespace lt_json {

plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure);

// An answer that is one object (without "items") as one record.
template <class M>
std::optional<M> one(const plat::Value& json, plat::Error* error) {
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

// A JSON array, an object's "items", or any other object as a list of one.
template <class M>
std::optional<std::vector<M>> list(const plat::Value& json, plat::Error* error) {
  if (json.isDictionary() && !json.contains("items")) {
    auto model = one<M>(json, error);
    if (!model) return std::nullopt;
    return std::vector<M>{std::move(*model)};
  }
  const plat::Value& rows = json.isDictionary() ? json["items"] : json;
  if (!rows.isArray()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"items", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto models = M::fields().fromJSONArray(rows, &failure, kMaxRows);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

}  // namespace lt_json
