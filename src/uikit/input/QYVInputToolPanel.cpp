/*
 * Builds the base bar in two steps, construction and then setUpToolPanel, so that the background
 * is added first and the views initToolPanel adds to the bar lie above it.
 */
#include "uikit/input/QYVInputToolPanel.h"

#include "uikit/QYVHexColors.h"

std::shared_ptr<QYVInputToolPanel> QYVInputToolPanel::create(plat::Rect frame) {
  auto bar = std::make_shared<QYVInputToolPanel>(frame);
  bar->setUpToolPanel();
  return bar;
}

QYVInputToolPanel::QYVInputToolPanel(plat::Rect frame) : plat::View(frame) {}

void QYVInputToolPanel::setUpToolPanel() {
  auto background = std::make_shared<plat::View>(bounds());
  background->setBackgroundColor(qyv_colorWithHexString("#f5f5f5"));
  background->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  addSubview(background);
  initToolPanel();
}
