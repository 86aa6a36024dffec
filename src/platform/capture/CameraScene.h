#pragma once
// What the stand-in back camera sees: its own plain picture (CaptureFeed's back colour), or a
// picture held up to it, as a person holds a printed code up to a phone (the screen page does
// this). The machine-readable codes in a held picture are read once, when it is held, and
// reported by the metadata outputs of the sessions that run; preview layers of running sessions
// show the picture. Any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/capture/CaptureSession.h"
#include "platform/image/Image.h"

namespace plat {

class CameraScene {
 public:
  // Posted on the main queue after the scene changed.
  static constexpr const char* kDidChangeNotification = "CameraSceneDidChangeNotification";

  static void hold(Image picture);
  // The camera sees its plain picture again.
  static void clear();
  static std::optional<Image> heldPicture();
  // What the back camera sees when nothing is held: a picture of its own (the screen page's
  // camera, the one its photos are taken of), or none (its plain colour). Kept across resets.
  static void setOwnPicture(std::optional<Image> picture);
  // What the back camera sees now: the held picture, else its own one; none: its plain colour.
  static std::optional<Image> sight();
  // The codes found in the held picture (none without one).
  static std::vector<MetadataObject> codes();
  // Moves on with every hold and clear; 0 before the first.
  static std::uint64_t version();
  static void reset();

  // The codes zbar reads in a picture, in the platform's type names.
  static std::vector<MetadataObject> readCodes(const Image& picture);
};

}  // namespace plat
