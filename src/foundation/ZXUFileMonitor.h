#pragma once
// Watches one file and reports its changes on the main queue, to a change block and to a weak
// delegate. The watch follows the path: when the file is deleted, moved away or replaced, that
// is reported and the watch waits for a file to appear at the same path again; a file that does
// is reported as written, so a reader picks it up without a restart.

#include <functional>
#include <memory>
#include <string>

namespace plat {
class FileWatch;
}

enum ZXUFileMonitorChangeType {
  ZXUFileMonitorChangeWritten = 0,
  ZXUFileMonitorChangeAttributes = 1,
  ZXUFileMonitorChangeExtended = 2,
  ZXUFileMonitorChangeMoved = 3,
  ZXUFileMonitorChangeDeleted = 4,
  ZXUFileMonitorChangeLinkCount = 5,
  ZXUFileMonitorChangeRevoked = 6,
};

class ZXUFileMonitor;

class ZXUFileMonitorDelegate {
 public:
  virtual ~ZXUFileMonitorDelegate() = default;
  virtual void fileMonitor(ZXUFileMonitor& monitor, ZXUFileMonitorChangeType change) = 0;
};

class ZXUFileMonitor {
 public:
  using ChangeBlock = std::function<void(ZXUFileMonitor& monitor, ZXUFileMonitorChangeType change)>;

  // Starts watching at once.
  explicit ZXUFileMonitor(std::string path);
  // Stops the watch; no report starts afterwards.
  ~ZXUFileMonitor();
  ZXUFileMonitor(const ZXUFileMonitor&) = delete;
  ZXUFileMonitor& operator=(const ZXUFileMonitor&) = delete;

  const std::string& fileURL() const { return path_; }
  // Whether the watch is running (false when the file's folder could not be watched).
  bool isMonitoring() const;

  std::weak_ptr<ZXUFileMonitorDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<ZXUFileMonitorDelegate> delegate) { delegate_ = std::move(delegate); }
  const ChangeBlock& changeBlock() const { return changeBlock_; }
  void setChangeBlock(ChangeBlock block) { changeBlock_ = std::move(block); }

 private:
  void alertDelegateOfEvent(ZXUFileMonitorChangeType change);

  std::string path_;
  std::weak_ptr<ZXUFileMonitorDelegate> delegate_;
  ChangeBlock changeBlock_;
  std::unique_ptr<plat::FileWatch> watch_;
};
