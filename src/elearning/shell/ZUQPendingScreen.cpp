/*
 * Keeps the wanted class name aside when made, and turns the empty view visible with its picture
 * and text on load.
 */
#include "elearning/shell/ZUQPendingScreen.h"

#include "elearning/shell/ui/EmptyView.h"

std::shared_ptr<ZUQPendingScreen> ZUQPendingScreen::make(std::string standsFor) {
  auto screen = std::make_shared<ZUQPendingScreen>();
  screen->standsFor_ = std::move(standsFor);
  return screen;
}

void ZUQPendingScreen::viewDidLoad() {
  CenterDrawerViewController::viewDidLoad();
  emptyView()->setEmptyImg(kEmptyImage, kEmptyText);
  emptyView()->setHidden(false);
}
