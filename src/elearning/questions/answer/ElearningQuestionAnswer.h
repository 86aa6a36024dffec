#pragma once
// The start-up of the exercise answering and score screens, made once by the process entry (and
// by tests): lets the preparation, course and download screens create them by class name.

class ElearningQuestionAnswer {
 public:
  static void start();
};
