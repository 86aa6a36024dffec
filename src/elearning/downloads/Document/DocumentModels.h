#pragma once
// The start-up of the document models, made once by the process entry (and by tests) after
// ElearningCore::start: registers their data and response classes by name, by which the request
// routine makes answers and the object store reads cached play data and reading states back.

class DocumentModels {
 public:
  static void start();
};
