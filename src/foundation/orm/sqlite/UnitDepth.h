#pragma once
// The depth of the units of work running on a database queue, nested ones included: a queue
// checks its file only once the outermost unit is over.

namespace sqlite {

class UnitDepth {
 public:
  explicit UnitDepth(int& depth) : depth_(depth) { ++depth_; }
  ~UnitDepth() { --depth_; }
  UnitDepth(const UnitDepth&) = delete;
  UnitDepth& operator=(const UnitDepth&) = delete;

 private:
  int& depth_;
};

}  // namespace sqlite
