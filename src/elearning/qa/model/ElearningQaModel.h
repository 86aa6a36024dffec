#pragma once
// The start-up of the question-and-answer models, made once after ElearningCore::start: registers
// their answer and entity classes by name (the request routine creates answers by class name).

class ElearningQaModel {
 public:
  static void start();
};
