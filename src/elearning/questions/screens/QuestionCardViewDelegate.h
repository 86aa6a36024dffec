#pragma once
// What the exercise answer card tells the answering screen. Each call is optional: the card asks
// answers() before making one.

class QuestionCardViewDelegate {
 public:
  enum Call : unsigned {
    kQuestionCardSelected = 1,
    kQuestionCardCommitAnswer = 2,
    kQuestionCardRestartAnswer = 4
  };

  virtual ~QuestionCardViewDelegate() = default;
  // The calls this owner answers (a set of Call bits).
  virtual unsigned answers() const { return 0; }
  // The learner tapped the question of that global index (counted over all parts from 0).
  virtual void questionCardSelected(long long /*index*/) {}
  virtual void questionCardCommitAnswer() {}
  virtual void questionCardRestartAnswer() {}
};
