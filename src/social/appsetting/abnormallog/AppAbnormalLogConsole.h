#pragma once
// The diagnostic lines of the log upload go to the process's console (the system log), apart
// from the leveled log that the upload itself packs: `abnormallog_console("上传log成功 {}", id)`.

#include <fmt/format.h>

#include "container/KQPLog.h"

template <class... Args>
void abnormallog_console(fmt::format_string<Args...> format, Args&&... args) {
  kqplog::console(fmt::format(format, std::forward<Args>(args)...));
}
