#pragma once
// The photo browser a forum row opens over the pictures of a post or a thread, and the browser's
// delegate the rows' cell handlers share: the big and the small addresses of each picture, only
// the save-to-album button, the tab bar hidden, opened at the tapped picture on the page's
// navigation stack. The last browser is kept so that a single tap fades its bars; closing it pops
// it. The delegate answers only those two: nothing else the browser offers is shown.
//
// A cell handler takes this delegate as a base and opens the browser with itself as `self`, so
// that the browser, which holds its delegate weakly, answers to the handler.

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "social/forum/common/MultiPicture.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class ForumPhotoBrowserDelegate : public QYVMultiPhotoControllerActionDelegate {
 public:
  bool answers(Method method) const override {
    return method == Method::Close || method == Method::SingleClick;
  }
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;

  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }

 protected:
  // Pushes the browser, animated, on the page's navigation controller; nothing without one.
  // `self` is this delegate, shared.
  void openPhotoBrowser(const plat::ViewControllerPtr& page, const std::vector<MultiPicture>& pictures,
                        long index, const std::shared_ptr<ForumPhotoBrowserDelegate>& self);

 private:
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
};
