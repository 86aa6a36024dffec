/*
 * Answers an OAuth-style sign-in over HTTP: a request passes through a route set up in the
 * constructor to a handler of Impl, which checks it and replies through send with one JSON
 * envelope. Tokens and the clock both come from DevSessions, so stamps, expiry and the reported
 * server time agree. The wrong-password counts and the verification codes are the state shared
 * between requests, and one mutex guards both. Key, public key and client credentials are set
 * before the server listens and only read afterwards, so they need no lock.
 */
#include "devbackend/elearning/DevElearningAccountService.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <array>
#include <map>
#include <mutex>
#include <stdexcept>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "platform/base/Base64.h"
#include "platform/image/Image.h"

namespace {

using json = nlohmann::json;
using In = httplib::Request;
using Out = httplib::Response;

// A 1024-bit key has 128-byte blocks, of which PKCS #1 v1.5 padding takes at least 11. That leaves
// 117 bytes for the client's text: with a colon, a 13-digit stamp and the zero byte, a password of
// up to 102 bytes fits.
constexpr int kKeyBits = 1024;
// Applied in both directions, so a client clock running ahead is tolerated as much as one behind:
// 300000 ms each way.
constexpr auto kStampTolerance = std::chrono::minutes(5);
constexpr int kCodeDigits = 4;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Without `data` the answer still carries "Data", as null, so the three keys are present in
// successes and refusals alike.
json envelope(long long code, const std::string& message, json data = nullptr) {
  return {{"Code", code}, {"Message", message}, {"Data", std::move(data)}};
}

// Both the server time answer and the check of the password's stamp use this, which keeps them in
// the same unit.
long long milliseconds(std::chrono::system_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// The seven segments of each digit (a b c d e f g).
constexpr std::array<std::uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A picture of the code's digits, drawn as seven-segment figures a person reads.
std::string codePicture(const std::string& code) {
  // Each digit takes 28 pixels after a first gap of 8, so a four-digit code gives a picture 8 + 4
  // * 28 = 120 wide and 36 high.
  constexpr int kDigitWidth = 20, kHeight = 36, kGap = 8, kStroke = 4;
  const int width = kGap + static_cast<int>(code.size()) * (kDigitWidth + kGap);
  // Four bytes a pixel, all 0xFF for a white ground. fill changes the first three only, so the
  // fourth stays at 0xFF.
  plat::Data pixels(static_cast<std::size_t>(width) * kHeight * 4, 0xFF);
  // Does not clip: the rectangle must lie inside the picture, or the write leaves the buffer.
  const auto fill = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        pixels[at] = 0x20, pixels[at + 1] = 0x30, pixels[at + 2] = 0x60;
      }
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    // The code must hold decimal digits only, since the character is used as an index. For '7' the
    // mask is 0x07: the top bar and both right-hand strokes.
    const std::uint8_t on = kSegments[static_cast<std::size_t>(code[i] - '0')];
    // With these sizes top is 4, middle 16, bottom 28 and half 14: the upper strokes cover rows 4
    // to 17 and the lower ones 18 to 31, so they meet without a gap and end level with the bottom
    // bar.
    const int x = kGap + static_cast<int>(i) * (kDigitWidth + kGap), top = 4,
              middle = kHeight / 2 - kStroke / 2, bottom = kHeight - 4 - kStroke, half = kHeight / 2 - 4;
    if (on & 0x01) fill(x, top, kDigitWidth, kStroke);
    if (on & 0x02) fill(x + kDigitWidth - kStroke, top, kStroke, half);
    if (on & 0x04) fill(x + kDigitWidth - kStroke, kHeight / 2, kStroke, half);
    if (on & 0x08) fill(x, bottom, kDigitWidth, kStroke);
    if (on & 0x10) fill(x, kHeight / 2, kStroke, half);
    if (on & 0x20) fill(x, top, kStroke, half);
    if (on & 0x40) fill(x, middle, kDigitWidth, kStroke);
  }
  return plat::base64Encode(plat::Image::fromPixels(width, kHeight, std::move(pixels)).encodePNG());
}

}  // namespace

struct DevElearningAccountService::Impl {
  // Held by reference, as are the users found in it: the seed must outlive the service.
  const DevSeed& seed;
  DevSessions tokens;
  DevHttpServer http;
  Key key;
  std::string publicKey;
  std::string clientId, clientSecret;
  // Guards failures and codes. newCode expects its caller to hold it already and must not lock it
  // again.
  mutable std::mutex mutex;
  // Grows only for names the seed knows, because an unknown name is refused before it is counted.
  // A successful sign-in removes the entry.
  std::map<std::string, int> failures;       // login name -> wrong passwords in a row
  std::map<std::string, std::string> codes;  // verification session -> code

