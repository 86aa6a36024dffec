#pragma once
// The start-up of the exam screens, made once after ElearningExamService::start (and by tests):
// registers the offline information classes by name, and the screens with the class factory so
// that the exam list and the exam screen can create them by class name.

class ElearningExamScreens {
 public:
  static void start();
};
