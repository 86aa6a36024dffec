#pragma once
// The device plug-in of plug-in pages: "picView" shows pictures by address in the paged photo
// browser; "imageChoose" lets the user pick photos with the multi-select picker (the photos of
// the last choice pre-selected) and answers with the paths of upright, scaled copies written to
// the plug-in's cache folder. The last choice is kept in a property list beside the copies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/web/PluginRuntime.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVImagePickerController.h"

// The choice map's store: "deviceApiImageChoose.plist" in the cache folder, its key
// "kDeviceApiImageChooseDicSave" holding scaled-copy path -> asset address.
class QYVPluginDeviceApiSaveManager {
 public:
  static constexpr const char* kPlistName = "deviceApiImageChoose.plist";
  static constexpr const char* kSaveKey = "kDeviceApiImageChooseDicSave";
  static QYVPluginDeviceApiSaveManager& instance();

  plat::Value getDeviceApiImageChooseDic();
  // Answers false when the map could not be written.
  [[nodiscard]] bool saveDeviceApiImageChooseDic(const plat::Value& dictionary);
  // The property list's path (made with an empty dictionary when missing), "" when it cannot be
  // made (the folder does not exist).
  std::string getPlistPath();
};

class QYVDeviceApi : public plat::Plugin,
                     public QYVMultiPhotoControllerActionDelegate,
                     public QYVImagePickerControllerDelegate {
 public:
  static constexpr const char* kCacheFolderName = "kQYVDeviceApiCache";
  static constexpr const char* kCancelMessage = "imagePickerControllerDidCancelPick";
  static constexpr const char* kFailureMessage = "failedSelectAssetWithError";
  static constexpr std::int64_t kLargeRepresentation = 2'097'152;  // bytes
  std::string className() const override { return "QYVDeviceApi"; }

  void pluginInitialize() override;
  void picView(const plat::InvokedPluginCommand& command);
  void imageChoose(const plat::InvokedPluginCommand& command);
  void recursionAssetForURL(const std::shared_ptr<plat::AssetsLibrary>& library,
                            const std::vector<std::string>& urlStrArray, std::size_t index,
                            std::shared_ptr<QYVAssetList> resultArray);

  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  const std::string& callbackId() const { return callbackId_; }
  std::int64_t imagePickerLimit() const { return imagePickerLimit_; }

  // The cache folder: inside the temporary folder.
  static std::string cacheFolder();
  static std::string cachedFileNameForKey(const std::optional<std::string>& key);
  // Writes the asset's upright, scene-2 copy; its path, or nothing.
  std::optional<std::string> getScaledImagePath(const plat::Asset& asset);
  void removeCachedFile();

  // The controller that presents the browser and the picker.
  static std::shared_ptr<plat::ViewController> topViewController();
  static std::shared_ptr<plat::Window> topWindow();
  static std::shared_ptr<plat::ViewController> topViewControllerForRootViewController(
      const std::shared_ptr<plat::ViewController>& root);

  // Browser delegate.
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;
  bool answers(QYVMultiPhotoControllerActionDelegate::Method method) const override;

  // Picker delegate.
  bool answers(QYVImagePickerControllerDelegate::Method method) const override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;

 private:
  void presentPicker(const QYVAssetList& selection);
  void send(const plat::PluginResult& result);

  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
  std::string callbackId_;
  std::int64_t imagePickerLimit_ = 0;
  std::shared_ptr<plat::AssetsLibrary> alLibrary_;
};

// An upright copy of the image (the image itself when it is upright already).
plat::Image qyv_fixOrientation(const plat::Image& image);
// A copy redrawn as if the image had that orientation.
plat::Image qyv_fixAsOrientation(const plat::Image& image, plat::Image::Orientation orientation);