  Impl(const DevSeed& s, DevClock clock) : seed(s), tokens(std::move(clock)) {
    key.reset(EVP_RSA_gen(kKeyBits));
    if (!key) throw std::runtime_error("the e-learning account service cannot make its RSA key");
    // Left null so that i2d_PUBKEY allocates the buffer itself, which then has to be released with
    // OPENSSL_free once copied.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key.get(), &der);
    if (length <= 0) throw std::runtime_error("the e-learning account service cannot write its public key");
    publicKey = plat::base64Encode(plat::Data(der, der + length));
    OPENSSL_free(der);
    // Parsing without exceptions turns malformed text into a value that is not an object. The
    // client id then stays empty, and the token and verifycode routes refuse every request.
    const auto elearning =
        seed.elearning.empty() ? json::object() : json::parse(seed.elearning, nullptr, false);
    const auto client =
        elearning.is_object() ? elearning.value("account_client", json::object()) : json::object();
    clientId = client.value("id", std::string());
    clientSecret = client.value("secret", std::string());
  }

  // Refusals also go out with HTTP status 200; the outcome is in the envelope's "Code".
  void send(Out& out, const json& body) const { DevHttp::answer(out, 200, body); }

  // The text the client encrypted, or nothing when it does not decrypt.
  std::optional<std::string> decrypt(const std::string& base64) const {
    const auto cipher = plat::base64Decode(base64);
    if (!cipher || cipher->empty()) return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::size_t length = 0;
    // The first decrypt call has no output buffer and only reports an upper bound for the length.
    // The second writes the text and sets the real length, hence the resize after it.
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_decrypt(context.get(), nullptr, &length, cipher->data(), cipher->size()) <= 0)
      return std::nullopt;
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                         cipher->data(), cipher->size()) <= 0)
      return std::nullopt;
    plain.resize(length);
    return plain;
  }
  // The password of "<password>:<ms>\0" when its stamp is near the service's clock.
  std::optional<std::string> password(const std::string& base64) const {
    auto plain = decrypt(base64);
    if (!plain) return std::nullopt;
    if (!plain->empty() && plain->back() == '\0') plain->pop_back();
    // The last colon separates the stamp, so a password may contain colons itself:
    // "a:b:1700000000000" gives "a:b".
    const auto colon = plain->rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto stamp = dev_request::wholeNumber(plain->substr(colon + 1));
    // The same clock that servertime reports, so a client can stamp by that answer even when its
    // own clock is off.
    const auto now = milliseconds(tokens.now());
    const auto tolerance = std::chrono::duration_cast<std::chrono::milliseconds>(kStampTolerance).count();
    if (!stamp || static_cast<long long>(*stamp) < now - tolerance ||
        static_cast<long long>(*stamp) > now + tolerance)
      return std::nullopt;
    return plain->substr(0, colon);
  }

  // A new verification session with its picture (mutex held).
  json newCode() {
    const std::string session = DevSessions::randomText(12);
    std::string code;
    // Each character's value modulo ten becomes a digit, for example 'a' (97) gives '7'. Reading
    // it as unsigned keeps the remainder from going negative, which codePicture relies on.
    for (const unsigned char byte : DevSessions::randomText(kCodeDigits))
      code += static_cast<char>('0' + byte % 10);
    code.resize(kCodeDigits);
    codes[session] = code;
    return {{"HasCode", true}, {"SessionId", session}, {"Image", codePicture(code)}};
  }

  // The creation second is worked back from the expiry, so it is right only while tokens are
  // issued with exactly kTokenLifetime.
  json tokenData(const DevToken& token) const {
    return {
        {"client_id", 1},
        {"access_token", token.accessToken},
        {"refresh_token", token.refreshToken},
        {"expire_in", std::chrono::duration_cast<std::chrono::seconds>(DevSessions::kTokenLifetime).count()},
        {"create_timestamp", std::chrono::duration_cast<std::chrono::seconds>(
                                 (token.expiresAt - DevSessions::kTokenLifetime).time_since_epoch())
                                 .count()},
        {"user_id", token.uid}};
  }

  void token(const In& in, Out& out) {
    // A missing parameter reads as empty text, so without the first test a request naming no
    // client would match a seed that has none.
    if (clientId.empty() || in.get_param_value("client_id") != clientId ||
        in.get_param_value("client_secret") != clientSecret)
      return send(out, envelope(kClientInvalid, "Client id invalid."));
    const std::string grant = in.get_param_value("grant_type");
    if (grant == "refresh_token") {
      const auto renewed = tokens.refresh(in.get_param_value("refresh_token"));
      if (!renewed) return send(out, envelope(kInvalidToken, "the refresh token is not known"));
      return send(out, envelope(0, "", tokenData(*renewed)));
    }
    if (grant != "password")
      return send(out, envelope(kClientInvalid, "the development backend signs in by password only"));
    const std::string name = in.get_param_value("username");
    const DevUser* user = seed.userByLogin(name);
    // Held to the end of the sign-in, so checking a code, using it up and counting a failure are
    // one step: two requests at once cannot both use the same code.
    const std::lock_guard lock(mutex);
    if (!user) return send(out, envelope(kWrongAccount, "no such account"));
    // The third wrong password already brings a picture in its answer, and the fourth attempt must
    // solve it. The code is judged before the password, and a wrong code does not raise the count.
    if (failures[name] >= kFailuresBeforeCode) {
      const auto session = codes.find(in.get_param_value("session_id"));
      const bool right = session != codes.end() && !in.get_param_value("verifycode").empty() &&
                         session->second == in.get_param_value("verifycode");
      // Removed even after a wrong guess, so a picture allows one try. `right` is worked out first
      // because erasing invalidates the iterator.
      if (session != codes.end()) codes.erase(session);  // each code is good once
      if (!right) return send(out, envelope(kWrongVerifyCode, "the verification code is wrong", newCode()));
    }
    const auto given = password(in.get_param_value("password"));
    // Text that does not decrypt or whose stamp is out of range counts as a wrong password too.
    if (!given || *given != user->password) {
      const int wrong = ++failures[name];
      return send(out, envelope(kWrongPassword, "the password is wrong",
                                wrong >= kFailuresBeforeCode ? newCode() : json(nullptr)));
    }
    failures.erase(name);
    send(out, envelope(0, "", tokenData(tokens.issue(user->uid))));
  }

  void valid(const In& in, Out& out) const {
    const auto token = tokens.byAccessToken(in.get_param_value("accessToken"));
    if (!token) return send(out, envelope(kInvalidToken, "the access token is not known"));
    // An expired token answers no data: the client refreshes it.
    send(out, envelope(0, "", token->expiresAt <= tokens.now() ? json(nullptr) : tokenData(*token)));
  }

  // Unlike valid, an expired token is refused here with an error code rather than answered with
  // null data.
  void me(const In& in, Out& out) const {
    const auto token = tokens.byAccessToken(in.get_param_value("access_token"));
    if (!token || token->expiresAt <= tokens.now())
      return send(out, envelope(kInvalidToken, "the access token is not good"));
    const DevUser* user = nullptr;
    for (const auto& u : seed.users)
      if (u.uid == token->uid) user = &u;
    if (!user) return send(out, envelope(kInvalidToken, "the access token is not good"));
    send(out, envelope(0, "",
                       {{"UserId", user->uid},
                        {"UserName", user->loginName},
                        {"Mobile", user->mobile},
                        {"Email", ""},
                        {"HasPassword", true},
                        {"IsCanModifyPwd", false},
                        {"AvatarUrl", ""}}));
  }
};

