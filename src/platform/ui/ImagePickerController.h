#pragma once
// The platform's camera and photo-library picker, headless. A source is available as the device
// facts say (the camera when the device has a video camera; the library and the saved photos
// always); setting an unavailable source throws std::invalid_argument, as the platform raises.
// Tests play the user: finishPicking hands a picture to the delegate, cancel gives up.
//
// Shown with the camera as its source, the picker's page is a viewfinder: what the camera sees
// (the picture the installed camera gives), a shutter button that takes it and a cancel button.
// The camera is injected (the screen page installs one that draws a picture of its own); without
// one the viewfinder is black and its shutter takes nothing.
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"

namespace plat {

class ImagePickerController;

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  // `info` holds the picture under kOriginalImageKey (an ImageObject).
  virtual void didFinishPickingMediaWithInfo(ImagePickerController& /*picker*/, const Value& /*info*/) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController& /*picker*/) {}
};

class ImagePickerController : public NavigationController {
 public:
  enum class SourceType : int { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
  static constexpr const char* kOriginalImageKey = "UIImagePickerControllerOriginalImage";
  static constexpr const char* kMediaTypeKey = "UIImagePickerControllerMediaType";

  ImagePickerController() = default;
  std::string className() const override { return "UIImagePickerController"; }

  static bool isSourceTypeAvailable(SourceType type);
  // What the camera sees when asked; empty resets to no camera.
  using Camera = std::function<Image()>;
  static void setCamera(Camera camera);
  static Image cameraPicture();
  // The keys of the viewfinder's shutter and cancel button titles (SystemStrings).
  static constexpr const char* kShutterTitle = "Take Photo";
  static constexpr const char* kCancelTitle = "Cancel";
  SourceType sourceType() const { return sourceType_; }
  void setSourceType(SourceType type);
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool on) { allowsEditing_ = on; }
  void setPickerDelegate(std::weak_ptr<ImagePickerControllerDelegate> d) { pickerDelegate_ = std::move(d); }
  std::shared_ptr<ImagePickerControllerDelegate> pickerDelegate() const { return pickerDelegate_.lock(); }

  // As the user: takes or chooses the picture, or gives up.
  void finishPicking(const Image& image);
  void cancel();

 protected:
  void loadView() override;

 private:
  SourceType sourceType_ = SourceType::PhotoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> pickerDelegate_;
};

}  // namespace plat
