/*
 * Keeps an ordered list of pictures, each with the album asset it came from, if there is one. An
 * album choice or a plain list replaces everything, while a camera shot is appended later, once
 * the album write has answered. pushAlbum() hands the current assets to the picker as its
 * selection, and replaceWithAssets() takes a whole new choice.
 */
#include "social/forum/editor/ForumInputPictures.h"

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/app/Device.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"

namespace {

// From kLargeRepresentation upwards the screen-sized image is used, which spares decoding the full
// picture. The full resolution image carries neither scale nor orientation, so both are put back
// from the representation; otherwise a photo taken sideways would appear turned.
plat::Image imageOfAsset(const plat::Asset& asset) {
  const auto& representation = asset.defaultRepresentation();
  if (representation.size() >= ForumInputPictures::kLargeRepresentation)
    return representation.fullScreenImage();
  return representation.fullResolutionImage()
      .withScale(representation.scale())
      .withOrientation(representation.orientation());
}

}  // namespace

std::vector<plat::Image> ForumInputPictures::pictures() const {
  std::vector<plat::Image> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_)
    out.push_back(entry.picture);
  return out;
}

// Entries without an asset are left out, so positions need not match pictures(): if the second of
// three has none, the second asset belongs to the third picture.
QYVAssetList ForumInputPictures::assets() const {
  QYVAssetList out;
  for (const auto& entry : entries_)
    if (entry.asset) out.push_back(entry.asset);
  return out;
}

bool ForumInputPictures::removeAt(std::size_t index) {
  if (index >= entries_.size()) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

void ForumInputPictures::replaceWithAssets(const QYVAssetList& assets) {
  // The new list is built aside and moved in at the end. Null assets and pictures that cannot be
  // scaled are skipped, the order of the rest is kept, and an empty choice empties the list.
  std::vector<Entry> chosen;
  for (const auto& asset : assets) {
    if (!asset) continue;
    plat::Image scaled = zxu_scaleImageForScenes(imageOfAsset(*asset), kScene);
    if (scaled.isEmpty()) {
      ZXU_LOG_WARN("论坛-选择的图片无法缩放，已略过");
      continue;
    }
    chosen.push_back({std::move(scaled), asset});
  }
  entries_ = std::move(chosen);
}

// These entries have no asset, so assets() does not report them and the album does not show them
// as selected.
void ForumInputPictures::replaceWithPictures(const std::vector<plat::Image>& pictures) {
  entries_.clear();
  for (const auto& picture : pictures)
    entries_.push_back({picture, nullptr});
}

// The object must already be owned by a shared_ptr, since shared_from_this() needs an owner. The
// pending write holds it only weakly: if it goes first, the shot is not added and done is not
// called.
void ForumInputPictures::addCameraShot(const plat::Image& shot, std::function<void()> done) {
  // The completion may come on any thread; the lists change on the main queue only.
  std::weak_ptr<ForumInputPictures> weakSelf = shared_from_this();
  auto append = [weakSelf, shot, done = std::move(done)](const QYVAssetPtr& asset) {
    auto self = weakSelf.lock();
    if (!self) return;
    plat::Image scaled = zxu_scaleImageForScenes(shot, kScene);
    if (!scaled.isEmpty())
      self->entries_.push_back({std::move(scaled), asset});
    else
      ZXU_LOG_WARN("论坛-拍摄的照片无法缩放，已略过");
    // Runs even when the shot could not be scaled, so the caller must not take it as proof that a
    // picture was added.
    if (done) done();
  };
  assetsLibrary()->writeImageToSavedPhotosAlbum(
      shot, static_cast<int>(shot.orientation()),
      [append = std::move(append)](const QYVAssetPtr& asset, const plat::Error&) {
        // A null asset means the shot was not saved to the album; it is still appended, with no
        // asset.
        if (!asset) ZXU_LOG_WARN("论坛-拍摄的照片未能存入相册，仍然附上");
        plat::DispatchQueue::main()->async([append, asset] { append(asset); });
      });
}

bool ForumInputPictures::canAccessCamera() {
  const auto device = plat::Device::current();
  // Only an explicit denial counts as no access. A device that cannot be asked, or a user who has
  // not decided yet, passes.
  return !device.hasCameraAuthorizationQuery ||
         device.cameraAuthorization != plat::DeviceFacts::CameraAuthorization::Denied;
}

void ForumInputPictures::presentCamera(const plat::ViewControllerPtr& page,
                                       std::weak_ptr<plat::ImagePickerControllerDelegate> d) {
  if (!page) return;
  if (!plat::ImagePickerController::isSourceTypeAvailable(plat::ImagePickerController::SourceType::Camera)) {
    ZXU_LOG_WARN("论坛-设备没有相机");
    return;
  }
  // One picker is kept and shown again, so its source, editing flag and delegate are set on every
  // call; the delegate may differ from the last one.
  if (!picker_) picker_ = std::make_shared<plat::ImagePickerController>();
  picker_->setSourceType(plat::ImagePickerController::SourceType::Camera);
  picker_->setAllowsEditing(false);
  picker_->setPickerDelegate(std::move(d));
  page->presentViewController(picker_, true);
}

void ForumInputPictures::pushAlbum(const plat::ViewControllerPtr& page,
                                   std::weak_ptr<QYVImagePickerControllerDelegate> d) {
  auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto picker = QYVImagePickerController::initWithDelegate(std::move(d));
  picker->setMaximumSelection(kMaxPictures);
  picker->setSelectedAssets(assets());
  picker->setHidesBottomBarWhenPushed(true);
  // Only a page that implements ForumNavHiddenPage has this flag to clear; any other page goes
  // straight to the push.
  if (auto hosting = std::dynamic_pointer_cast<ForumNavHiddenPage>(page)) hosting->setIsNextNavHidden(false);
  navigation->pushViewController(picker, true);
}

// Created on first use and then kept. The returned reference is to the member, so it is valid only
// while this object lives.
const std::shared_ptr<QYVAssetsLibrary>& ForumInputPictures::assetsLibrary() {
  if (!assetsLibrary_)
    assetsLibrary_ = std::make_shared<QYVAssetsLibrary>(QYVImagePickerControllerFilterTypePhotos);
  return assetsLibrary_;
}

// A refusal by the user gets the text with a suggestion; every other error code gets the general
// failure text.
std::string ForumInputPictures::albumFailureKey(const plat::Error& error) {
  return error.code == plat::AssetsLibrary::kAccessUserDeniedError
             ? "ForumCommon.PhotoAccessLimit.TipAndSuggest"
             : "ForumCommon.PhotoAccessFaile.Tip";
}
