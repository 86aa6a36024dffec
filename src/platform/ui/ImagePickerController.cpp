#include "platform/ui/ImagePickerController.h"

#include "platform/app/Device.h"
#include "platform/image/ImageObject.h"

namespace plat {

bool ImagePickerController::isSourceTypeAvailable(SourceType type) {
  if (type == SourceType::Camera) return Device::current().hasVideoCamera;
  return true;
}

void ImagePickerController::setSourceType(SourceType type) {
  if (!isSourceTypeAvailable(type)) throw std::invalid_argument("Source type not available");
  sourceType_ = type;
}

void ImagePickerController::finishPicking(const Image& image) {
  auto keep = shared_from_this();
  if (auto d = pickerDelegate())
    d->didFinishPickingMediaWithInfo(*this, Value::dictionary({{kOriginalImageKey, ImageObject::value(image)},
                                                               {kMediaTypeKey, "public.image"}}));
}

void ImagePickerController::cancel() {
  auto keep = shared_from_this();
  if (auto d = pickerDelegate()) d->imagePickerControllerDidCancel(*this);
}

}  // namespace plat
