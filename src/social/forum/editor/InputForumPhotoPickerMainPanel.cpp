/*
 * Builds a picture strip 216 high and as wide as the panel, empty at first, over a background with
 * the same frame.
 */
#include "social/forum/editor/InputForumPhotoPickerMainPanel.h"

#include "platform/ui/ImageView.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<InputForumPhotoPickerMainPanel> InputForumPhotoPickerMainPanel::create(plat::Rect frame) {
  auto panel = std::make_shared<InputForumPhotoPickerMainPanel>(frame);
  panel->initMainPanel();
  return panel;
}

void InputForumPhotoPickerMainPanel::initMainPanel() {
  const plat::Rect stripFrame{0, 0, bounds().width(), 216};
  panelPicturesView_ = ForumPanelPicturesView::create(stripFrame);
  panelPicturesView_->setBackgroundColor(plat::Color::clearColor());
  panelPicturesView_->setPicturesArray(std::vector<plat::Image>{});
  addSubview(panelPicturesView_);
  auto background =
      ForumComponentHelper::getBgViewImageWithImageKey(kBackgroundImageKey, kBackgroundColorKey);
  background->setFrame(stripFrame);
  // The strip must already be a subview here, because the background is placed relative to it; the
  // strip's clear colour lets the background show through.
  insertSubviewBelow(background, panelPicturesView_);
}
