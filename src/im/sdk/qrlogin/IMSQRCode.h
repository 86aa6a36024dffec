#pragma once
// Signing another client in by QR code with the phone's signed-in user. The other client waits
// on a channel of the QR transfer service and shows a code carrying the channel id. The scan
// step tells the channel who scanned it and reads which application waits, so that the user can
// see its name and icon; only when the user confirms is a clone of the user's token made and
// handed to the channel, which signs the other client in. Declining sends nothing more.
//
// Each operation first checks the network: without one its callback gets "IMSQRCODE_NONENET"
// at once, on the calling thread, and nothing is sent. A channel id that is not
// [A-Za-z0-9_-]{1,128}, or a QR transfer service that is not https, is refused the same way
// before anything is sent. Answers arrive on the main queue; every callback runs once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "im/sdk/qrlogin/IMSQRCodeNetwork.h"
#include "platform/base/Object.h"

class IMSQRCode : public plat::Object {
 public:
  static constexpr const char* kNoneNetCode = "IMSQRCODE_NONENET";

  using Failure = IMSQRCodeNetwork::Failure;
  using Completion = IMSQRCodeNetwork::Completion;
  // The waiting application's icon address and name.
  using ScanSuccess = std::function<void(const std::string& icon, const std::string& appName)>;

  // Sets up the service addresses of the current environment.
  IMSQRCode();
  std::string className() const override { return "IMSQRCode"; }

  // The scan step: reports the scan to the channel, then reads the waiting application.
  void startSQRCodeScanNetASync(const std::string& channelId, ScanSuccess success, Failure failure) const;
  // The confirm step: clones the signed-in user's token, then hands the clone to the channel.
  // Nothing on success. Without a signed-in user's token it fails with
  // "IMSQRCODE_REQUEST_ERROR" and nothing is sent.
  void confirmSQRCodeScanNetASync(const std::string& channelId, Completion completion) const;

  void postTokenCloneSuccessBlock(std::function<void(const IMSQRCodeTokenClone&)> success,
                                  Failure failure) const;
  void getAppinfo(const std::string& channelId, std::function<void(const IMSQRCodeAppinfo&)> success,
                  Failure failure) const;
  // The group service's QR image of a group; checks no network.
  void getGroupQRCodeASync(std::uint64_t groupId, const std::optional<std::string>& size,
                           IMSQRCodeNetwork::ImageBlock block) const;

 private:
  // The no-network error, when the network is down.
  static std::optional<plat::Error> offline();
  // Why a request for `channelId` may not go out: no network, or an id or service refused.
  static std::optional<plat::Error> refusal(const std::string& channelId);
  static void appinfo(const std::string& channelId, std::function<void(const IMSQRCodeAppinfo&)> success,
                      Failure failure);
};
