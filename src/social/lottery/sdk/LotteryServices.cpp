/*
 * Turns each lottery operation into one blocking REST call and its answer into records. A method
 * builds parameters, and for a post a body, and runs them through a DAO made for that call. The
 * JSON and the call's error then go to listAnswer or oneAnswer, which pass a REST failure on or
 * map the JSON through the record's field table. Nothing is kept between calls.
 */
#include "social/lottery/sdk/LotteryServices.h"

#include <memory>

#include "net/ModelRecords.h"
#include "social/lottery/sdk/LotteryDaos.h"

namespace {

using plat::Value;

// std::uint64_t is a different built-in type on different platforms; the cast gives Value the same
// one everywhere.
Value number(std::uint64_t value) {
  return Value(static_cast<unsigned long long>(value));
}
// Leaves the key out altogether instead of sending a zero: lottery type 0 gives an empty
// dictionary, type 2 gives {"lotteryType": 2}.
void bindUnlessZero(Value& params, const char* name, std::uint64_t value) {
  if (value != 0) params.set(name, number(value));
}

// Each call's answer is declared by the record it maps: M's rows (a list, an object's "items" or
// one object) or one M.
template <class Dao, class M>
Value get(const Value& params, plat::Error* error) {
  // The DAO is a temporary that lives until the end of this statement, which covers the whole
  // blocking call, and no two calls share one.
  return std::make_shared<Dao>()->get(params, model_records::fieldsOf<M>(AnswerRoot::ObjectOrList), error);
}
template <class Dao, class M>
Value post(const Value& body, const Value& params, plat::Error* error) {
  return std::make_shared<Dao>()->post(body, params, model_records::fieldsOf<M>(AnswerRoot::Object), error);
}

// The REST error is looked at first: mapping the JSON of a failed call would replace the real
// cause with an invalid-answer error. An answer that arrived but does not fit M fails in
// lt_json::list, with kErrorInvalidAnswer.
template <class M>
std::optional<std::vector<M>> listAnswer(const Value& json, const plat::Error& failed, plat::Error* error) {
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return lt_json::list<M>(json, error);
}
// Same order as listAnswer, but the JSON is read as a single M, so an "items" key is not opened as
// a list of rows.
template <class M>
std::optional<M> oneAnswer(const Value& json, const plat::Error& failed, plat::Error* error) {
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return lt_json::one<M>(json, error);
}

}  // namespace

std::optional<std::vector<LTJackpot>> LTJackpotService::getJackpotWithLotteryType(std::uint64_t lotteryType,
                                                                                  plat::Error* error) {
  Value params = Value::dictionary();
  bindUnlessZero(params, "lotteryType", lotteryType);
  // The call reports into a local error because the caller's pointer may be null or may still hold
  // an earlier error; either would hide whether this call failed.
  plat::Error failed;
  const Value json = get<LTJackpotDao, LTJackpot>(params, &failed);
  return listAnswer<LTJackpot>(json, failed, error);
}

std::optional<std::vector<LTPrizeList>> LTJackpotService::getPrizeListInJackPot(std::uint64_t jackpotId,
                                                                                plat::Error* error) {
  plat::Error failed;
  // The jackpot is not an optional filter here, so "turnid" is sent even when it is 0.
  const Value json =
      get<LTPrizeDao, LTPrizeList>(Value::dictionary({{"turnid", number(jackpotId)}}), &failed);
  return listAnswer<LTPrizeList>(json, failed, error);
}

std::optional<LTPrize> LTLotteryService::lotteryWithJackpotId(std::uint64_t jackpotId,
                                                              std::uint64_t lotteryType, plat::Error* error) {
  // A null Value stands for no body, which differs from an empty dictionary. Jackpot 7 with type 2
  // posts {"lottery_type": 2} with the parameter turnid 7; with type 0 the parameter goes alone.
  const Value body = lotteryType != 0 ? Value::dictionary({{"lottery_type", number(lotteryType)}}) : Value();
  plat::Error failed;
  const Value json =
      post<LTLotteryDao, LTPrize>(body, Value::dictionary({{"turnid", number(jackpotId)}}), &failed);
  return oneAnswer<LTPrize>(json, failed, error);
}

std::optional<LTLotteryRecord> LTLotteryService::selectPrizeWithJackpotId(std::uint64_t jackpotId,
                                                                          std::uint64_t winningId,
                                                                          std::uint64_t cateId,
                                                                          std::uint64_t prizeId,
                                                                          plat::Error* error) {
  // All three ids are sent as given, zeros included; the jackpot travels in the parameters, not in
  // the body.
  const Value body = Value::dictionary(
      {{"id", number(winningId)}, {"cate_id", number(cateId)}, {"prize_id", number(prizeId)}});
  plat::Error failed;
  const Value json = post<LTSelectPrizeDao, LTLotteryRecord>(
      body, Value::dictionary({{"turnid", number(jackpotId)}}), &failed);
  return oneAnswer<LTLotteryRecord>(json, failed, error);
}

std::optional<std::vector<LTLotteryRecord>> LTLotteryService::getLotteryRecordWithUserId(
    std::uint64_t userId, std::uint64_t time, std::uint64_t rank, std::uint64_t jackpotId,
    std::uint64_t offset, std::uint64_t limit, plat::Error* error) {
  // Offset and limit are set directly, as an offset of 0 is a real value: the first page. Asking
  // by rank 2 in jackpot 5 for 20 rows sends offset 0, limit 20, rank 2 and turnid 5. Whatever the
  // limit, lt_json::list keeps at most kMaxRows rows, so longer reads must page by offset.
  Value params = Value::dictionary({{"offset", number(offset)}, {"limit", number(limit)}});
  bindUnlessZero(params, "uid", userId);
  bindUnlessZero(params, "time", time);
  bindUnlessZero(params, "rank", rank);
  bindUnlessZero(params, "turnid", jackpotId);
  plat::Error failed;
  const Value json = get<LTLotteryRecordDao, LTLotteryRecord>(params, &failed);
  return listAnswer<LTLotteryRecord>(json, failed, error);
}

std::optional<std::vector<LTLotteryRecord>> LTLotteryService::getLotteryRecordInMarqueeWithJackpotId(
    std::uint64_t jackpotId, plat::Error* error) {
  // The limit of 100 lies below kMaxRows, so a full marquee is not cut when it is mapped.
  Value params = Value::dictionary({{"offset", number(0)}, {"limit", number(kMarqueeLimit)}});
  bindUnlessZero(params, "turnid", jackpotId);
  plat::Error failed;
  const Value json = get<LTMarqueeDao, LTLotteryRecord>(params, &failed);
  return listAnswer<LTLotteryRecord>(json, failed, error);
}

std::optional<std::vector<LTRecentLotteryRecordList>> LTLotteryService::getRecentLotteryRecordWithJackpotId(
    std::uint64_t jackpotId, plat::Error* error) {
  Value params = Value::dictionary();
  bindUnlessZero(params, "turnid", jackpotId);
  plat::Error failed;
  // Each row is itself a group with "items", so the answer has to be an array of groups or an
  // object that wraps one.
  const Value json = get<LTRecentLotteryRecordDao, LTRecentLotteryRecordList>(params, &failed);
  return listAnswer<LTRecentLotteryRecordList>(json, failed, error);
}
