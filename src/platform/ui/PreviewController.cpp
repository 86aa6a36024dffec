/*
 * Reads the first item of a data source into memory each time the previewer is about to appear,
 * and tells the delegate once a dismissal is over. The two disappearing calls work as a pair: the
 * first notes whether this is a dismissal, the second acts on the note. The document menu marks
 * itself shown and adds its path to one process-wide list, guarded by a mutex and emptied by
 * reset().
 */
#include "platform/ui/PreviewController.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

std::mutex& menuMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& menus() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

void PreviewController::reloadData() {
  // Cleared first: a source that is gone or has no items leaves neither path nor content, while a
  // file that cannot be opened leaves its path with no content.
  itemPath_.clear();
  content_.reset();
  auto source = dataSource.lock();
  if (!source || source->numberOfPreviewItems(*this) < 1) return;
  itemPath_ = source->previewItemAtIndex(*this, 0);
  std::ifstream in(itemPath_, std::ios::binary);
  if (!in) return;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  content_ = bytes.str();
}

void PreviewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  reloadData();
}

void PreviewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  dismissing_ = isBeingDismissed();
}

void PreviewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  if (!dismissing_) return;
  // Cleared before the delegate runs, so one dismissal is told once.
  dismissing_ = false;
  if (auto d = delegate.lock()) d->previewControllerDidDismiss(*this);
}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::interactionControllerWithURL(
    std::string path) {
  auto controller = std::make_shared<DocumentInteractionController>();
  controller->path_ = std::move(path);
  return controller;
}

bool DocumentInteractionController::presentOpenInMenuFromRect(Rect rect,
                                                              const std::shared_ptr<View>& /*inView*/,
                                                              bool /*animated*/) {
  shown_ = true;
  from_ = rect;
  ResetRegistry::addOnce<&DocumentInteractionController::reset>();
  std::lock_guard lock(menuMutex());
  menus().push_back(path_);
  return true;
}

void DocumentInteractionController::dismissMenuAnimated(bool /*animated*/) {
  shown_ = false;
}

std::vector<std::string> DocumentInteractionController::presentedPaths() {
  // The copy is made under the lock, so a caller can walk it while other menus are added.
  std::lock_guard lock(menuMutex());
  return menus();
}

void DocumentInteractionController::reset() {
  std::lock_guard lock(menuMutex());
  menus().clear();
}

}  // namespace plat
