#pragma once
// The square's advertisement lists: the per-user store while its deadline lies ahead, else the
// personal-page service (an answer with items is stored). Closing marks a list that may be
// closed and stores it, so it stays away until the stored list expires. Main thread; a stored
// list is answered before getAdListWithName returns.

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "social/microblog/square/MicroblogADList.h"

class MicroblogAdService {
 public:
  using Success = std::function<void(const std::optional<MicroblogADList>& list)>;
  using Failure = std::function<void(const plat::Error& error)>;

  static std::optional<MicroblogADList> getAdListCacheWithName(const std::string& name);
  static void getAdListWithName(const std::string& name, Success success, Failure failure);
  // Only a list with close flag 1 that is not closed yet.
  static void closeAdListWithAdList(MicroblogADList& list, const std::string& name);
};
