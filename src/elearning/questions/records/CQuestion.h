#pragma once
// A question as the servers send it, with its sub-questions in server order.
//
// Types and their default names: 10 "单选题", 15 "多选题", 18 "不定项选择题", 20 "填空题",
// 25 "简答题", 30 "判断题", 50 "套题" (a stem with several sub-questions).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/questions/records/CObject.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "platform/base/Value.h"
#include "platform/files/KeyedArchive.h"

struct CQuestion {
  std::int64_t questionId = 0;
  std::string body;
  // Not filled from the servers' JSON; callers may set it, and it is archived.
  std::string explanation;
  int questionType = 0;
  // The server's name for the type; none when it sent none (callers then show the default name).
  std::optional<std::string> questionTypeTitle;
  std::int64_t completionSeconds = 0;
  std::vector<std::shared_ptr<CSubQuestion>> subQquestions;
  // The right answer of each sub-question, at the same positions ("" where one sent none).
  std::vector<std::string> answers;
  // Not archived.
  bool isMark = false;
  // Exam papers only; not archived.
  std::string compleExplanation;
  plat::Value scores;

  // Nothing for anything but a dictionary.
  static std::shared_ptr<CQuestion> objectWithDictionary(const plat::Value& dictionary);
  static std::shared_ptr<CQuestion> objectWithDictionary_isExam(const plat::Value& dictionary);

  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  static std::shared_ptr<CQuestion> initWithCoder(const plat::KeyedUnarchiver& coder);

  // The strings-table key of a type number's default name ("单选题", "套题", ...); "" for numbers
  // the system does not know.
  static std::string defaultTypeNameKey(int questionType);
};
static_assert(CObject<CQuestion>);
