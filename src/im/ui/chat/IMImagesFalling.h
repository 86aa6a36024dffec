#pragma once
// The falling-images effect laid over the chat page: the page sets it up and starts it; the
// images themselves fall in the cells' module.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

// The falling-images effect laid over the chat page.
class IMImagesFalling {
 public:
  void setSuperView(plat::ViewPtr view) { superView_ = std::move(view); }
  const plat::ViewPtr& superView() const { return superView_; }
  bool canReduceImage = false;
  long maxCount = 0;
  std::vector<std::string> imageNames;
  void startFalling() { ++fallings_; }
  // How often the effect was started.
  int fallings() const { return fallings_; }

 private:
  plat::ViewPtr superView_;
  int fallings_ = 0;
};
