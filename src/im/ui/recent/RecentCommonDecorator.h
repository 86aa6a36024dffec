#pragma once
// The list resynchronisation link (tail of the chain); passes every call on until it is built.

#include "im/ui/recent/RecentDecorator.h"

class RecentCommonDecorator : public RecentDecorator {
 public:
  using RecentDecorator::RecentDecorator;
  std::string name() const override { return "RecentCommonDecorator"; }
};
