#pragma once
// The count bubble of the microblog pages (the home page's message-box button, the tabs of the
// message box): a CountBubble whose size follows its text and whose place follows an alignment
// against a reference frame (its own reference frame when it has a non-empty one, else its
// parent's frame), so that it sits inside the corner of the view it decorates.
//
//   width  = text width + 9 + 2 × margin, height = 16 + 2 × margin, margin = 2 × stroke width
//
// Alignments: 1 top left, 2 top right, 3 top centre, 4 centre left, 5 centre right, 6 bottom
// left, 7 bottom right, 8 bottom centre, 9 centre; any other keeps the current origin (without
// the adjustment). The position adjustment is added last and the frame rounds outward to whole
// points. Every layout pass, and every count, places it again. Main thread.

#include "platform/ui/Geometry.h"
#include "uikit/CountBubble.h"

class MicroblogBadgeView : public CountBubble {
 public:
  static constexpr double kTextPadding = 9;
  static constexpr double kBaseHeight = 16;

  MicroblogBadgeView() = default;
  explicit MicroblogBadgeView(plat::Rect frame) : CountBubble(frame) {}
  std::string className() const override { return "MicroblogBadgeView"; }

  double badgeStrokeWidth() const { return strokeWidth_; }
  void setBadgeStrokeWidth(double width);
  int badgeAlignment() const { return alignment_; }
  void setBadgeAlignment(int alignment);
  plat::Point badgePositionAdjustment() const { return adjustment_; }
  void setBadgePositionAdjustment(plat::Point adjustment);
  const plat::Rect& frameToPositionInRelationWith() const { return reference_; }
  void setFrameToPositionInRelationWith(plat::Rect frame);

  // The widget's count text (below 1 hidden, "99+" from 100), then the layout.
  void setNotifyNum(long count, long style = 0);

  void layoutSubviews() override;

 private:
  void placeBadge();

  double strokeWidth_ = 0;
  int alignment_ = 2;
  plat::Point adjustment_;
  plat::Rect reference_;
};
