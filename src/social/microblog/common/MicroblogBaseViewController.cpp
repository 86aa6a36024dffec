/*
 * Gives a pushed page its back button once its view has loaded, and stops the playing and
 * downloading of audio when the page disappears.
 */
#include "social/microblog/common/MicroblogBaseViewController.h"

#include "platform/ui/NavigationController.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "uikit/QYVNavigationExtensions.h"

void MicroblogBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  initNavgationHeader();
}

void MicroblogBaseViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  MicroBlogComponentHelper::stopPlayAudio();
  MicroBlogComponentHelper::stopDownloadAudio();
}

void MicroblogBaseViewController::initNavgationHeader() {
  const auto navigation = navigationController();
  // This is decided once, from viewDidLoad, so the page must already be in its navigation stack by
  // then.
  if (!navigation || navigation->viewControllers().size() <= 1) return;
  // The action holds the page weakly: a strong reference would let the page and its own button
  // keep each other alive.
  std::weak_ptr<plat::Object> weak = weak_from_this();
  qyv_setLeftBarButtonItemWithImage(
      *this, MicroBlogComponentHelper::imageNamed(kBackImage),
      MicroBlogComponentHelper::imageNamed(kBackPressedImage), [weak] {
        if (const auto page = std::dynamic_pointer_cast<MicroblogBaseViewController>(weak.lock()))
          page->goBack();
      });
}

void MicroblogBaseViewController::goBack() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
