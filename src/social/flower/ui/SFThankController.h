#pragma once
// The thank flow behind the page "thank": builds the quick thank replies (the item type's
// ready-made thank texts, and for the flower type the user's own thank message as the last
// entry) and hands them with the sender's uid to "getFlowerThankMsgData", the context as
// caller. A busy HUD covers the calling controller's view meanwhile. The work runs on the global
// queue and ends on the main queue; the event is triggered in every case, an empty list too.
//
// Entries: {"title", "type": 0 text / 1 voice, "extend": the text, or the voice's dictionary}.

#include <cstdint>

#include "platform/base/Value.h"

class SFThankController {
 public:
  static constexpr const char* kThankEvent = "getFlowerThankMsgData";
  static constexpr const char* kCustomTitleProperty = "custoMsgTitle";

  void setUid(std::uint64_t uid, std::int64_t itemTypeId, const plat::Value& context);

  // The entries for an item type (blocking: off the main thread).
  static plat::Value quickReplies(std::int64_t itemTypeId);
};
