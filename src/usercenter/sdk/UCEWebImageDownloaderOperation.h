#pragma once
// The image download that uses the redirect cache: a valid remembered redirect sends the
// download straight to its target, an expired one is dropped, and a 302 met on the way is
// remembered for the address the operation was first given.

#include "usercenter/sdk/UCEWebImageDownloader.h"

class UCE302ResponseDatabase;

class UCEWebImageDownloaderOperation : public UCEWebImageDownloadOperation {
 public:
  UCEWebImageDownloaderOperation(plat::URLRequest request, Completion completion,
                                 std::shared_ptr<UCE302ResponseDatabase> database = nullptr);

  void start() override;
  std::optional<plat::URLRequest> willSendRequest(const plat::URLRequest& next,
                                                  const plat::HTTPURLResponse& redirectResponse) override;

 private:
  std::shared_ptr<UCE302ResponseDatabase> database_;
};
