#pragma once
// The cached people-album session: at most one, with no expiry, replaced only by a new fetch
// (a failed fetch empties it). The cache is swapped and read under one lock, so the main thread
// may build addresses while a worker fetches. Fetches are synchronous: never on the main thread.

#include <memory>
#include <optional>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "social/album/sdk/PEAModels.h"

class PEASessionManager {
 public:
  static std::shared_ptr<PEASessionManager> currentManager();

  // A new session from the service, kept as the cache also when the fetch fails.
  std::optional<PEASession> getSessionNet(plat::Error* error = nullptr);
  // The cache, without any request.
  std::optional<PEASession> getSessionCache() const;
  // The cache when it holds a non-empty session text, else getSessionNet.
  std::optional<PEASession> getSession(plat::Error* error = nullptr);

  // A fresh manager with an empty cache (tests).
  static void resetShared();

 private:
  plat::Guarded<std::optional<PEASession>> session_;
};
