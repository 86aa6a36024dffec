#pragma once
// The people-album service. Every call is synchronous (never call it on the main thread) and
// answers the mapped record, or nothing with the error filled: the transport's or server's error
// as the REST layer reports it, or kErrorDomain / kErrorInvalidAnswer for an answer of the wrong
// shape. Lists come as a JSON array (or an object carrying it under "items"); at most kMaxRows
// rows are read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/album/sdk/PEAModels.h"

class PEAPeopleAlbumService {
 public:
  static constexpr const char* kErrorDomain = "PEAPeopleAlbumErrorDomain";
  static constexpr long kErrorInvalidAnswer = 1;
  static constexpr std::size_t kMaxRows = 1000;

  virtual ~PEAPeopleAlbumService() = default;

  virtual std::optional<PEASession> getSession(plat::Error* error = nullptr);
  virtual std::optional<std::vector<PEAAlbum>> getAlbums(std::uint64_t uid, plat::Error* error = nullptr);
  // A timestamp of 0 sends no "timestamp" query pair.
  virtual std::optional<std::vector<PEAPhoto>> getAlbumPhotos(const std::string& dentryId,
                                                              std::uint64_t timestamp, long limit,
                                                              plat::Error* error = nullptr);
  // POSTs the empty object {} for the photo entry.
  virtual std::optional<PEAMissionSelfie> missionSelfie(const std::string& dentryId,
                                                        plat::Error* error = nullptr);
};
