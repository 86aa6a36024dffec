#pragma once
// The start-up of the exercise calls, made once after ElearningCore::start (and by tests on a
// fresh sandbox): registers their response and data classes by name, by which the request
// routine and the object store create them.

class ElearningQuestionService {
 public:
  static void start();
};
