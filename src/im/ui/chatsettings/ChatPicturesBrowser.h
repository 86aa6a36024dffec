#pragma once
// The "all pictures" grid of the chat settings pages and the photo browser over it: the photos of
// a conversation's picture messages, the grid over them, and the browser's taps (a single tap
// closes it; a long press offers saving, opening a web address, and reading a QR code). The
// person and group settings pages each own one and stay the grid's action delegate, handing the
// calls on.

#include <memory>
#include <optional>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/image/Image.h"

class QYVMultiPhoto;
class QYVMultiPhotoController;
class QYVMultiPhotoControllerActionDelegate;
class QYVMultiViewAllPhotoController;

class ChatPicturesBrowser {
 public:
  // Rebuilds the photos from the picture messages in the order given and makes the grid over them
  // (titled "all pictures"), which it keeps and answers. A picture with only one of its two files
  // shows that file for both; one with neither is left out.
  std::shared_ptr<QYVMultiViewAllPhotoController> makeGrid(
      const std::vector<IMSMessage::Ptr>& messages,
      const std::shared_ptr<QYVMultiPhotoControllerActionDelegate>& delegate);

  // The browser's taps.
  static void close(QYVMultiPhotoController& browser);
  void singleClick();
  void longPress(long index);

  const std::vector<std::shared_ptr<QYVMultiPhoto>>& realPicArray() const { return realPicArray_; }
  const std::vector<std::shared_ptr<QYVMultiPhoto>>& thumPicArray() const { return thumPicArray_; }
  const std::shared_ptr<QYVMultiViewAllPhotoController>& allPhotoController() const {
    return allPhotoController_;
  }

 private:
  std::vector<std::shared_ptr<QYVMultiPhoto>> realPicArray_;
  std::vector<std::shared_ptr<QYVMultiPhoto>> thumPicArray_;
  std::shared_ptr<QYVMultiViewAllPhotoController> allPhotoController_;
  // The image the last long press found, kept for a second press on the same photo.
  std::optional<plat::Image> image_;
  long lastIndex_ = -1;
};
