#pragma once
// One part of a question: its text, options, right answer and explanation. A simple question has
// exactly one; a compound question (type 50) one per part.
//
// Answer forms: choice types (10, 15, 18) give option letters run together ("AC"), judgement
// (30) "对" or "错", fill-in and short answer (20, 25) the answer text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/questions/records/CObject.h"
#include "platform/base/Value.h"
#include "platform/files/KeyedArchive.h"

struct CSubQuestion {
  std::string body;
  int questionType = 0;
  // Option texts in display order ("A" first); none for fill-in and, outside exams, short answer.
  std::optional<std::vector<std::string>> options;
  std::string answer;
  std::optional<std::string> questionTypeTitle;
  std::string explanation;

  // Nothing for anything but a dictionary.
  static std::shared_ptr<CSubQuestion> objectWithDictionary(const plat::Value& dictionary);
  // Exam papers: short-answer parts keep their options.
  static std::shared_ptr<CSubQuestion> objectWithDictionary_isExam(const plat::Value& dictionary);

  void encodeWithCoder(plat::KeyedArchiver& coder) const;
  // Fields whose key is absent keep their defaults.
  static std::shared_ptr<CSubQuestion> initWithCoder(const plat::KeyedUnarchiver& coder);
};
static_assert(CObject<CSubQuestion>);
