/*
 * Turns server dictionaries into answer records, and records into keyed archives and back. Parsing
 * a record parses its items first, normalises their answer texts, and then uses the item results
 * if the record has no result of its own. Archiving nests the items inside the record's archive.
 * Reading an archive back repeats neither the normalising nor the deriving, because the stored
 * values have been through both.
 */
#include "elearning/questions/records/CAnwers.h"

#include <algorithm>

#include "elearning/questions/records/RecordValues.h"

std::shared_ptr<CAnwersObj> CAnwersObj::objectWithDictionary(const plat::Value& dictionary) {
  auto item = std::make_shared<CAnwersObj>();
  item->answer = dictionary["Answer"].stringValue();
  item->objResult = dictionary["Result"].intValue();
  return item;
}

void CAnwersObj::encodeWithCoder(plat::KeyedArchiver& coder) const {
  coder.encodeObject(answer, "CAnwersObj_answer");
  coder.encodeInt64(objResult, "CAnwersObj_objResult");
}

std::shared_ptr<CAnwersObj> CAnwersObj::initWithCoder(const plat::KeyedUnarchiver& coder) {
  auto item = std::make_shared<CAnwersObj>();
  question_records::decodeText(coder, "CAnwersObj_answer", item->answer);
  // The archive holds 64-bit numbers; narrowing loses nothing here, as the value was written from
  // an int.
  item->objResult = static_cast<int>(coder.decodeInt64ForKey("CAnwersObj_objResult"));
  return item;
}

std::shared_ptr<CAnwers> CAnwers::objectWithDictionary(const plat::Value& dictionary) {
  auto record = std::make_shared<CAnwers>();
  record->questionId = dictionary["QuestionId"].integerValue();
  record->result = dictionary["Result"].intValue();
  record->costSec = dictionary["CostSeconds"].integerValue();
  for (const auto& element : dictionary["Answers"].arrayItems()) {
    // Only the text may be replaced below; objResult stays as sent. With "mobile-done", a result
    // of 1 gives "1", and a result of 0 or 2 gives "2".
    auto item = CAnwersObj::objectWithDictionary(element);
    // A written answer the phone only marked as done is kept as the learner's self-assessment.
    if (item->answer == "mobile-done" || item->answer.empty())
      item->answer.assign(1, item->objResult == 1 ? '1' : '2');
    record->answersArray.push_back(std::move(item));
  }
  // Tests for the key and not for its value, so a "Result" of 0 that was sent is kept and not
  // derived.
  if (!dictionary.contains("Result")) {
    const auto& items = record->answersArray;
    if (items.empty()) {
      record->result = 0;
    } else {
      // One wrong item decides the whole question: item results 1, 2, 1 give 2, while 1, 1 give 1.
      const bool anyWrong =
          std::any_of(items.begin(), items.end(), [](const auto& item) { return item->objResult == 2; });
      record->result = anyWrong ? 2 : 1;
    }
  }
  return record;
}

void CAnwers::encodeWithCoder(plat::KeyedArchiver& coder) const {
  // The answer record's keys are spelt "CAnswer_" although the class is not: stored archives rely on it.
  coder.encodeInt64(questionId, "CAnswer_questionId");
  coder.encodeInt64(result, "CAnswer_result");
  coder.encodeInt64(costSec, "CAnswer_costSec");
  coder.encodeObject(question_records::recordArchives(answersArray), "CAnswer_answersArray");
}

std::shared_ptr<CAnwers> CAnwers::initWithCoder(const plat::KeyedUnarchiver& coder) {
  auto record = std::make_shared<CAnwers>();
  record->questionId = coder.decodeInt64ForKey("CAnswer_questionId");
  record->result = static_cast<int>(coder.decodeInt64ForKey("CAnswer_result"));
  record->costSec = coder.decodeInt64ForKey("CAnswer_costSec");
  question_records::decodeRecords(
      coder, "CAnswer_answersArray", record->answersArray,
      [](const plat::KeyedUnarchiver& item) { return CAnwersObj::initWithCoder(item); });
  return record;
}
