#pragma once
// The start-up of the exercise screens, made once by the process entry (and by tests): lets the
// screens that open them create them by class name.

class ElearningQuestionScreens {
 public:
  static void start();
};
