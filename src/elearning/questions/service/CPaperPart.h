#pragma once
// One part of an exercise or exam paper: its title, description and the ids of its questions
// (numbers as the server sends them; in an answer-card list, CQuestionCard items instead).

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"

class CPaperPart : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Summary() const { return value("Summary"); }
  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& QuestionIds() const { return value("QuestionIds"); }
  void setSummary(plat::Value v) { setValue("Summary", std::move(v)); }
  void setTitle(plat::Value v) { setValue("Title", std::move(v)); }
  void setQuestionIds(plat::Value v) { setValue("QuestionIds", std::move(v)); }

  // The parts of a paper's part list (other elements are left out).
  static std::vector<std::shared_ptr<CPaperPart>> partsOf(const plat::Value& list);
  // Every question id of the parts, in order, as decimal texts.
  static std::vector<std::string> questionIdsOf(const std::vector<std::shared_ptr<CPaperPart>>& parts);
  // The answer card of the parts: one part per part, titled as it (and described as it with
  // `withSummary`), holding a not-answered CQuestionCard per question (unmarked with `withMark`).
  static plat::Value answerCardOf(const std::vector<std::shared_ptr<CPaperPart>>& parts, bool withSummary,
                                  bool withMark);
};
