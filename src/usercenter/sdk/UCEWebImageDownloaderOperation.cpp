#include "usercenter/sdk/UCEWebImageDownloaderOperation.h"

#include "platform/net/URL.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"

UCEWebImageDownloaderOperation::UCEWebImageDownloaderOperation(
    plat::URLRequest request, Completion completion, std::shared_ptr<UCE302ResponseDatabase> database)
    : UCEWebImageDownloadOperation(std::move(request), std::move(completion)),
      database_(database ? std::move(database) : UCE302ResponseDatabase::shareDatabase()) {}

void UCEWebImageDownloaderOperation::start() {
  const auto row = database_->modelFromRequest(originalRequest().url);
  if (row) {
    if (UCE302ResponseDatabase::requestIsExpired(row)) {
      database_->removeCachedResponseForRequest(originalRequest().url);
    } else if (plat::URL::parse(row->redirectURL)) {
      plat::URLRequest target = request();
      target.url = row->redirectURL;
      setRequest(std::move(target));
    }
  }
  UCEWebImageDownloadOperation::start();
}

std::optional<plat::URLRequest> UCEWebImageDownloaderOperation::willSendRequest(
    const plat::URLRequest& next, const plat::HTTPURLResponse& redirectResponse) {
  auto answer = UCEWebImageDownloadOperation::willSendRequest(next, redirectResponse);
  if (redirectResponse.statusCode == 302)
    database_->storeCachedResponse(redirectResponse, originalRequest().url);
  return answer;
}
