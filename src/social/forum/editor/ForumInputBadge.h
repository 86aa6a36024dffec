#pragma once
// The count badges of the forum bars: a count bubble pinned with its centre on the parent's
// top-right corner and shifted by an adjustment; an empty text shows nothing.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "uikit/CountBubble.h"

inline std::shared_ptr<CountBubble> makeForumInputBadge(const plat::ViewPtr& parent, plat::Point adjustment) {
  auto badge = std::make_shared<CountBubble>();
  badge->setHidden(true);
  badge->attachTo(parent, plat::CountBubble::Corner::TopRight, adjustment,
                  plat::Font::boldSystemFont(plat::Font::kSmallSystemFontSize));
  return badge;
}

inline void setForumInputBadgeText(CountBubble& badge, const std::string& text) {
  badge.setBubbleText(text);
  badge.setHidden(text.empty());
}
