/*
 * Builds tables of server answers that a client must refuse and runs a client against them. The
 * fixed tables are function-local statics made on first use, so one can be built from another
 * whatever is called first. For a given good answer, answersUnlike parses it, derives broken
 * variants through the recursive helpers and adds them to the fixed rows. The two expect functions
 * serve one body at a time and ask for the outcome right after, so `serve` and `succeeds` must act
 * on the same server.
 */
#include "support/BadAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Value.h"

namespace support {

namespace {

// Depth 3 gives "[[[]]]": the brackets balance, so only the nesting can make a reader refuse it.
// The depth must not be negative, as the cast would turn it into a huge length.
std::string deepArray(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Puts the shared rows first and the caller's rows after them. answersUnlike counts on this order
// when it skips the shared head of a longer table.
std::vector<BadAnswer> with(std::vector<BadAnswer> more) {
  std::vector<BadAnswer> all = answersOfNoShape();
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Rebuilds the value recursively and keeps each key and list position, so only the types of the
// leaves differ: {"id":5,"tags":["a"]} becomes {"id":"swapped","tags":[7]}. Null reaches the last
// return and stays null.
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

// With `root` set, a container keeps its kind and only what it holds is swapped. An object
// directly inside a root list gets the flag too, so [{"a":[1]}] becomes [{"a":{}}], while a list
// inside a list does not: [[1]] becomes [{}]. Scalars come back unchanged.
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

// The root's own containers (an object's members, a list's elements) made null.
plat::Value nullContainers(const plat::Value& value) {
  // Looks one level deep only: {"a":{"b":[1]},"c":2} becomes {"a":null,"c":2}.
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, member] : value.dictionaryItems())
      out.set(key, member.isDictionary() || member.isArray() ? plat::Value() : member);
    return out;
  }
  plat::Value out = plat::Value::array();
  for (const auto& item : value.arrayItems())
    out.push_back(item.isDictionary() || item.isArray() ? plat::Value() : item);
  return out;
}

}  // namespace

std::string withContainersNull(const std::string& json) {
  return nullContainers(plat::Value::fromJSON(json)).toJSON();
}

std::string withScalarsSwapped(const std::string& json) {
  return swapScalars(plat::Value::fromJSON(json)).toJSON();
}

std::string withContainersSwapped(const std::string& json) {
  return swapContainers(plat::Value::fromJSON(json), true).toJSON();
}

std::string withRootSwapped(const std::string& json) {
  const plat::Value value = plat::Value::fromJSON(json);
  // The keys are lost on this side, {"a":1} giving [1]; below, positions become keys, [5,6] giving
  // {"0":5,"1":6}.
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
  const plat::Value parsed = plat::Value::fromJSON(goodJson);
  // The good answer is written out again by the same writer as the variants, so spacing in
  // goodJson cannot make an unchanged variant look different when the bodies are compared below.
  const std::string good = parsed.toJSON();
  std::vector<BadAnswer> all = answersOfNoShape();
  if (parsed.isDictionary() && parsed.contains("items")) {
    const auto& noList = answersThatAreNoList();
    // Skips the head of the table, which `all` already holds: 7 of its 11 rows are those of
    // answersOfNoShape, which leaves the 4 about "items".
    all.insert(all.end(), noList.begin() + static_cast<long>(answersOfNoShape().size()), noList.end());
  }
  if (parsed.isDictionary()) all.push_back({"an empty list", "[]"});
  if (parsed.isArray()) all.push_back({"an empty object", "{}"});
  // A swap that changes nothing (an answer without scalars or nested containers) gives the good
  // answer back, which is no bad one.
  for (BadAnswer swapped :
       std::vector<BadAnswer>{{"every scalar's type swapped", withScalarsSwapped(goodJson)},
                              {"containers swapped", withContainersSwapped(goodJson)},
                              {"the root swapped", withRootSwapped(goodJson)},
                              {"containers null", withContainersNull(goodJson)}})
    if (swapped.body != good &&
        std::ranges::none_of(all, [&](const BadAnswer& b) { return b.body == swapped.body; }))
      all.push_back(std::move(swapped));
  return all;
}

const std::vector<BadAnswer>& answersToAWriteThatAreDone() {
  static const std::vector<BadAnswer> answers = {
      {"no body", ""}, {"white space", " \r\n"}, {"an object", "{}"}};
  return answers;
}

const std::vector<BadAnswer>& answersToAWriteThatAreNot() {
  static const std::vector<BadAnswer> answers = {
      {"null", "null"},
      {"a number", "5"},
      {"a text", R"("text")"},
      {"a boolean", "true"},
      {"an empty list", "[]"},
      {"numbers", "[1,2,3]"},
      {"a 1,000-deep array", deepArray(1000), false},
      {"no JSON", "<html>busy</html>"},
  };
  return answers;
}

void expectOnlyGoodAnswersPass(const std::string& good, const std::vector<BadAnswer>& more,
                               const std::function<void(const std::string& body)>& serve,
                               const std::function<bool()>& succeeds) {
  // The good body goes first: if the client could not succeed at all, every refusal below would
  // pass for the wrong reason.
  serve(good);
  EXPECT_TRUE(succeeds()) << "the good answer failed: " << good;
  auto answers = answersUnlike(good);
  answers.insert(answers.end(), more.begin(), more.end());
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    serve(bad.body);
    // Cut to 200 characters to keep a failure readable, as the deep array alone is 2,000 long.
    EXPECT_FALSE(succeeds()) << bad.body.substr(0, 200);
  }
}

void expectAWriteDoneOnlyOnGoodAnswers(const std::function<void(const std::string& body)>& serve,
                                       const std::function<bool()>& succeeds) {
  for (const auto& done : answersToAWriteThatAreDone()) {
    SCOPED_TRACE(done.name);
    serve(done.body);
    EXPECT_TRUE(succeeds()) << done.body;
  }
  for (const auto& bad : answersToAWriteThatAreNot()) {
    SCOPED_TRACE(bad.name);
    serve(bad.body);
    EXPECT_FALSE(succeeds()) << bad.body.substr(0, 200);
  }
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
