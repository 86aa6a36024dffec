#pragma once
// The start-up of the video calls, made once after ElearningCore::start and
// ElearningQuestionService::start (and by tests on a fresh sandbox): registers their response
// and data classes by name, by which the request routine and the object store create them.

class ElearningVideoService {
 public:
  static void start();
};
