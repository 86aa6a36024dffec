#pragma once
// The network-status link; passes every call on until it is built.

#include "im/ui/recent/RecentDecorator.h"

class RecentNetWorkStatusDecorator : public RecentDecorator {
 public:
  using RecentDecorator::RecentDecorator;
  std::string name() const override { return "RecentNetWorkStatusDecorator"; }
};
