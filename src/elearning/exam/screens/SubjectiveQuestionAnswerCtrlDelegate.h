#pragma once
// Hears the text answer the learner submitted in the subjective answer editor.

#include <string>

class SubjectiveQuestionAnswerCtrlDelegate {
 public:
  virtual ~SubjectiveQuestionAnswerCtrlDelegate() = default;
  // Whether this owner takes answers (an owner that does not leaves the editor submitting).
  virtual bool answersCommitAnswer() const { return true; }
  virtual void commitAnswerWithanswerText(const std::string& /*answerText*/) {}
};
