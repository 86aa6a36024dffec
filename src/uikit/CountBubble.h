#pragma once
// The unread badge of the IM lists and the microblog pages: a small view showing a count text,
// and the one rule turning a count into that text (CountBubble(setBadgeNotifyNumber)).

#include <string>

#include "platform/ui/View.h"

class CountBubble : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "CountBubble"; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::string displayText() const override { return text_; }

  // Below 1: hidden, text "0". Otherwise shown: the number below 100; from 100 on "N" in style 1
  // and "99+" in any other style.
  void setNotifyNum(long count, long style = 0);

 private:
  std::string text_;
};
