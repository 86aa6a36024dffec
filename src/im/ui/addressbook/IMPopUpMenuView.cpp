/*
 * Toggles a menu view over the window of the view it is given: the first call adds it at the
 * window's full bounds, the next removes it, and a view without a window changes nothing.
 */
#include "im/ui/addressbook/IMPopUpMenuView.h"

#include "platform/ui/Window.h"

void IMPopUpMenuView::setType(unsigned type, bool isImage,
                              const std::shared_ptr<plat::ViewController>& controller) {
  type_ = type;
  isImage_ = isImage;
  controller_ = controller;
}

void IMPopUpMenuView::showPopUpMenuInView(const std::shared_ptr<plat::View>& view) {
  if (isShown()) {
    removeFromSuperview();
    return;
  }
  if (!view) return;
  auto* window = view->window();
  if (!window) return;
  setFrame(window->bounds());
  window->addSubview(std::static_pointer_cast<plat::View>(shared_from_this()));
}
