#pragma once
// The start-up benchmark list: one row per performance log file, newest first.

#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

class KQPBenchmarkTableViewController : public plat::ViewController {
 public:
  std::string className() const override { return "KQPBenchmarkTableViewController"; }
};
