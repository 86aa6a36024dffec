#pragma once
// An image carried where the platform passes objects: event parameters, answers of page
// events and other dynamic values hold a plat::Image inside this object.
//
//   param.set("image", plat::ImageObject::value(picture));
//   if (auto image = plat::ImageObject::imageFrom(param["image"])) ...

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

namespace plat {

class ImageObject : public Object {
 public:
  explicit ImageObject(Image image) : image_(std::move(image)) {}
  std::string className() const override { return "UIImage"; }
  const Image& image() const { return image_; }

  static Value value(Image image) { return Value(std::make_shared<ImageObject>(std::move(image))); }
  // The image a value holds; nothing for any other value.
  static std::optional<Image> imageFrom(const Value& value) {
    if (auto object = value.as<ImageObject>()) return object->image();
    return std::nullopt;
  }

 private:
  const Image image_;
};

}  // namespace plat