DevElearningAccountService::DevElearningAccountService(const DevSeed& seed, DevClock clock,
                                                       std::uint16_t port)
    : impl_(std::make_unique<Impl>(seed, std::move(clock))) {
  // The handlers keep this plain pointer; it stays good because Impl lives on the heap until the
  // destructor has stopped the server.
  auto* impl = impl_.get();
  auto& server = impl_->http.server;
  server.Get("/v1/oauth/servertime", [impl](const In&, Out& out) {
    impl->send(
        out,
        envelope(0, "", {{"Now", "/Date(" + std::to_string(milliseconds(impl->tokens.now())) + "+0000)/"}}));
  });
  server.Post("/v1/oauth/token", [impl](const In& in, Out& out) { impl->token(in, out); });
  server.Get("/v1/oauth/valid", [impl](const In& in, Out& out) { impl->valid(in, out); });
  server.Get("/v1/user/me", [impl](const In& in, Out& out) { impl->me(in, out); });
  server.Get("/v1/oauth/token/verifycode", [impl](const In& in, Out& out) {
    if (impl->clientId.empty() || in.get_param_value("appId") != impl->clientId)
      return impl->send(out, envelope(kClientInvalid, "Client id invalid."));
    const std::lock_guard lock(impl->mutex);
    impl->send(out, envelope(0, "", impl->newCode()));
  });
  // Comes last, so the key, the credentials and all routes are in place before the first request
  // can arrive.
  impl_->http.listen(
      port, "e-learning account service",
      [impl](const In&, Out& out) {
        impl->send(out, envelope(404, "the development backend does not serve this address"));
      },
      kMaxBody);
}

DevElearningAccountService::~DevElearningAccountService() {
  // Has to happen before impl_ is released, since the handlers still point into it.
  impl_->http.stop();
}

std::uint16_t DevElearningAccountService::port() const {
  return impl_->http.port();
}

std::string DevElearningAccountService::baseUrl() const {
  return impl_->http.baseUrl();
}

std::string DevElearningAccountService::publicKey() const {
  return impl_->publicKey;
}

// Reads the code without using it up; a session whose code was already tried gives "" as well.
std::string DevElearningAccountService::verifyCodeOf(const std::string& sessionId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto found = impl_->codes.find(sessionId);
  return found == impl_->codes.end() ? std::string() : found->second;
}
