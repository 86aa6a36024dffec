#pragma once
// The start-up of the exercise preparation screen, made once after ElearningQuestionService::start
// (and by tests on a fresh sandbox): registers its layout resource, and the screen with the class
// factory, so the course and download screens open it by name.

class ElearningQuestionPrepare {
 public:
  static void start();
};
