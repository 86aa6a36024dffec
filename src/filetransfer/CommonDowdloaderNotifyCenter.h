#pragma once
// The observers of one user's download states, held weakly and told on the notify queue (the main
// queue unless given). An observer that throws is logged and the others are still told.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "filetransfer/CommonFileInfo.h"
#include "platform/dispatch/DispatchQueue.h"

class ICommonDownloaderObserver {
 public:
  virtual ~ICommonDownloaderObserver() = default;
  virtual void onCommonFileDownloadStateChanged(const CommonFileInfo&) {}
};

class CommonDowdloaderNotifyCenter : public std::enable_shared_from_this<CommonDowdloaderNotifyCenter> {
 public:
  CommonDowdloaderNotifyCenter() : notifyQueue_(plat::DispatchQueue::main()) {}
  explicit CommonDowdloaderNotifyCenter(plat::DispatchQueuePtr queue) : notifyQueue_(std::move(queue)) {}

  void addDelegate(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  void removeDelegate(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  // The centre stays alive until the delivery has run; hold it in a shared_ptr.
  void notifyServiceDelegate(std::function<void(ICommonDownloaderObserver&)> perform);
  const plat::DispatchQueuePtr& notifyQueue() const { return notifyQueue_; }

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<ICommonDownloaderObserver>> responders_;
  plat::DispatchQueuePtr notifyQueue_;
};
