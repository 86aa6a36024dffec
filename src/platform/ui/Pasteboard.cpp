/*
 * Holds one process-wide board whose state is guarded by a single mutex. The writes lock, clear
 * every kind of content, store the new one and count a change, so text, images and an address from
 * different writes never mix. Readers return copies, which stay valid after the lock is released.
 */
#include "platform/ui/Pasteboard.h"

#include "platform/base/ResetRegistry.h"
#include "platform/base/ShareableLink.h"

namespace plat {

namespace {
Pasteboard& slot() {
  static Pasteboard board;
  return board;
}
}  // namespace

Pasteboard& Pasteboard::general() {
  ResetRegistry::addOnce<&Pasteboard::reset>();
  return slot();
}

void Pasteboard::reset() {
  // Goes through slot() rather than general(), so a reset does not register itself again.
  auto& b = slot();
  std::lock_guard lock(b.mutex_);
  b.clearLocked();
  b.changes_ = 0;
}

// The caller must hold mutex_; std::mutex is not recursive, so locking here again would be an
// error.
void Pasteboard::clearLocked() {
  strings_.clear();
  images_.clear();
  url_.clear();
}

std::string Pasteboard::string() const {
  std::lock_guard lock(mutex_);
  return strings_.empty() ? std::string() : strings_.front();
}

void Pasteboard::setString(std::string text) {
  // Takes no lock itself, because setStrings() does; the same goes for setImage() and setImages().
  setStrings({std::move(text)});
}

std::vector<std::string> Pasteboard::strings() const {
  std::lock_guard lock(mutex_);
  return strings_;
}

void Pasteboard::setStrings(std::vector<std::string> texts) {
  std::lock_guard lock(mutex_);
  clearLocked();
  strings_ = std::move(texts);
  ++changes_;
}

Image Pasteboard::image() const {
  std::lock_guard lock(mutex_);
  return images_.empty() ? Image() : images_.front();
}

void Pasteboard::setImage(Image image) {
  setImages({std::move(image)});
}

std::vector<Image> Pasteboard::images() const {
  std::lock_guard lock(mutex_);
  return images_;
}

void Pasteboard::setImages(std::vector<Image> images) {
  std::lock_guard lock(mutex_);
  clearLocked();
  images_ = std::move(images);
  ++changes_;
}

std::string Pasteboard::url() const {
  std::lock_guard lock(mutex_);
  return url_;
}

void Pasteboard::setURL(std::string url) {
  std::lock_guard lock(mutex_);
  clearLocked();
  // A copied address may be pasted anywhere: it goes without what signs someone in.
  url_ = shareableLink(url);
  // The address is stored as text too, so string() returns it and hasStrings() is true after
  // setURL().
  strings_ = {url_};
  ++changes_;
}

bool Pasteboard::hasStrings() const {
  std::lock_guard lock(mutex_);
  return !strings_.empty();
}

bool Pasteboard::hasImages() const {
  std::lock_guard lock(mutex_);
  return !images_.empty();
}

long Pasteboard::changeCount() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

}  // namespace plat
