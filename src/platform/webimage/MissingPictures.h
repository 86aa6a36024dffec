#pragma once
// Addresses whose server said no picture is there (404: a person who never set an avatar, a file
// taken away). That is an answer, not a failure: every image loader notes it, answers the address
// at once with "no picture" from then on, and the view keeps its placeholder as the rightful face
// instead of asking again. News that a picture came (an upload, a changed avatar) forgets it.
// Shared by every loader of the process; at most kKept addresses are remembered, the oldest
// forgotten first.
#include <cstddef>
#include <string>

#include "platform/base/Error.h"

namespace plat {

class MissingPictures {
 public:
  static constexpr int kStatus = 404;
  static constexpr std::size_t kKept = 1024;
  // The key of a load's error that marks it "no picture" (the error is the server's refusal).
  static constexpr const char* kMarkKey = "MissingPicture";

  static void note(const std::string& url);
  static bool has(const std::string& url);
  static void forget(const std::string& url);
  static Error noPicture(const std::string& url);
  static bool isNoPicture(const Error& error);
  // Tests: forgets every address.
  static void reset();
};

}  // namespace plat
