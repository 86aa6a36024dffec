#pragma once
// The server calls behind the IM QR-code features: telling a QR transfer channel who scanned
// it, handing it a clone of the signed-in user's token, reading the application that waits on
// it, and fetching a group's QR image. Holds no state; a new one may serve each call.
//
// The channel id comes from a scanned code: only ids of [A-Za-z0-9_-]{1,128} are sent, as one
// path segment. Channel calls go only to an https QR transfer service, since the confirm call
// carries live credentials. A refused call fails at once, on the calling thread, and sends
// nothing. Answers arrive on the main queue.
//
// The last clone is kept in the keychain stand-in (items "kUID", "kAccess_token",
// "kExpires_at", "kMac_key", "kRefresh_token" of service kKeychainService) until the next clone
// replaces it; nothing of it is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "im/sdk/qrlogin/IMSQRCodeAppinfo.h"
#include "im/sdk/qrlogin/IMSQRCodeTokenClone.h"
#include "platform/base/Error.h"
#include "platform/image/Image.h"

class ZXUHttpRequestOperationManager;

class IMSQRCodeNetwork {
 public:
  // Codes of the errors made here (HTTPOperationHelper::errorWithCode).
  static constexpr const char* kRequestErrorCode = "IMSQRCODE_REQUEST_ERROR";
  static constexpr const char* kInvalidChannelCode = "IMSQRCODE_INVALID_CHANNEL";
  static constexpr const char* kInsecureServiceCode = "IMSQRCODE_INSECURE_SERVICE";

  static constexpr const char* kKeychainService = "IMSQRCodeTokenClone";
  static constexpr const char* kUIDKey = "kUID";
  static constexpr const char* kAccessTokenKey = "kAccess_token";
  static constexpr const char* kExpiresAtKey = "kExpires_at";
  static constexpr const char* kMacKeyKey = "kMac_key";
  static constexpr const char* kRefreshTokenKey = "kRefresh_token";

  static constexpr double kTimeoutInterval = 15;
  static constexpr const char* kDefaultQRCodeSize = "960";
  static constexpr std::size_t kMaxChannelIdLength = 128;

  // Nothing on success, else the error.
  using Completion = std::function<void(const std::optional<plat::Error>& error)>;
  using Failure = std::function<void(const plat::Error& error)>;
  // The decoded picture (nothing when the data is no picture) and whether data came.
  using ImageBlock = std::function<void(const std::optional<plat::Image>& image, bool success)>;

  static bool isValidChannelId(std::string_view channelId);
  // "<QR base>/api/channels/<channel id>", or nothing with the error (kInvalidChannelCode,
  // kInsecureServiceCode) when the id or the service address is refused.
  static std::optional<std::string> channelAddress(std::string_view channelId, plat::Error* error = nullptr);

  // The HTTP client of the direct calls, made on first use (its queue runs them).
  static std::shared_ptr<ZXUHttpRequestOperationManager> httpClient();
  static void resetHttpClient();

  // The kept clone, nothing when none is stored.
  static std::optional<IMSQRCodeTokenClone> storedTokenClone();

  // PATCH of the channel with the signed-in user's {"nick_name", "user_id" as decimal text}.
  void patchUserinfo(const std::string& channelId, Completion completion) const;
  // PATCH of the channel with the kept clone ("user_id" as a number). Without a kept clone it
  // fails at once with kRequestErrorCode.
  void patchConfirm(const std::string& channelId, Completion completion) const;
  // GET "<group base>/groups/<id>/qrcode?size=<size>", size "960" when none or empty.
  void getGroupQRCodeASync(std::uint64_t groupId, const std::optional<std::string>& size,
                           ImageBlock block) const;
  // The application on the channel; a list answer gives its first entry. REST failures are
  // handed on unchanged.
  void getAppinfo(const std::string& channelId, std::function<void(const IMSQRCodeAppinfo&)> success,
                  Failure failure) const;
  // Asks the user centre for a clone of the signed-in user's token and keeps it. Without a
  // signed-in user's token it fails at once with kRequestErrorCode.
  void postTokenCloneSuccessBlock(std::function<void(const IMSQRCodeTokenClone&)> success,
                                  Failure failure) const;
};
