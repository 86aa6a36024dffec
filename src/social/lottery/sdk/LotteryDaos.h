#pragma once
// The lottery's access objects, one per resource; a fresh one serves each request. "%@" in a
// template stands for the base address current when the request is built, so a change of
// environment takes effect with the next request.

#include <string>

#include "rest/VXRRestDao.h"

class LTRestDao : public VXRRestDao {
 public:
  explicit LTRestDao(std::string uriTemplate) : template_(std::move(uriTemplate)) {}
  std::string className() const override { return "LTRestDao"; }
  std::string resourceURI() const override;

 private:
  std::string template_;
};

#define LT_REST_DAO(Name, Template)                          \
  class Name : public LTRestDao {                            \
   public:                                                   \
    static constexpr const char* kTemplate = Template;       \
    Name() : LTRestDao(kTemplate) {}                         \
    std::string className() const override { return #Name; } \
  }

LT_REST_DAO(LTJackpotDao, "%@/c/jackpots?lotterytype=${lotteryType}");
LT_REST_DAO(LTPrizeDao, "%@/c/jackpots/${turnid}/prizes");
LT_REST_DAO(LTLotteryDao, "%@/c/jackpots/${turnid}/lottery");
LT_REST_DAO(LTSelectPrizeDao, "%@/c/jackpots/${turnid}/lottery/prize");
LT_REST_DAO(
    LTLotteryRecordDao,
    "%@/c/plogs?rank=${rank}&uid=${uid}&time=${time}&turnid=${turnid}&$offset=${offset}&$limit=${limit}");
LT_REST_DAO(LTMarqueeDao, "%@/c/plogs/marquee?turnid=${turnid}&$offset=${offset}&$limit=${limit}");
LT_REST_DAO(LTRecentLotteryRecordDao, "%@/c/plogs/recent?turnid=${turnid}");

#undef LT_REST_DAO
