#pragma once
// A plain view of the library's own class, with nothing beyond the platform view's frame
// initialiser.

#include <string>

#include "platform/ui/View.h"

class ZXUActionSheet : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "ZXUActionSheet"; }
};
