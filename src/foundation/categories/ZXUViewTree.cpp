#include "foundation/categories/ZXUViewTree.h"

void zxu_removeAllSubviews(plat::View& view) {
  while (!view.subviews().empty()) {
    const plat::ViewPtr last = view.subviews().back();  // alive while it leaves
    last->removeFromSuperview();
  }
}
