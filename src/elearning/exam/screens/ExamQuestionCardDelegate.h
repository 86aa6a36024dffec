#pragma once
// What the exam answer card tells the exam screen. Each call is optional: the card asks
// answers() before making one.

class ExamQuestionCardDelegate {
 public:
  enum Call : unsigned { kQuestionCardSelectedExam = 1, kQuestionCardCommitExamAnswer = 2 };

  virtual ~ExamQuestionCardDelegate() = default;
  virtual unsigned answers() const { return 0; }
  // The learner tapped the question of that global index (its place in the whole paper).
  virtual void questionCardSelected_Exam(long long /*index*/) {}
  virtual void questionCardCommitExamAnswer() {}
};
