#include "support/BadAnswers.h"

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

}  // namespace

const std::vector<BadAnswer>& answersOfNoShape() {
  static const std::vector<BadAnswer> answers = {
      {"no body", ""},
      {"null", "null"},
      {"a number", "5"},
      {"a text", R"("text")"},
      {"a boolean", "true"},
      {"numbers", "[1,2,3]"},
      {"a 1,000-deep array", deepArray(1000)},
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
