/*
 * Keeps one entry per file identifier, starts its transfer through the shared content service and
 * passes progress and completion on to the entry's blocks. Public calls and transfer callbacks
 * alike hop onto the serial task queue, so the map needs no lock; the blocks then hop to the main
 * queue. An entry leaves the map when its transfer completes, is paused or is replaced, and a
 * callback from an earlier entry is recognised by comparison and dropped.
 */
#include "filetransfer/CommonDownloaderWrapper.h"

#include "filetransfer/CommonFileContentService.h"
#include "platform/base/Error.h"
#include "platform/base/SharedInstance.h"

std::shared_ptr<CommonDownloaderWrapper> CommonDownloaderWrapper::sharedInstance() {
  return plat::SharedInstance<CommonDownloaderWrapper>::get();
}

void CommonDownloaderWrapper::resetSharedInstance() {
  plat::SharedInstance<CommonDownloaderWrapper>::reset();
}

CommonDownloaderWrapper::CommonDownloaderWrapper()
    : taskQueue_(plat::DispatchQueue::serial(kTaskQueueLabel)) {}

void CommonDownloaderWrapper::downloadWithUrl(const std::string& url, const std::string& localPath,
                                              const std::string& fileIdentifier,
                                              const std::string& tmpFileName, std::int64_t expectedFileBytes,
                                              CommonDownloaderWrapperProgressBlock progress,
                                              CommonDownloaderWrapperCallBackBlock callBackBlock) {
  if (fileIdentifier.empty()) return;
  // The task holds the wrapper strongly, so queued work still runs after a reset of the shared
  // instance. shared_from_this() needs the wrapper to be owned by a shared_ptr, as
  // sharedInstance() provides.
  taskQueue_->async([self = shared_from_this(), url, localPath, fileIdentifier, tmpFileName,
                     expectedFileBytes, progress = std::move(progress),
                     callBackBlock = std::move(callBackBlock)]() mutable {
    auto& map = self->cacheInfoMap_;
    if (const auto found = map.find(fileIdentifier); found != map.end() && found->second->downloadOperation) {
      const EntryPtr existing = found->second;
      if (existing->downloadOperation->isExecuting()) {
        // The running transfer keeps its own address, target path and expected size; the ones
        // passed with this call are not used. The earlier caller's blocks are overwritten, so
        // later progress and the completion go to the new caller alone.
        existing->progress = std::move(progress);
        existing->callBackBlock = std::move(callBackBlock);
        return;
      }
      // `existing` keeps the entry alive past the erase, which invalidates `found`. The cancelled
      // transfer's completion is queued behind this task and then meets the new entry, so the old
      // blocks do not hear of the cancellation.
      map.erase(found);
      existing->downloadOperation->cancel();
    }
    self->createCacheInfoForUrl(url, localPath, fileIdentifier, tmpFileName, expectedFileBytes,
                                std::move(progress), std::move(callBackBlock));
  });
}

