#pragma once
// The pictures of a post or comment being written, shared by the post editor's and the comment
// input's components: each picture kept together with the photo-library asset it came from, so
// that a deletion by position removes the right asset and the album picker is preselected with
// exactly what is shown. Also the camera and album flows both components run. Main thread only.
//
// A picture that cannot be scaled is left out together with its asset (a log line says so). A
// camera shot that cannot be saved to the album is kept all the same, without an asset.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewController.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"
#include "uikit/media/picker/QYVImagePickerController.h"

// A host page whose navigation bar the forum pages hide or keep when they push another.
class ForumNavHiddenPage {
 public:
  virtual ~ForumNavHiddenPage() = default;
  virtual void setIsNextNavHidden(bool hidden) = 0;
};

class ForumInputPictures : public std::enable_shared_from_this<ForumInputPictures> {
 public:
  static constexpr std::size_t kMaxPictures = 9;
  static constexpr int kScene = 2;
  static constexpr std::int64_t kLargeRepresentation = 2097152;
  static constexpr double kFailureDelay = 0.5;

  struct Entry {
    plat::Image picture;
    QYVAssetPtr asset;  // none for a shot that could not be saved
  };

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t count() const { return entries_.size(); }
  bool isFull() const { return entries_.size() >= kMaxPictures; }
  std::vector<plat::Image> pictures() const;
  // The assets behind the pictures, in order (shots without one are skipped).
  QYVAssetList assets() const;
  void clear() { entries_.clear(); }
  // False for a position out of range.
  bool removeAt(std::size_t index);

  // The album's answer replaces everything: each asset's image (the full-screen image from 2 MiB
  // on, else the full-resolution image at the representation's scale and orientation), scaled.
  void replaceWithAssets(const QYVAssetList& assets);
  // Pictures given as they are, without library items.
  void replaceWithPictures(const std::vector<plat::Image>& pictures);
  // Saves the shot to the album (the pictures must be held by a shared pointer), then appends it with its
  // asset (or without one when the save fails) on the main queue and calls `done`. A shot that cannot be
  // scaled is dropped.
  void addCameraShot(const plat::Image& shot, std::function<void()> done);

  // Whether the camera may be used: NO only when the device reports video capture denied.
  static bool canAccessCamera();
  // The camera picker (made once): source camera, no editing, the delegate; presented animated.
  void presentCamera(const plat::ViewControllerPtr& page,
                     std::weak_ptr<plat::ImagePickerControllerDelegate> d);
  // Pushes the album picker with at most 9 pictures, the assets preselected and the bottom bar
  // hidden, after telling the page to keep its navigation bar.
  void pushAlbum(const plat::ViewControllerPtr& page, std::weak_ptr<QYVImagePickerControllerDelegate> d);
  const std::shared_ptr<plat::ImagePickerController>& cameraPicker() const { return picker_; }
  const std::shared_ptr<QYVAssetsLibrary>& assetsLibrary();

  // The key of the album picker's failure text: access refused (-3311) or any other failure.
  static std::string albumFailureKey(const plat::Error& error);

 private:
  std::vector<Entry> entries_;
  std::shared_ptr<plat::ImagePickerController> picker_;
  std::shared_ptr<QYVAssetsLibrary> assetsLibrary_;
};
