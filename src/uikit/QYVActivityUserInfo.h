#pragma once
// The payload a share sheet hands its actions: what to share (text, image, address), a place, a
// caller-defined kind, and the subject and attachment the sheet's mail action reads.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

struct QYVCoordinate {
  double latitude = 0;
  double longitude = 0;
};

class QYVActivityUserInfo : public plat::Object {
 public:
  QYVActivityUserInfo() = default;
  // initWithText:image:url:coordinate:category:
  QYVActivityUserInfo(std::string text, plat::Image image, std::string url, QYVCoordinate coordinate,
                      std::int64_t category)
      : text(std::move(text)),
        image(std::move(image)),
        url(std::move(url)),
        coordinate(coordinate),
        category(category) {}
  static std::shared_ptr<QYVActivityUserInfo> userInfoWithText(std::string text, plat::Image image,
                                                               std::string url, QYVCoordinate coordinate,
                                                               std::int64_t category) {
    return std::make_shared<QYVActivityUserInfo>(std::move(text), std::move(image), std::move(url),
                                                 coordinate, category);
  }
  std::string className() const override { return "QYVActivityUserInfo"; }

  std::string text;
  plat::Image image;
  std::string url;  // empty: none
  QYVCoordinate coordinate;
  std::int64_t category = 0;
  std::string subject;
  plat::Value attachment;
};

using QYVActivityUserInfoPtr = std::shared_ptr<QYVActivityUserInfo>;
