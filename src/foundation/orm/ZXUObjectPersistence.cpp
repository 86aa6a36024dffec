#include "foundation/orm/ZXUObjectPersistence.h"

std::optional<plat::Data> ZXUObjectPersistence<plat::Image>::sqlBlobRepresentationOfSelf(
    const plat::Image& image) {
  plat::Error error;
  plat::Data png = image.encodePNG(&error);
  if (error || png.empty()) return std::nullopt;
  return png;
}

std::optional<plat::Image> ZXUObjectPersistence<plat::Image>::objectWithSQLBlobRepresentation(
    const plat::Data& bytes) {
  plat::Error error;
  plat::Image image = plat::Image::decode(bytes, 1, &error);
  if (error) return std::nullopt;
  return image;
}
