/*
 * Maps the lottery service's JSON keys to record members through one field table for each record
 * type, used for reading and writing alike. A table is built on the first call of its fields() and
 * shared from then on; the templates in lt_json look it up by record type. Prizes hold lists of
 * prizes, so reading LTPrize leads back into its own table, and NestedPrizes counts that
 * recursion. A mapping that fails becomes an error through invalidAnswer.
 */
#include "social/lottery/sdk/LotteryModels.h"

namespace {

using zxu_field::IntegerText;
using zxu_field::Number;

// Nested prizes, followed to kMaxPrizeNesting levels on each thread's read.
struct NestedPrizes {
  // The first list read, be it a drawn prize's "prizes" or a record's "select_prizes", is level 1
  // and raises depth from 0 to 1. The 32nd list still enters at depth 31, and the 33rd meets depth
  // 32 and is skipped.
  const char* read(const plat::Value& member, std::vector<LTPrize>& out) const {
    // The recursion runs through the LTPrize table, which has no argument to carry a level, so the
    // count lives beside it. Being per thread, it keeps answers read at the same time on two
    // threads from adding to each other's depth.
    thread_local std::size_t depth = 0;
    // Returning nullptr reports no failure, and out stays as it was, so an answer nested too deep
    // still reads.
    if (depth >= lt_json::kMaxPrizeNesting) return nullptr;
    // The destructor lowers depth on every way out, an exception included. A count left raised
    // would make later reads on this thread stop too early.
    struct Level {
      Level() { ++depth; }
      ~Level() { --depth; }
    } level;
    return zxu_field::ModelList<LTPrize>{}.read(member, out);
  }
  // Nothing is counted here or in same: lists that came from JSON are already bounded by read, and
  // lists built in code are followed as deep as they go.
  plat::Value write(const std::vector<LTPrize>& prizes) const {
    return zxu_field::ModelList<LTPrize>{}.write(prizes);
  }
  bool same(const std::vector<LTPrize>& a, const std::vector<LTPrize>& b) const {
    return zxu_field::ModelList<LTPrize>{}.same(a, b);
  }
};

}  // namespace

// An empty key means that the answer as a whole did not fit. For key "items", expected "an array"
// and model LTPrize the text is: LTPrize: "items" should be an array.
plat::Error lt_json::invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}

const ZXUFieldTable<LTPrizeComb>& LTPrizeComb::fields() {
  using C = LTPrizeComb;
  // The static is initialised once even when several threads arrive together, and the reference
  // returned stays valid. Here and in the other tables, required() belongs to the field just
  // before it.
  static const auto table = ZXUFieldTable<C>("LTPrizeComb")
                                .field("cate_id", &C::cateId, Number{})
                                .required()
                                .field("rank", &C::rank, Number{})
                                .field("cate_name", &C::name)
                                .field("imgfile_id", &C::imageFileId, IntegerText{});
  return table;
}

const ZXUFieldTable<LTJackpot>& LTJackpot::fields() {
  using J = LTJackpot;
  static const auto table = ZXUFieldTable<J>("LTJackpot")
                                .field("turnid", &J::jackpotId, Number{})
                                .required()
                                .field("total", &J::total, Number{})
                                .field("section", &J::section, Number{})
                                .field("lottery_type", &J::lotteryType, Number{})
                                .field("items", &J::items, zxu_field::ModelList<LTPrizeComb>{});
  return table;
}

const ZXUFieldTable<LTPrize>& LTPrize::fields() {
  using P = LTPrize;
  // Two keys differ from their members' names: "flag" fills type and "comment" fills
  // receiveDescription. NestedPrizes makes its ModelList only while reading, writing or comparing,
  // so this table can hold a list of its own type without calling fields() during its own
  // initialisation.
  static const auto table = ZXUFieldTable<P>("LTPrize")
                                .field("id", &P::winningId, Number{})
                                .field("prize_id", &P::prizeId, Number{})
                                .required()
                                .field("prize_name", &P::prizeName)
                                .field("short_name", &P::prizeShortName)
                                .field("cate_id", &P::cateId, Number{})
                                .field("cate_name", &P::cateName)
                                .field("rank", &P::rank, Number{})
                                .field("flag", &P::type, Number{})
                                .field("imgfile_id", &P::imageFileId, IntegerText{})
                                .field("comment", &P::receiveDescription)
                                .field("prizes", &P::selectPrizes, NestedPrizes{})
                                .field("select_description", &P::selectDescription);
  return table;
}

const ZXUFieldTable<LTLotteryRecord>& LTLotteryRecord::fields() {
  using R = LTLotteryRecord;
  // The keys are not those of LTPrize: "comment" fills comment here and "description" fills
  // receiveDescription, while the choices come under "select_prizes" instead of "prizes".
  static const auto table = ZXUFieldTable<R>("LTLotteryRecord")
                                .field("id", &R::recodeId, Number{})
                                .required()
                                .field("uid", &R::uid, zxu_field::IntegerText{})
                                .field("prize_id", &R::prizeId, Number{})
                                .field("prize_name", &R::prizeName)
                                .field("rank", &R::rank, Number{})
                                .field("create_dt", &R::recordTime, Number{})
                                .field("flag", &R::type, Number{})
                                .field("status", &R::status, Number{})
                                .field("imgfile_id", &R::imageFileId, IntegerText{})
                                .field("comment", &R::comment)
                                .field("description", &R::receiveDescription)
                                .field("select_prizes", &R::selectPrizes, NestedPrizes{})
                                .field("turn_id", &R::jackpotId, Number{})
                                .field("cate_id", &R::cateId, Number{})
                                .field("select_description", &R::selectDescription);
  return table;
}

const ZXUFieldTable<LTPrizeList>& LTPrizeList::fields() {
  using L = LTPrizeList;
  // As "items" is both required here and the key lt_json::list opens, a single group cannot be
  // read as a bare object: its prizes would be taken for the rows. Groups have to come in an array
  // or inside an outer "items".
  static const auto table = ZXUFieldTable<L>("LTPrizeList")
                                .field("rank", &L::rank, Number{})
                                .field("count", &L::count, Number{})
                                .field("items", &L::items, zxu_field::ModelList<LTPrize>{})
                                .required();
  return table;
}

const ZXUFieldTable<LTRecentLotteryRecordList>& LTRecentLotteryRecordList::fields() {
  using L = LTRecentLotteryRecordList;
  // The same rule holds as for LTPrizeList: lt_json::list reads these groups from an array or an
  // outer "items", not from one bare group.
  static const auto table = ZXUFieldTable<L>("LTRecentLotteryRecordList")
                                .field("rank", &L::rank, Number{})
                                .field("count", &L::count, Number{})
                                .field("items", &L::items, zxu_field::ModelList<LTLotteryRecord>{})
                                .required();
  return table;
}
