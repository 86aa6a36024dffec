#pragma once
// Reading a picture from an address on the calling thread (a worker: it blocks until the answer
// or the request's time-out): "file:" addresses from disk, others over HTTP. Nothing when the
// address cannot be read or its bytes are no picture. The picture is bounded like every decoded
// image before memory is taken for it.

#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace elearning_ui {
plat::Image readImageAtURL(const std::string& url, double scale = 1);
}  // namespace elearning_ui
