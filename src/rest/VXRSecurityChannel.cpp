/*
 * Builds the text to sign from a request and a nonce, makes its HMAC and writes the result as a
 * header value or as JSON. It can also read the access token back out of a signed request. The
 * nonce in the output must be the one in the signed text, so it is settled once, before either is
 * made.
 */
#include "rest/VXRSecurityChannel.h"

#include <cmath>

#include "foundation/ZXULog.h"
#include "foundation/ZXULogMasking.h"
#include "foundation/categories/ZXUStringCreated.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/ZXUMacAuthorization.h"
#include "platform/base/Base64.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "rest/NSURL+VXRHelper.h"
#include "rest/VXRHMACEncryptStrategy.h"

std::string VXRSecurityChannel::makeNonce() {
  // Rounds down to whole milliseconds: 12.3456 seconds give 12345, and the nonce starts with
  // "12345:".
  const double milliseconds = std::floor(plat::Date::now().secondsSince1970 * 1000);
  return std::to_string(static_cast<long long>(milliseconds)) + ":" + zxu_randomCode(8);
}

std::string VXRSecurityChannel::signedContent(const plat::URLRequest& request, const std::string& nonce) {
  std::string host = request.valueForHTTPHeaderField("Host");
  if (plat::text::isBlank(host)) host = vxr_resourceHost(request.url);
  // The line break after the host belongs to the signed text; leaving it out changes the digest.
  return nonce + "\n" + request.httpMethod + "\n" + vxr_resourceURI(request.url) + "\n" + host + "\n";
}

std::optional<std::string> VXRSecurityChannel::generateHMACContentWithRequest(
    const plat::URLRequest& request, const std::string& key, const std::optional<std::string>& nonce,
    const std::string& accessToken, std::uint32_t algorithm, std::uint8_t outputStyle) {
  if (key.empty() || accessToken.empty()) return std::nullopt;
  const VXRHMACEncryptContext context(VXRHMACEncryptStrategy::strategyForAlgorithm(algorithm));
  // A nonce that is present but empty is used as it is; only an absent one is replaced.
  const std::string usedNonce = nonce ? *nonce : makeNonce();
  const std::string content = signedContent(request, usedNonce);
  const auto digest = context.encryptHMACWithContent(content, key);
  if (!digest) {
    // The signed path can carry a token or a secret query value; the log shows it masked.
    ZXU_LOG_ERROR("发现mac签名异常:nonce({}), mac({}), content({})", usedNonce, "(null)",
                  zxu_maskedURL(content));
    return std::nullopt;
  }
  const std::string mac = plat::base64Encode(*digest);
  if (outputStyle == kOutputStyleJSON) {
    return plat::Value::dictionary({{"id", accessToken}, {"nonce", usedNonce}, {"mac", mac}}).toJSON(true);
  }
  // Any output style other than kOutputStyleJSON ends here.
  return "MAC id=\"" + accessToken + "\",nonce=\"" + usedNonce + "\",mac=\"" + mac + "\"";
}

std::optional<std::string> VXRSecurityChannel::signingAccessToken(const plat::URLRequest& request) {
  return zxu_macAuthorizationId(request.valueForHTTPHeaderField("Authorization"));
}

void VXRSecurityChannel::handleNoAuthorization(const plat::URLRequest& request) {
  ZXUHTTPRequestHandlePool::sharedPool().handleNoAuthorization(request);
}
