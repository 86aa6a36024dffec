#pragma once
// A play ring: the play progress of a voice recording drawn as a ring that grows clockwise from
// the top around a play symbol, and a finished image once the whole recording has played.

#include <string>

#include "platform/ui/View.h"

class ChatAudioContentView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "ChatAudioContentView"; }

  // The fraction played (0 to 1) as whole percent, cut toward zero; asks for a redraw.
  void updatePlayerPercent(double fraction);
  long percent() const { return percent_; }
  void setPercent(long percent);

  void drawRect(const plat::Rect& rect) override;

 private:
  long percent_ = 0;
};
