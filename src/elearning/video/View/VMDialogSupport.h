#pragma once
// What the player's dialogs share: pictures stretched at their centre, and hiding or showing
// with the alpha (over 0.3 s when animated, the hidden flag following at the end).

#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/View.h"

namespace VMDialogSupport {

plat::Image stretchedAtCentre(const plat::Image& image);
void setHiddenWithAnimated(const std::shared_ptr<plat::View>& view, bool hidden, bool animated);

}  // namespace VMDialogSupport
