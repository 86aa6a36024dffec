/*
 * Sets visibility and text together on every call, so a reused bubble keeps neither from an
 * earlier count.
 */
#include "uikit/CountBubble.h"

void CountBubble::setNotifyNum(long count, long style) {
  if (count < 1) {
    setHidden(true);
    setText("0");
    return;
  }
  setHidden(false);
  if (count < 100)
    setText(std::to_string(count));
  else
    setText(style == 1 ? "N" : "99+");
}
