#pragma once
// A fresh temporary app sandbox for a benchmark program: set as the sandbox root while the object
// lives, removed with everything in it at the end.

#include <string>

namespace campus_bench {

class BenchSandbox {
 public:
  BenchSandbox();
  ~BenchSandbox();
  BenchSandbox(const BenchSandbox&) = delete;
  BenchSandbox& operator=(const BenchSandbox&) = delete;

  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace campus_bench
