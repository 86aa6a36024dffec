/*
 * Turns an unread count into a bubble's text and visibility; an empty text is the signal to hide,
 * and the hidden bubble then holds "0".
 */
#include "uikit/input/QYVPanelSetBadgeNotifyNumber.h"

std::string qyv_panelBadgeText(std::int64_t count, std::int64_t style) {
  if (count < 1) return "";
  if (count <= 99) return std::to_string(count);
  return style == 1 ? "N" : "99+";
}

void setNotifyNumQYVPanel(plat::CountBubble& bubble, std::int64_t count, std::int64_t style) {
  const std::string text = qyv_panelBadgeText(count, style);
  bubble.setBubbleText(text.empty() ? "0" : text);
  bubble.setHidden(text.empty());
}
