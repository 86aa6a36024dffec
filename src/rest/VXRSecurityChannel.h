#pragma once
// The MAC signature of a request: an HMAC, with the user's MAC key, over
//
//   nonce "\n" METHOD "\n" request-URI "\n" host "\n"
//
// where the URI is vxr_resourceURI of the address and the host is the request's "Host" header
// when it is not blank (a request sent to a resolved address names its real host there), else
// vxr_resourceHost. Written as the header value
//
//   MAC id="<access token>",nonce="<nonce>",mac="<Base64 digest>"
//
// or, for output style 1, as pretty-printed JSON {"id", "nonce", "mac"} for pages that need
// the three values. No state: any thread, at the same time.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/URLRequest.h"

class VXRSecurityChannel {
 public:
  static constexpr std::uint8_t kOutputStyleHeader = 0;
  static constexpr std::uint8_t kOutputStyleJSON = 1;

  // Nothing when the key or the access token is empty, or when the digest cannot be made (an
  // algorithm outside 0 to 5): then one error line, which never holds the key. Without a nonce
  // one is made: the wall clock's milliseconds since 1970, ":", 8 random letters or digits.
  static std::optional<std::string> generateHMACContentWithRequest(
      const plat::URLRequest& request, const std::string& key, const std::optional<std::string>& nonce,
      const std::string& accessToken, std::uint32_t algorithm, std::uint8_t outputStyle);
  // The text that is signed for the request and nonce.
  static std::string signedContent(const plat::URLRequest& request, const std::string& nonce);
  // A fresh nonce as described above.
  static std::string makeNonce();
  // The access token a request went out signed with: the id of its MAC "Authorization" header;
  // nothing when it carries no such header.
  static std::optional<std::string> signingAccessToken(const plat::URLRequest& request);
  // Hands a request the server refused for its authorisation to the request-handler pool.
  static void handleNoAuthorization(const plat::URLRequest& request);
};