CommonDownloaderWrapper::EntryPtr CommonDownloaderWrapper::createCacheInfoForUrl(
    const std::string& url, const std::string& localPath, const std::string& fileIdentifier,
    const std::string& tmpFileName, std::int64_t expectedFileBytes,
    CommonDownloaderWrapperProgressBlock progress, CommonDownloaderWrapperCallBackBlock callBackBlock) {
  auto entry = std::make_shared<CommonDownloaderWrapperCacheInfo>();
  entry->progress = std::move(progress);
  entry->callBackBlock = std::move(callBackBlock);
  // Stored before the transfer exists: a transfer refused at once still finds its entry, since
  // its completion is handled behind this task on the same queue.
  cacheInfoMap_[fileIdentifier] = entry;
  const std::weak_ptr<CommonDownloaderWrapper> weakSelf = weak_from_this();
  // Held weakly because the entry owns the operation and the operation may hold these callbacks; a
  // strong capture could form a cycle. The weak pointer also cannot mistake a new entry at a
  // reused address for the old one.
  const std::weak_ptr<void> weakEntry = entry;
  const auto service = ICommonFileContentService::shared();
  if (!service) {
    // Takes the same queued path as a real completion, so the caller's block is still called later
    // on the main queue, with status 0 as no operation exists.
    handleCallbackWithFileIdentifier(
        fileIdentifier, weakEntry, false,
        plat::Error::withDescription("CommonDownloaderWrapperDomain", 0, "No content service."));
    return entry;
  }
  entry->downloadOperation = service->download(
      url, localPath, tmpFileName, expectedFileBytes,
      [weakSelf, fileIdentifier, weakEntry](std::int64_t bytes, std::int64_t fileRead,
                                            std::int64_t fileExpected) {
        if (const auto self = weakSelf.lock())
          self->handleProgressWithFileIdentifier(fileIdentifier, weakEntry, bytes, fileRead, fileExpected);
      },
      [weakSelf, fileIdentifier, weakEntry](bool succeeded, const plat::Error& error) {
        if (const auto self = weakSelf.lock())
          self->handleCallbackWithFileIdentifier(fileIdentifier, weakEntry, succeeded, error);
      });
  // The operation is stored in the entry before it starts, so completion handling can read its
  // status. A null operation is skipped; the service may already have reported the failure through
  // the completion.
  if (entry->downloadOperation) entry->downloadOperation->start();
  return entry;
}

void CommonDownloaderWrapper::handleProgressWithFileIdentifier(const std::string& fileIdentifier,
                                                               const std::weak_ptr<void>& entry,
                                                               std::int64_t bytesRead,
                                                               std::int64_t totalBytesRead,
                                                               std::int64_t totalBytesExpectedToRead) {
  taskQueue_->async([self = shared_from_this(), fileIdentifier, entry, bytesRead, totalBytesRead,
                     totalBytesExpectedToRead] {
    const auto found = self->cacheInfoMap_.find(fileIdentifier);
    // Example: transfer A is paused and B starts under the same identifier. A late step of A finds
    // B's entry, while `entry` yields A or null, so the step is dropped.
    if (found == self->cacheInfoMap_.end() || found->second != entry.lock()) return;
    // The block is copied out of the entry, not moved, because later steps and a takeover still
    // use the entry.
    if (auto progress = found->second->progress) {
      plat::DispatchQueue::main()->async(
          [progress = std::move(progress), bytesRead, totalBytesRead, totalBytesExpectedToRead] {
            progress(bytesRead, totalBytesRead, totalBytesExpectedToRead);
          });
    }
  });
}

void CommonDownloaderWrapper::handleCallbackWithFileIdentifier(const std::string& fileIdentifier,
                                                               const std::weak_ptr<void>& entry,
                                                               bool bSucceed, const plat::Error& error) {
  taskQueue_->async([self = shared_from_this(), fileIdentifier, entry, bSucceed, error] {
    const auto found = self->cacheInfoMap_.find(fileIdentifier);
    if (found == self->cacheInfoMap_.end() || found->second != entry.lock()) return;
    const EntryPtr current = found->second;
    // Erased before the block is queued, so a block that asks for the same identifier again starts
    // a new transfer instead of finding the finished one. `current` keeps the blocks and the
    // operation readable after the erase.
    self->cacheInfoMap_.erase(found);
    if (auto callBack = current->callBackBlock) {
      const std::int64_t status = current->downloadOperation ? current->downloadOperation->statusCode() : 0;
      plat::DispatchQueue::main()->async(
          [callBack = std::move(callBack), bSucceed, error, status] { callBack(bSucceed, error, status); });
    }
  });
}

void CommonDownloaderWrapper::pauseWithFileIdentifier(const std::string& fileIdentifier) {
  if (fileIdentifier.empty()) return;
  taskQueue_->async([self = shared_from_this(), fileIdentifier] {
    const auto found = self->cacheInfoMap_.find(fileIdentifier);
    if (found == self->cacheInfoMap_.end() || !found->second->downloadOperation) return;
    const EntryPtr entry = found->second;
    // With the entry gone first, the completion caused by cancel() finds nothing under the
    // identifier and calls no block.
    self->cacheInfoMap_.erase(found);
    entry->downloadOperation->cancel();
  });
}
