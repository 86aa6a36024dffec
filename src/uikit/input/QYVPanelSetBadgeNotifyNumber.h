#pragma once
// The input panel's rule turning an unread count into the text of a count bubble
// (CountBubble(QYVPanelSetBadgeNotifyNumber)): below 1 the bubble hides (the count counts as 0);
// otherwise it shows the count up to 99, and above that "N" in style 1 and "99+" in any other.

#include <cstdint>
#include <string>

#include "platform/ui/CountBubble.h"

// The text a count shows ("" for a hidden bubble).
std::string qyv_panelBadgeText(std::int64_t count, std::int64_t style = 0);
void setNotifyNumQYVPanel(plat::CountBubble& bubble, std::int64_t count, std::int64_t style = 0);
