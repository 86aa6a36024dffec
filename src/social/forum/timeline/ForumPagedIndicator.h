#pragma once
// How a segment control follows the paged scroll view under it on the forum's paged pages: the
// sliding indicator sits at the offset's share of the content width, a quarter of the control
// in; while the user drags, the nearest page's segment is selected (halves away from zero, in
// single precision). A settled scroll view names the page its offset starts, truncated.

#include <cstdint>
#include <optional>

#include "platform/ui/ScrollView.h"
#include "uikit/QYVSegmentedControl.h"

namespace forum_paged {

void followOffset(QYVSegmentedControl& control, const plat::ScrollView& scrollView);
// None while the scroll view has no width.
std::optional<std::int64_t> settledIndex(const plat::ScrollView& scrollView);

}  // namespace forum_paged
