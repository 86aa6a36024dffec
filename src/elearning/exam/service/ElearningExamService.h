#pragma once
// The start-up of the exam calls, made once after ElearningQuestionService::start (and by tests
// on a fresh sandbox): registers their response and data classes by name.

class ElearningExamService {
 public:
  static void start();
};
