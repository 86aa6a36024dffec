/*
 * Keeps the shadow's outline in step with the view's size, since layout and drawing both rebuild
 * it from the current bounds.
 */
#include "social/forum/common/BXWDropShadowView.h"

#include "platform/ui/Layer.h"

void BXWDropShadowView::drawRect(const plat::Rect& /*rect*/) {
  updateShadow();
}

void BXWDropShadowView::layoutSubviews() {
  plat::View::layoutSubviews();
  updateShadow();
}

void BXWDropShadowView::updateShadow() {
  layer().setShadowOffset({0, 0});
  layer().setShadowOpacity(0.7);
  layer().setShadowPath(bounds());
}
