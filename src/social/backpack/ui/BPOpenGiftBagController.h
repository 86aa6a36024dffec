#pragma once
// The page action "openGiftBag": setting the item id opens that gift bag on the service behind
// the loading view, then says how it went; a success makes the item grid refresh.

#include <cstdint>
#include <string>

class BPOpenGiftBagController {
 public:
  static constexpr const char* kOpenSuccessNotification = "bp_notication_open_giftbag_success";

  std::int64_t itemId() const { return itemId_; }
  void setItemId(std::int64_t itemId);

 private:
  void openGiftBag();

  std::int64_t itemId_ = 0;
};

// The page action "copyGiftCouponCode": setting the code puts it on the general pasteboard and
// says so for 2 seconds. Never shown.
class BPCopyGiftCouponController {
 public:
  const std::string& code() const { return code_; }
  void setCode(std::string code);

 private:
  std::string code_;
};
