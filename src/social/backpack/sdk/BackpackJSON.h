#pragma once
// Answers of the backpack service mapped through the models' field tables. A list answer is a
// JSON array or an object holding "items"; one row of the wrong kind fails the whole answer
// (kErrorDomain, kErrorInvalidAnswer, naming the key). At most kMaxRows rows are taken from one
// answer: the screens ask for pages of at most 100.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace bp_json {

constexpr const char* kErrorDomain = "BackpackSDKErrorDomain";
constexpr long long kErrorInvalidAnswer = 1;
constexpr long long kErrorTimedOut = 2;
constexpr std::size_t kMaxRows = 1000;

plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure);

template <class M>
std::optional<M> one(const plat::Value& json, plat::Error* error) {
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

// The rows of a list answer ("items" of an object, or the array itself).
inline const plat::Value& rowsOf(const plat::Value& json) {
  return json.isDictionary() && json.contains("items") ? json["items"] : json;
}

template <class M>
std::optional<std::vector<M>> list(const plat::Value& json, plat::Error* error) {
  const plat::Value& rows = rowsOf(json);
  if (!rows.isArray()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"items", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto models = M::fields().fromJSONArray(rows, &failure, kMaxRows);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

}  // namespace bp_json
