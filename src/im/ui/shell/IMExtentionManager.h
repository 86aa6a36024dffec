#pragma once
// Owner of the serial queue on which the IM UI builds and sends its outgoing messages, so that
// they leave in the order they were submitted.

#include "platform/dispatch/DispatchQueue.h"

class IMExtentionManager {
 public:
  static constexpr const char* kQueueLabel = "im_global_serial_queue";
  static IMExtentionManager& currentManager();
  const plat::DispatchQueuePtr& im_serial_queue() const { return queue_; }

 private:
  IMExtentionManager();
  plat::DispatchQueuePtr queue_;
};
