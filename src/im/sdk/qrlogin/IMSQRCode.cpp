#include "im/sdk/qrlogin/IMSQRCode.h"

#include <memory>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/qrlogin/IMSQRCodeUri.h"
#include "platform/notify/Reachability.h"

IMSQRCode::IMSQRCode() {
  IMSQRCodeUri::setup();
}

std::optional<plat::Error> IMSQRCode::offline() {
  if (plat::Reachability::shared()->isReachable()) return std::nullopt;
  return HTTPOperationHelper::errorWithCode(kNoneNetCode);
}

std::optional<plat::Error> IMSQRCode::refusal(const std::string& channelId) {
  if (auto error = offline()) return error;
  plat::Error refused;
  if (!IMSQRCodeNetwork::channelAddress(channelId, &refused)) return refused;
  return std::nullopt;
}

void IMSQRCode::startSQRCodeScanNetASync(const std::string& channelId, ScanSuccess success,
                                         Failure failure) const {
  if (const auto error = refusal(channelId)) {
    if (failure) failure(*error);
    return;
  }
  IMSQRCodeNetwork().patchUserinfo(
      channelId, [channelId, success = std::move(success), failure](const std::optional<plat::Error>& error) {
        if (error) {
          if (failure) failure(*error);
          return;
        }
        appinfo(
            channelId,
            [success](const IMSQRCodeAppinfo& info) {
              if (success) success(info.icon, info.app_name);
            },
            failure);
      });
}

void IMSQRCode::confirmSQRCodeScanNetASync(const std::string& channelId, Completion completion) const {
  // Refused ids and services are refused before a credential is made for them.
  if (const auto error = refusal(channelId)) {
    if (completion) completion(*error);
    return;
  }
  auto shared = std::make_shared<Completion>(std::move(completion));
  postTokenCloneSuccessBlock(
      [channelId, shared](const IMSQRCodeTokenClone&) {
        IMSQRCodeNetwork().patchConfirm(channelId, [shared](const std::optional<plat::Error>& error) {
          if (*shared) (*shared)(error);
        });
      },
      [shared](const plat::Error& error) {
        if (*shared) (*shared)(error);
      });
}

void IMSQRCode::postTokenCloneSuccessBlock(std::function<void(const IMSQRCodeTokenClone&)> success,
                                           Failure failure) const {
  if (const auto error = offline()) {
    if (failure) failure(*error);
    return;
  }
  IMSQRCodeNetwork().postTokenCloneSuccessBlock(std::move(success), std::move(failure));
}

void IMSQRCode::getAppinfo(const std::string& channelId, std::function<void(const IMSQRCodeAppinfo&)> success,
                           Failure failure) const {
  appinfo(channelId, std::move(success), std::move(failure));
}

void IMSQRCode::appinfo(const std::string& channelId, std::function<void(const IMSQRCodeAppinfo&)> success,
                        Failure failure) {
  if (const auto error = offline()) {
    if (failure) failure(*error);
    return;
  }
  IMSQRCodeNetwork().getAppinfo(channelId, std::move(success), std::move(failure));
}

void IMSQRCode::getGroupQRCodeASync(std::uint64_t groupId, const std::optional<std::string>& size,
                                    IMSQRCodeNetwork::ImageBlock block) const {
  IMSQRCodeNetwork().getGroupQRCodeASync(groupId, size, std::move(block));
}
