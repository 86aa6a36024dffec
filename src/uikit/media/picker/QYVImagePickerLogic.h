#pragma once
// Where the photo picker and the image cropper find their texts and images, and the picker's
// skin lookups.
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class QYVImagePickerLogic {
 public:
  static constexpr const char* kBundleName = "QYVImagePickerControllerBundle";
  // The resources folder, or its "QYVImagePickerControllerBundle.bundle"; found once.
  static std::string resourceBundle();
  static std::string localizedString(const std::string& key);
  // "QYVImagePickerControllerBundle.bundle/<name>".
  static plat::Image imageNamed(const std::string& name);
};

class QYVImagePickerSkinLogic {
 public:
  static std::optional<plat::Color> colorCommonWithKey(const std::string& key);
  static plat::Image imageCommonWithKey(const std::string& key);
};

// Names the code bundle that holds the image cropper's resources.
class ImageCropperHelper {};

// The image cropper's resource bundle ("QYVImageCropperBundle"), found once for the process.
std::string imagecropper_resourceBundle();
void imagecropper_resetResourceBundle();
