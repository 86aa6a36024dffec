#pragma once
// The header-tools link. Until its tools are built it only shows the title it is given as the
// page's title and passes every other call on.

#include "im/ui/recent/RecentDecorator.h"

class RecentHeaderViewDecorator : public RecentDecorator {
 public:
  using RecentDecorator::RecentDecorator;
  std::string name() const override { return "RecentHeaderViewDecorator"; }
  void setNavTitle(const std::string& title, bool showSpinner) override;
};
