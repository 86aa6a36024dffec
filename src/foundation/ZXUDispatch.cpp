#include "foundation/ZXUDispatch.h"

std::atomic<std::int32_t> bk_task_count{0};

const plat::DispatchQueuePtr& zxu_serial_queue() {
  static const plat::DispatchQueuePtr queue = plat::DispatchQueue::serial(ZXUGlobalSerialQueueLabel);
  return queue;
}

void zxu_dispatch_async(const plat::DispatchQueuePtr& queue, plat::Task task) {
  bk_task_count.fetch_add(1);
  queue->async([task = std::move(task)] {
    // Lowered even when the task throws, so the count never drifts.
    struct Done {
      ~Done() { bk_task_count.fetch_sub(1); }
    } done;
    if (task) task();
  });
}
