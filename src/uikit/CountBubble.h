#pragma once
// The unread badge of the IM lists, the input panels and the microblog pages: the platform's
// count bubble (a rounded label that can be pinned to a corner of its parent) with the one rule
// turning a count into its text (CountBubble(setBadgeNotifyNumber)).

#include <string>

#include "platform/ui/CountBubble.h"

class CountBubble : public plat::CountBubble {
 public:
  CountBubble() = default;
  explicit CountBubble(plat::Rect frame) { setFrame(frame); }
  std::string className() const override { return "CountBubble"; }

  // Below 1: hidden, text "0". Otherwise shown: the number below 100; from 100 on "N" in style 1
  // and "99+" in any other style. The text is set as it stands; where the bubble sits and how big
  // it is stays with whoever lays it out.
  void setNotifyNum(long count, long style = 0);
};
