/*
 * Logs a failed write as a warning and hands the answer back unchanged.
 */
#include "foundation/ZXUWriteAnswer.h"

#include <string_view>

#include "foundation/ZXULog.h"

bool zxu_logIfUnwritten(bool written, const char* what, const char* then, const char* file, int line) {
  if (written) return true;
  std::string_view name(file);
  // "src/a/B.cpp" is logged as "B.cpp"; a name without a slash stays whole.
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  ZXU_LOG_WARN("not written: {}; {} ({}:{})", what, then, name, line);
  return false;
}
