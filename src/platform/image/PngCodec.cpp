#include <png.h>

#include <cstring>

#include "platform/image/ImageCodecs.h"

namespace plat::codec {

bool decodePNG(const std::uint8_t* bytes, std::size_t size, Bitmap& out, Error* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    setError(error,
             imageError(Image::kCorruptData, std::string("The PNG data cannot be read: ") + image.message));
    return false;
  }
  if (!acceptableSize(image.width, image.height, error)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  Data rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    setError(error,
             imageError(Image::kCorruptData, std::string("The PNG data is damaged: ") + image.message));
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(rgba);
  out.orientation = Image::Orientation::Up;
  png_image_free(&image);
  return true;
}

bool encodePNG(int width, int height, const Data& rgba, Data& out, Error* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Written once into room for the largest result (asking for the size first would compress
  // the picture twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    setError(error, imageError(Image::kCorruptData,
                               std::string("The PNG data cannot be written: ") + image.message));
    out.clear();
    return false;
  }
  out.resize(size);
  out.shrink_to_fit();
  return true;
}

}  // namespace plat::codec
