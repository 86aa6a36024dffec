#pragma once
// The one way each kind of figure is written on every e-learning page, so a learner reads the same
// number the same way wherever it stands (a train's hours on its card, its course list, my study
// and the ranking; an exam's score in its ring and under it).

#include <string>

class ZUQFigures {
 public:
  // Whole when within 0.001 of its whole part (the services send hours as single-precision text).
  static bool isWhole(double value);
  // Class hours (学时), whether learned, required or chosen: "6", "7.50".
  static std::string hours(double value);
  // Exam and exercise scores (分): "40", "85.5".
  static std::string score(double value);
};
