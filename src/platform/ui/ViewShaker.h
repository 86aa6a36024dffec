#pragma once
// Shakes a group of views side to side together, the way a form refuses its input: a short
// horizontal wobble of their transforms on the animation clock, back to where they were. Each
// shake is counted, so a screen test can read that the form refused.

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace plat {

class ViewShaker {
 public:
  static constexpr double kDuration = 0.5;
  static constexpr double kAmplitude = 10;

  explicit ViewShaker(std::vector<std::weak_ptr<View>> views) : views_(std::move(views)) {}

  void shake();
  std::size_t shakeCount() const { return shakes_; }

 private:
  std::vector<std::weak_ptr<View>> views_;
  std::size_t shakes_ = 0;
};

}  // namespace plat
