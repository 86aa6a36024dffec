#include "foundation/ZXUFileMonitor.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/FileWatch.h"

ZXUFileMonitor::ZXUFileMonitor(std::string path) : path_(std::move(path)) {
  // The watch reports on the main queue; destroying it first (see below) keeps `this` valid for
  // every report that starts.
  watch_ = std::make_unique<plat::FileWatch>(
      path_,
      [this](plat::FileWatch::Event event) {
        alertDelegateOfEvent(static_cast<ZXUFileMonitorChangeType>(event));
      },
      plat::DispatchQueue::main());
}

ZXUFileMonitor::~ZXUFileMonitor() {
  watch_.reset();
}

bool ZXUFileMonitor::isMonitoring() const {
  return watch_ && watch_->isActive();
}

void ZXUFileMonitor::alertDelegateOfEvent(ZXUFileMonitorChangeType change) {
  if (changeBlock_) changeBlock_(*this, change);
  if (const auto delegate = delegate_.lock()) delegate->fileMonitor(*this, change);
}
