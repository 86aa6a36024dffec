#pragma once
// Where the helpers below the logging facade send their log lines. The helpers sit under ZXULog
// in the module graph, so the foundation's start-up installs a sink that hands each line to it;
// until then lines of the default mask (errors, warnings, information) go to standard error.
//
// Flags are ZXULog's: 1 error, 2 warning, 4 information, 8 debug, 16 verbose.

#include <cstdint>
#include <functional>
#include <string>

struct ZXUHelperLogSink {
  // Whether a line of the flag would be written at all; asked before anything is formatted.
  std::function<bool(std::uint64_t flag)> isEnabled;
  std::function<void(std::uint64_t flag, const char* file, const char* function, int line,
                     std::string message)>
      write;
};

class ZXUHelperLog {
 public:
  static constexpr std::uint64_t kFlagError = 1;
  static constexpr std::uint64_t kFlagWarning = 2;
  static constexpr std::uint64_t kFlagInfo = 4;
  static constexpr std::uint64_t kFlagDebug = 8;
  static constexpr std::uint64_t kFlagVerbose = 16;

  // Installs the sink; an empty sink (or one missing either function) restores the default.
  static void setSink(ZXUHelperLogSink sink);
  static bool isEnabled(std::uint64_t flag);
  static void write(std::uint64_t flag, const char* file, const char* function, int line,
                    std::string message);
};

// Builds the message only when its flag is enabled.
#define ZXU_HELPER_LOG(flag, message_expression)                                                    \
  do {                                                                                              \
    if (::ZXUHelperLog::isEnabled(flag))                                                            \
      ::ZXUHelperLog::write((flag), __FILE__, __PRETTY_FUNCTION__, __LINE__, (message_expression)); \
  } while (0)
