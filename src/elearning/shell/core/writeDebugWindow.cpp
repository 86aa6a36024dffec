/*
 * Both functions end in one system-log write: the trace form shortens the source path and passes
 * its pieces to writeDebugWindow, which fills the format and puts the time in front.
 */
#include "elearning/shell/core/writeDebugWindow.h"

#include "foundation/orm/ZXUSystemLog.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "platform/base/Value.h"

void writeDebugWindow(int /*level*/, const char* format, const std::vector<std::string>& arguments) {
  if (format == nullptr) return;
  const plat::DateFormatter time("HH:mm:ss.SSS ");
  ZXUSystemLog::write(time.stringFromDate(plat::Date::now()) + plat::formatText(format, arguments));
}

void writeDebugTrace(std::string_view message, std::source_location where) {
  std::string_view file = where.file_name();
  // "src/a/B.cpp" becomes "B.cpp"; a path without a slash stays whole.
  if (const auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  writeDebugWindow(1, "[%@ %d]\t%@ ",
                   {std::string(file), std::to_string(where.line()), std::string(message)});
}

ZuqLog& ZuqLog::sharedInstance() {
  static ZuqLog instance;
  return instance;
}
