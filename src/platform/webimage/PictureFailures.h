#pragma once
// The pictures every image loader of the process answered a screen with a failure: a picture
// that was due (its address came with the data) and never came, so the view keeps its
// placeholder or default face where it belongs. "No picture" (MissingPictures), a load without
// an address, a cancelled load and a load that waits for the network to come back are not such
// failures. Each loader reports
// its failed answers here as it hands them on, on the main queue, so that whoever watches what a
// screen shows (the screen tour) hears every one, whichever view or cache asked.
#include <functional>
#include <string>

#include "platform/base/Error.h"

namespace plat {

class PictureFailures {
 public:
  using Witness = std::function<void(const std::string& url, const Error& error)>;

  // Main thread; nullptr stops hearing.
  static void setWitness(Witness witness);
  // A loader's answer for the address: heard when it is a failure of the kind above.
  static void answered(const std::string& url, const Error& error);
  // Whether the error says a picture that was due did not come.
  static bool isFailure(const Error& error);
};

}  // namespace plat
