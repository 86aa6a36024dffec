#pragma once
// The start-up of the course models, made once by the process entry (and by tests on a fresh
// sandbox) after ElearningCore::start and before any course call: registers the course data
// classes by name, by which the request routine makes response objects and the object store
// reads its copies back.

class ElearningCourseModel {
 public:
  static void start();
};
