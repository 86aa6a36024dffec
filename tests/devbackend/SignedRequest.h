#pragma once
// Requests to a development backend service signed as the client signs them: the MAC header of a
// session's token over the method and address, the nonce on the backend sessions' clock (the
// tests' platform clock is a manual one).

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "devbackend/DevSessions.h"
#include "platform/net/URLRequest.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCDelegateObject.h"

enum class Signing { Signed, WrongKey, Unsigned };

// The Authorization header for `method` to 127.0.0.1:`port` `target` as `token`'s session, or with
// a MAC key that is not the session's.
inline std::string devAuthorization(const DevSessions& sessions, const DevToken& token, std::uint16_t port,
                                    const std::string& method, const std::string& target,
                                    Signing signing = Signing::Signed) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count();
  return VXRSecurityChannel::generateHMACContentWithRequest(
             plat::URLRequest("http://127.0.0.1:" + std::to_string(port) + target, method),
             signing == Signing::WrongKey ? "not-the-key" : token.macKey, std::to_string(ms) + ":devtests",
             token.accessToken, UCDelegateObject::kAlgorithm, VXRSecurityChannel::kOutputStyleHeader)
      .value_or("");
}

// `method target` to the service on 127.0.0.1:`port` with `body` of `type`, signed as `signing` says.
inline httplib::Result signedRequestTo(const DevSessions& sessions, const DevToken& token, std::uint16_t port,
                                       const std::string& method, const std::string& target,
                                       const std::string& body = {}, Signing signing = Signing::Signed,
                                       const char* type = "application/json") {
  httplib::Headers headers;
  if (signing != Signing::Unsigned)
    headers.emplace("Authorization", devAuthorization(sessions, token, port, method, target, signing));
  httplib::Client client("127.0.0.1", port);
  if (method == "GET") return client.Get(target.c_str(), headers);
  if (method == "DELETE") return client.Delete(target.c_str(), headers, body, type);
  if (method == "PATCH") return client.Patch(target.c_str(), headers, body, type);
  if (method == "PUT") return client.Put(target.c_str(), headers, body, type);
  return client.Post(target.c_str(), headers, body, type);
}

inline Signing signingOf(bool wrongMac, bool sign) {
  return !sign ? Signing::Unsigned : wrongMac ? Signing::WrongKey : Signing::Signed;
}
