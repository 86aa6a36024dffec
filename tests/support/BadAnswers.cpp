#include "support/BadAnswers.h"

#include "platform/base/Value.h"

namespace support {

namespace {

std::string deepArray(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

std::vector<BadAnswer> with(std::vector<BadAnswer> more) {
  std::vector<BadAnswer> all = answersOfNoShape();
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

plat::Value swapScalars(const plat::Value& value) {
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, member] : value.dictionaryItems())
      out.set(key, swapScalars(member));
    return out;
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(swapScalars(item));
    return out;
  }
  if (value.isString()) return plat::Value(7);
  if (value.isNumber()) return plat::Value("swapped");
  return value;
}

plat::Value swapContainers(const plat::Value& value, bool root) {
  if (value.isDictionary()) {
    if (!root) return plat::Value::array();
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, member] : value.dictionaryItems())
      out.set(key, swapContainers(member, false));
    return out;
  }
  if (value.isArray()) {
    if (!root) return plat::Value::dictionary();
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(swapContainers(item, item.isDictionary()));
    return out;
  }
  return value;
}

}  // namespace

std::string withScalarsSwapped(const std::string& json) {
  return swapScalars(plat::Value::fromJSON(json)).toJSON();
}

std::string withContainersSwapped(const std::string& json) {
  return swapContainers(plat::Value::fromJSON(json), true).toJSON();
}

std::string withRootSwapped(const std::string& json) {
  const plat::Value value = plat::Value::fromJSON(json);
  if (value.isDictionary()) {
    plat::Value out = plat::Value::array();
    for (const auto& [key, member] : value.dictionaryItems())
      out.push_back(member);
    return out.toJSON();
  }
  plat::Value out = plat::Value::dictionary();
  for (std::size_t i = 0; i < value.size(); ++i)
    out.set(std::to_string(i), value[i]);
  return out.toJSON();
}

std::vector<BadAnswer> answersUnlike(const std::string& goodJson) {
  const std::string good = plat::Value::fromJSON(goodJson).toJSON();
  std::vector<BadAnswer> all = answersOfNoShape();
  // A swap that changes nothing (an answer without scalars or nested containers) gives the good
  // answer back, which is no bad one.
  for (BadAnswer swapped :
       std::vector<BadAnswer>{{"every scalar's type swapped", withScalarsSwapped(goodJson)},
                              {"containers swapped", withContainersSwapped(goodJson)},
                              {"the root swapped", withRootSwapped(goodJson)}})
    if (swapped.body != good) all.push_back(std::move(swapped));
  return all;
}

const std::vector<BadAnswer>& answersOfNoShape() {
  static const std::vector<BadAnswer> answers = {
      {"no body", ""},
      {"null", "null"},
      {"a number", "5"},
      {"a text", R"("text")"},
      {"a boolean", "true"},
      {"numbers", "[1,2,3]"},
      {"a 1,000-deep array", deepArray(1000), false},
  };
  return answers;
}

const std::vector<BadAnswer>& answersThatAreNoList() {
  static const std::vector<BadAnswer> answers = with({
      {"an object without items", "{}"},
      {"null items", R"({"items": null})"},
      {"items that are an object", R"({"items": {}})"},
      {"items that are numbers", R"({"items": [1, 2]})"},
  });
  return answers;
}

const std::vector<BadAnswer>& answersThatAreNoRecord() {
  static const std::vector<BadAnswer> answers = with({{"an empty list", "[]"}});
  return answers;
}

}  // namespace support
