#pragma once
// An address carried where the platform passes objects (lists of pictures, event parameters):
// it tells an address apart from plain text.
//
//   list.push_back(plat::URLObject::value("https://host/a.png"));
//   if (auto url = plat::URLObject::urlFrom(element)) ...
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace plat {

class URLObject : public Object {
 public:
  explicit URLObject(std::string absoluteString) : text_(std::move(absoluteString)) {}
  std::string className() const override { return "NSURL"; }
  const std::string& absoluteString() const { return text_; }

  static Value value(std::string absoluteString) {
    return Value(std::make_shared<URLObject>(std::move(absoluteString)));
  }
  static std::optional<std::string> urlFrom(const Value& value) {
    if (auto object = value.as<URLObject>()) return object->absoluteString();
    return std::nullopt;
  }

 private:
  const std::string text_;
};

}  // namespace plat
