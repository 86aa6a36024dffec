#include "uikit/input/QYVInputMainPanel.h"

// The hooks are empty here; subclasses build in their own constructors, which run after these.
QYVInputMainPanel::QYVInputMainPanel(plat::Rect frame) : plat::View(frame) {
  initMainPanel();
  setAutoresizingMask(plat::kFlexibleTopMargin);
}

QYVPanelInputMainPanel::QYVPanelInputMainPanel(plat::Rect frame) : plat::View(frame) {
  initMainPanel();
  setAutoresizingMask(plat::kFlexibleTopMargin);
}
