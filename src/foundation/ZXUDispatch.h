#pragma once
// The process-wide serial queue "zxu_global_serial_queue", and an async dispatch that counts
// the tasks it has handed out and not yet finished (for diagnosis; nothing reads the count).

#include <atomic>
#include <cstdint>

#include "platform/dispatch/DispatchQueue.h"

inline constexpr const char* ZXUGlobalSerialQueueLabel = "zxu_global_serial_queue";

// Raised before a task of zxu_dispatch_async is queued, lowered after it has run.
extern std::atomic<std::int32_t> bk_task_count;

// The queue lives from its first use (the foundation's start-up) to the end of the process.
const plat::DispatchQueuePtr& zxu_serial_queue();

void zxu_dispatch_async(const plat::DispatchQueuePtr& queue, plat::Task task);
