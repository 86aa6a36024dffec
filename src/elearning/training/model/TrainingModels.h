#pragma once
// The start-up of the training models, made once by the process entry (and by tests) after the
// e-learning core's: registers their data-object classes by name, by which the request routine
// and the object store create them.

class TrainingModels {
 public:
  static void start();
};
