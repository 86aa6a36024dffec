/*
 * Makes a tool bar in two steps: the constructor only sets the frame, then setUpToolPanel adds the
 * background and calls the hook that fills the bar. The hook is virtual, so calling it from the
 * base constructor would not reach a subclass's override.
 */
#include "social/forum/editor/ForumInputToolPanel.h"

#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<ForumInputToolPanel> ForumInputToolPanel::create(plat::Rect frame) {
  auto bar = std::make_shared<ForumInputToolPanel>(frame);
  bar->setUpToolPanel();
  return bar;
}

std::shared_ptr<ForumInputToolPanel> ForumInputToolPanel::initWithFrameHasExtraBtn(plat::Rect frame,
                                                                                   bool hasExtraBtn) {
  auto bar = std::make_shared<ForumInputToolPanel>(frame);
  bar->setUpToolPanel(hasExtraBtn, false);
  return bar;
}

std::shared_ptr<ForumInputToolPanel> ForumInputToolPanel::initWithFrameIsShakeWindowShow(
    plat::Rect frame, bool isShakeWindowShow) {
  auto bar = std::make_shared<ForumInputToolPanel>(frame);
  bar->setUpToolPanel(false, isShakeWindowShow);
  return bar;
}

ForumInputToolPanel::ForumInputToolPanel(plat::Rect frame) : plat::View(frame) {}

void ForumInputToolPanel::setUpToolPanel(bool hasExtraBtn, bool isShakeWindowShow) {
  background_ = std::make_shared<plat::ImageView>(bounds());
  background_->setImage(ForumComponentHelper::imageNamed(kBackgroundImage));
  background_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  // Added before the hook runs, so the controls a subclass adds lie above it. Run the set-up once
  // per bar, since each run adds another background.
  addSubview(background_);
  hasExtraBtn_ = hasExtraBtn;
  isShakeWindowShow_ = isShakeWindowShow;
  // Comes last so that an override can already read both flags.
  initToolPanel();
}
