#pragma once
// The send-flower task page: members of the user's organisation to give flowers to. It carries
// the flower item type and sets the shared count of flowers left from its page parameters.

#include <cstdint>

#include "social/flower/ui/SFUtil.h"

class SFSendFlowerTaskViewController : public plat::ViewController {
 public:
  std::string className() const override { return "SFSendFlowerTaskViewController"; }

  std::int64_t itemTypeId = 0;
  // A count above 0 becomes the shared count of flowers left; others are ignored.
  void setFlowerCount(std::int64_t count) {
    if (count > 0) SFFlowerLeftCount.store(count);
  }
};
