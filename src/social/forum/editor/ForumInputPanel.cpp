/*
 * Feeds main panel changes and keyboard moves into the movement code of QYVInputPanelBase. For a
 * keyboard move it works out the travel, settles who gets the space below the bar, and drops moves
 * that need no change before following the rest.
 */
#include "social/forum/editor/ForumInputPanel.h"

#include "platform/ui/Window.h"

std::shared_ptr<ForumInputPanel> ForumInputPanel::create(plat::Rect frame,
                                                         std::shared_ptr<ForumInputToolPanel> toolPanel) {
  return make<ForumInputPanel>(frame, std::move(toolPanel), kMainPanelHeight);
}

ForumInputPanel::ForumInputPanel(plat::Rect frame) : QYVInputPanelBase(frame, kAnimationDuration) {}

void ForumInputPanel::changeMainPanel(const plat::ViewPtr& view) {
  putMainPanel(std::dynamic_pointer_cast<QYVInputMainPanel>(view), 0);
}

void ForumInputPanel::keyboardWillChangeFrame(const plat::Notification& notification) {
  const KeyboardChange change = keyboardChange(notification);
  const double b = change.begin.y();
  const double e = change.end.y();
  double d = keyboardTravel(change);
  const double y = hiddenBarStart(frame().y(), d, b, e);
  const double t = toolHeight();

  // A keyboard taking a main panel's place reports its move even when that move is 0.
  const KeyboardOverPanel over = giveMainPanelsPlace(d);
  if (over == KeyboardOverPanel::WentUnderPanel) return;
  const bool replacedPanel = over == KeyboardOverPanel::TookPanelsPlace;
  const View* host = superviewPtr();
  // Upward travel: the bar's bottom is converted to window coordinates to compare with the
  // keyboard's end. A bottom at 300 already clears a keyboard ending at 352, so the bar stays.
  if (d < 0) {
    plat::Point bottom{0, y + t};
    if (host && host->window()) bottom = host->convertPointTo(bottom, host->window());
    if (bottom.y <= e) return;
  }
  // Downward travel is ignored when the bar's bottom already reaches the keyboard's end position
  // or lies below it.
  if (d > 0 && y + t >= e) return;
  // Zero travel still goes through when a main panel was replaced or the starting position differs
  // from the current frame.
  if (d == 0 && !replacedPanel && y == frame().y()) return;
  followKeyboard(change.duration, change.curve, y, d);
}
