#pragma once
// A learner's answer to one question, one item per sub-question in sub-question order.
// Results: 0 not answered, 1 right, 2 wrong.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/records/CObject.h"
#include "platform/base/Value.h"
#include "platform/files/KeyedArchive.h"

struct CAnwersObj {
  // In the answer form of the type; for fill-in and short answer the self-assessment "1" or "2".
  std::string answer;
  int objResult = 0;

  static std::shared_ptr<CAnwersObj> objectWithDictionary(const plat::Value& dictionary);
  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  static std::shared_ptr<CAnwersObj> initWithCoder(const plat::KeyedUnarchiver& coder);
};
static_assert(CObject<CAnwersObj>);

struct CAnwers {
  std::int64_t questionId = 0;
  int result = 0;
  std::int64_t costSec = 0;
  std::vector<std::shared_ptr<CAnwersObj>> answersArray;

  // Never nothing: anything but a dictionary gives an empty record. Without a "Result" the
  // result comes from the items (none: 0, any wrong: 2, else 1).
  static std::shared_ptr<CAnwers> objectWithDictionary(const plat::Value& dictionary);
  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  static std::shared_ptr<CAnwers> initWithCoder(const plat::KeyedUnarchiver& coder);
};
static_assert(CObject<CAnwers>);
