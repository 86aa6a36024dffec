/*
 * Opens a photo browser over a page and answers its close and single tap calls. The opened browser
 * is kept in a member, which the tap handler uses, while closing works on the browser that is
 * passed in. Opening another one replaces the kept one.
 */
#include "social/forum/common/ForumPhotoBrowserDelegate.h"

#include "platform/net/URLObject.h"
#include "platform/ui/NavigationController.h"

void ForumPhotoBrowserDelegate::openPhotoBrowser(const plat::ViewControllerPtr& page,
                                                 const std::vector<MultiPicture>& pictures, long index,
                                                 const std::shared_ptr<ForumPhotoBrowserDelegate>& self) {
  // This is checked first, so a page without a navigation controller leaves the kept browser as it
  // was.
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  // Both lists are filled in the same order, so one index means the same picture in each.
  std::vector<plat::Value> big;
  std::vector<plat::Value> small;
  for (const auto& picture : pictures) {
    big.push_back(plat::URLObject::value(picture.image_big));
    small.push_back(plat::URLObject::value(picture.image_small));
  }
  multiPhotoController_ = QYVMultiPhotoController::initWithImage(big, small);
  multiPhotoController_->setActionDelegate(
      std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(self));
  multiPhotoController_->setPhotoIndex(index);
  multiPhotoController_->addBottomBar({QYVMultiPhotoController::kBarItemSave});
  multiPhotoController_->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(multiPhotoController_, true);
}

void ForumPhotoBrowserDelegate::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  if (const auto navigation = browser.navigationController()) navigation->popViewController(true);
}

void ForumPhotoBrowserDelegate::singleClickForQYVMultiPhotoController(long /*index*/) {
  // A tap can only be served once openPhotoBrowser has set the browser.
  if (multiPhotoController_) multiPhotoController_->changeNavigationAndBottomToolBarHidden(true);
}
