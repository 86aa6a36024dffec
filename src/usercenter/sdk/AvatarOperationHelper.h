#pragma once
// Avatar addresses and the avatar upload. An avatar is a file of the content service under
// "/<instance>/avatar/<uid>[/<realm>]/<uid>.jpg"; it is shown through one of two addresses:
// the static one on the avatar CDN (<cdn>/static<path>[?size=N]) and the redirecting one on the
// avatar server (<server>/realUrl?path=<path>[&size=N]). Size 0 leaves the size out. An address
// is nothing when the environment has no base address of its form.
//
// The upload asks the content service for an upload session, then posts the JPEG data as a
// multipart form to the avatar server. It blocks its thread for both requests.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class AvatarOperationHelper {
 public:
  static constexpr const char* kErrorDomain = "AvatarOperationHelperErrorDomain";
  // The upload was given no data.
  static constexpr long long kErrorEmptyAvatarData = 1;
  // The session answer lacked its "path" or "session".
  static constexpr long long kErrorBadSessionAnswer = 2;
  // The avatar service may not be handed the upload session (not https; see plat::CredentialPolicy).
  static constexpr long long kErrorInsecureService = 3;

  // Blank (missing, empty or only white space) realms give the form without realm.
  static std::string getAvatarPathWithUid(std::uint64_t uid, const std::optional<std::string>& realm);
  static std::optional<std::string> getAvatarURLWithUid(std::uint64_t uid, std::uint64_t size,
                                                        const std::optional<std::string>& realm);
  static std::optional<std::string> getAvatarRealURLWithUid(std::uint64_t uid, std::uint64_t size,
                                                            const std::optional<std::string>& realm);
  static std::optional<std::string> getAvatarURLWithUid(std::uint64_t uid,
                                                        const std::optional<std::string>& realm,
                                                        std::uint64_t size, bool isRealURL);

  // False with the error on failure; empty data fails at once and sends nothing.
  static bool uploadUserAvtarWithUid(std::uint64_t uid, const plat::Data& avatarData,
                                     const std::optional<std::string>& realm, plat::Error* error = nullptr);
};
