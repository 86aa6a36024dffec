// Sending a wrapper's request over the data layer's own REST manager, and reading the answer.
#include <mutex>

#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRLogRedaction.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "net/ZXURestRequestOperationManager.h"
#include "rest/VXRRestError.h"

namespace {

// The data layer's manager: six operations at a time, every error through the server error
// conversion. It is not the one of the REST access objects.
ZXURestRequestOperationManager& shareOperationManager() {
  static const auto manager = [] {
    auto made = std::make_shared<ZXURestRequestOperationManager>();
    made->operationQueue().setMaxConcurrentOperationCount(6);
    made->setErrorHandler(vxr_parseOperationError);
    return made;
  }();
  return *manager;
}

bool isValidUTF8(const plat::Data& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = bytes[i];
    std::size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= bytes.size() || (bytes[i + k] & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::int64_t statusOf(const std::shared_ptr<ZXUHTTPRequestOperation>& operation) {
  if (!operation) return -1;
  const auto response = operation->response();
  return response ? response->statusCode : -1;
}

}  // namespace

std::shared_ptr<VXRHttpWrapper> VXRHttpWrapper::self() {
  return std::static_pointer_cast<VXRHttpWrapper>(shared_from_this());
}

bool VXRHttpWrapper::sendRequest() {
  if (url_.empty()) return false;
  plat::Error failure;
  auto built = getHttpRequest(&failure);
  auto& manager = shareOperationManager();
  std::optional<plat::URLRequest> request;
  if (built)
    request = manager.requestSerializer()->requestBySerializingRequest(*built, plat::Value(), &failure);
  if (!request) {
    const std::lock_guard lock(mutex_);
    error_ = failure;
    retrieveData_.clear();
    lastStatusCode_ = -1;
    return false;
  }
  ZXU_LOG_DEBUG("request is {} {}", request->httpMethod, vxr_log::redactedURL(request->url));
  {
    const std::lock_guard lock(mutex_);
    executing_ = true;
  }
  plat::Error error;
  auto operation = manager.HTTPRequestOperationWithRequestSynchronous(std::move(*request), &error);
  const std::lock_guard lock(mutex_);
  syncOperation_ = operation;
  error_ = error;
  lastStatusCode_ = statusOf(operation);
  retrieveData_ = operation ? operation->responseData() : plat::Data();
  executing_ = false;
  if (error) return false;
  if (operation) response_ = operation->response();
  return true;
}

void VXRHttpWrapper::sendRequestWithCompletion(Completion completion) {
  setCompleteBlock(std::move(completion));
  startRequest();
}

void VXRHttpWrapper::setSuccessBlock(Completion success, Completion failure) {
  setCompleteBlock([success = std::move(success), failure = std::move(failure)](const auto& wrapper) {
    if (wrapper->success()) {
      if (success) success(wrapper);
    } else if (failure) {
      failure(wrapper);
    }
  });
}

void VXRHttpWrapper::sendRequestWithSuccess(Completion success, Completion failure) {
  setSuccessBlock(std::move(success), std::move(failure));
  startRequest();
}

void VXRHttpWrapper::startRequest() {
  timeout_ = kAsynchronousTimeout;
  plat::DispatchQueuePtr callbackQueue;
  if (runInCurrentQueue_) callbackQueue = plat::DispatchQueue::current();
  if (!callbackQueue) {
    callbackQueue =
        runInBackground_ && !runInCurrentQueue_ ? plat::DispatchQueue::global() : plat::DispatchQueue::main();
  }
  {
    const std::lock_guard lock(mutex_);
    canceled_ = false;
    asyncData_.clear();
    error_ = plat::Error();
    lastStatusCode_ = -1;
    executing_ = true;
    asyncCallBackQueue_ = callbackQueue;
  }
  const auto me = self();
  plat::Error failure;
  auto& manager = shareOperationManager();
  auto built = url_.empty() ? std::nullopt : getHttpRequest(&failure);
  if (url_.empty()) {
    failure = plat::Error::withDescription(kErrorDomain, kErrorNoTemplate, "the wrapper has no address");
  }
  std::optional<plat::URLRequest> request;
  if (built)
    request = manager.requestSerializer()->requestBySerializingRequest(*built, plat::Value(), &failure);
  if (!request) {
    // Reported the way a failed load is: on the main queue, through the completion step.
    plat::DispatchQueue::main()->async([me, failure, callbackQueue] {
      {
        const std::lock_guard lock(me->mutex_);
        me->error_ = failure;
      }
      me->asyncCallBack(callbackQueue);
    });
    return;
  }

  auto operation = manager.HTTPRequestOperationWithRequest(
      std::move(*request),
      [me, callbackQueue](const ZXUHTTPRequestOperationPtr& op, const plat::Value&) {
        {
          const std::lock_guard lock(me->mutex_);
          me->asyncData_ = op->responseData();
          me->response_ = op->response();
          me->lastStatusCode_ = statusOf(op);
        }
        me->asyncCallBack(callbackQueue);
      },
      [me, callbackQueue](const ZXUHTTPRequestOperationPtr& op, const plat::Error& error) {
        {
          const std::lock_guard lock(me->mutex_);
          me->error_ = error;
          me->lastStatusCode_ = statusOf(op);
        }
        me->asyncCallBack(callbackQueue);
      });
  if (!operation) return;
  const std::weak_ptr<VXRHttpWrapper> weak = me;
  const auto relay = [weak, callbackQueue](Progress VXRHttpWrapper::*which) {
    return [weak, callbackQueue, which](std::int64_t bytes, std::int64_t total, std::int64_t expected) {
      const auto wrapper = weak.lock();
      if (!wrapper) return;
      Progress progress;
      {
        const std::lock_guard lock(wrapper->mutex_);
        progress = (*wrapper).*which;
      }
      if (progress)
        callbackQueue->async(
            [wrapper, progress, bytes, total, expected] { progress(wrapper, bytes, total, expected); });
    };
  };
  operation->setUploadProgressBlock(relay(&VXRHttpWrapper::uploadProgress_));
  operation->setDownloadProgressBlock(relay(&VXRHttpWrapper::downloadProgress_));
  {
    const std::lock_guard lock(mutex_);
    asyncOperation_ = operation;
  }
  operation->start();
}

void VXRHttpWrapper::asyncCallBack(const plat::DispatchQueuePtr& callbackQueue) {
  Completion completion;
  {
    const std::lock_guard lock(mutex_);
    executing_ = false;
    if (canceled_) return;
    retrieveData_ = asyncData_;
    completion = completeBlock_;
  }
  if (completion) callbackQueue->async([me = self(), completion] { completion(me); });
}

void VXRHttpWrapper::cancel() {
  std::shared_ptr<ZXUHTTPRequestOperation> operation;
  {
    const std::lock_guard lock(mutex_);
    if (!asyncOperation_) return;
    operation = asyncOperation_;
    executing_ = false;
    canceled_ = true;
  }
  operation->cancel();
}

void VXRHttpWrapper::reset() {
  if (post_) post_->clear();
  if (postFile_) postFile_->clear();
  const std::lock_guard lock(mutex_);
  response_.reset();
  error_ = plat::Error();
  asyncData_.clear();
  syncOperation_.reset();
  asyncOperation_.reset();
  asyncCallBackQueue_.reset();
  completeBlock_ = nullptr;
  downloadProgress_ = nullptr;
  uploadProgress_ = nullptr;
  retrieveData_.clear();
}

bool VXRHttpWrapper::isExecuting() const {
  const std::lock_guard lock(mutex_);
  return executing_;
}

VXRHttpWrapper::Completion VXRHttpWrapper::completeBlock() const {
  const std::lock_guard lock(mutex_);
  return completeBlock_;
}

void VXRHttpWrapper::setCompleteBlock(Completion completion) {
  const std::lock_guard lock(mutex_);
  completeBlock_ = std::move(completion);
}

void VXRHttpWrapper::setDownloadProgress(Progress progress) {
  const std::lock_guard lock(mutex_);
  downloadProgress_ = std::move(progress);
}

void VXRHttpWrapper::setUploadProgress(Progress progress) {
  const std::lock_guard lock(mutex_);
  uploadProgress_ = std::move(progress);
}

bool VXRHttpWrapper::success() const {
  const std::lock_guard lock(mutex_);
  return error_.empty();
}

plat::Error VXRHttpWrapper::getError() const {
  const std::lock_guard lock(mutex_);
  return error_;
}

std::optional<std::string> VXRHttpWrapper::errorMsg() const {
  const std::lock_guard lock(mutex_);
  if (error_.empty()) return std::nullopt;
  return error_.localizedDescription();
}

std::int64_t VXRHttpWrapper::getStatusCode() const {
  const std::lock_guard lock(mutex_);
  return response_ ? response_->statusCode : -1;
}

std::int64_t VXRHttpWrapper::getLastStatusCode() const {
  const std::lock_guard lock(mutex_);
  return lastStatusCode_;
}

std::optional<plat::HTTPHeaderFields> VXRHttpWrapper::getResponseHeaders() const {
  const std::lock_guard lock(mutex_);
  if (!response_) return std::nullopt;
  return response_->headers;
}

std::optional<std::string> VXRHttpWrapper::getResponseHeader(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (!response_) return std::nullopt;
  const auto it = response_->headers.find(name);
  if (it == response_->headers.end()) return std::nullopt;
  return it->second;
}

plat::Data VXRHttpWrapper::getRetrievedData() const {
  const std::lock_guard lock(mutex_);
  return retrieveData_;
}

std::optional<std::string> VXRHttpWrapper::getResponseString() const {
  const plat::Data data = getRetrievedData();
  if (data.empty() || !isValidUTF8(data)) return std::nullopt;
  return std::string(data.begin(), data.end());
}

plat::Value VXRHttpWrapper::getRetrievedJson() const {
  const plat::Data data = getRetrievedData();
  if (data.empty()) return {};
  return zxu_jsonValue(data);
}
