#pragma once
// The start-up of the exam information screens, made once after ElearningExamService::start
// (and by tests on a fresh sandbox): registers the information call's classes by name, the
// online screen's layout resource, and the screen itself with the class factory, so the exam
// lists open it by name.

class ElearningExamInfo {
 public:
  static void start();
};
