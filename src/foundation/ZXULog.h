#pragma once
// The one logging facade of the system. Every module logs through the ZXU_LOG_* macros:
//
//   ZXU_LOG_ERROR("request failed, code = {}", code);
//   ZXU_LOG_DEBUG("page {} loaded in {} ms", name, ms);
//
// A call site first tests its flag against the current level mask (two relaxed atomic loads);
// when the flag is masked off nothing is formatted or queued. Otherwise the text is formatted
// (fmt syntax, checked at compile time) and handed with the file, the function and the line to
// the installed loggers, which format and write it on the logging queue.
//
// The mask comes from "log_level" in <documents>/"com.jw.zxufoundation.log"/"config.json",
// read at start and again whenever the file is written:
//   1 off, 2 errors, 3 + warnings, 4 + information, 5 + debug, 6 + verbose, 7 everything;
//   0, an absent key, an unreadable value and every other number give the default mask 7.

#include <atomic>
#include <cstdint>
#include <string>

#include <fmt/core.h>

namespace plat {
struct Error;
}

// The kind of one message; the mask is tested bit by bit.
enum ZXULogFlag : std::uint64_t {
  ZXULogFlagError = 1,
  ZXULogFlagWarning = 2,
  ZXULogFlagInfo = 4,
  ZXULogFlagDebug = 8,
  ZXULogFlagVerbose = 16,
};

// A logger whose level is this receives every flag, also those above 16.
inline constexpr std::uint64_t ZXULogLevelAll = ~std::uint64_t{0};

// Message contexts: ordinary messages use 0; 1 is the performance log, which only the
// performance files write.
inline constexpr int ZXULogContextDefault = 0;
inline constexpr int ZXULogContextPerformance = 1;

// Which outputs start-up installs. The app keeps all three; tests usually want files only.
struct ZXULogOutputs {
  bool systemLog = true;
  bool terminal = true;
  bool files = true;
};

class ZXULog {
 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXULogErrorDomain";
  static constexpr long long kErrorArchiveFailed = 1;
  static constexpr long long kErrorArchiveInsideLogs = 2;

  static constexpr const char* kLevelFolderName = "com.jw.zxufoundation.log";
  static constexpr const char* kLevelFileName = "config.json";
  static constexpr const char* kLevelKey = "log_level";
  static constexpr std::uint64_t kDefaultMask = 7;

  using Outputs = ZXULogOutputs;

  // The current mask: the level file's mask when it gave a non-zero value, else 7.
  static std::uint64_t maybeDynamicLogLevel() noexcept {
    return logDefineValue_.load(std::memory_order_relaxed) != 0 ? zxuLogLevel_.load(std::memory_order_relaxed)
                                                                : kDefaultMask;
  }
  static bool isEnabled(std::uint64_t flag) noexcept { return (maybeDynamicLogLevel() & flag) != 0; }

  // The raw "log_level" last read (0 when none) and the mask derived from it.
  static long long logDefineValue() noexcept { return logDefineValue_.load(std::memory_order_relaxed); }
  static std::uint64_t zxuLogLevel() noexcept { return zxuLogLevel_.load(std::memory_order_relaxed); }
  // The mask a "log_level" value gives.
  static std::uint64_t maskForLevel(long long level) noexcept;

  // Start-up: watches the level file, reads it, then installs the outputs. Runs once; a second
  // call does nothing until stop().
  static void start(const Outputs& outputs = {});
  // Tears everything down (loggers, watch, cached path, level) after writing what is queued. The
  // process never calls it; tests do, to start the next test from nothing.
  static void stop();

  // The steps of start-up, callable on their own.
  static void initializeZXUDynamicLogLevel();
  static void initializeZXUDynamicLogOutStream(const Outputs& outputs = {});
  static void logLevelMonitor();
  static void parseLogLevel();
  // The level file; its folder and an empty file are created when missing (first call only).
  static std::string logPath();

  // The log folder: <caches>/"Logs".
  static std::string logsDirectory();
  // Packs every file of the log folder into <folder>/<new UUID>.zip and, once the archive is
  // complete, removes the log folder; the next line starts a fresh file. Answers the zip path.
  // When the archive cannot be written the logs are kept, the partial archive is removed, and
  // the answer is "" with the error set.
  static std::string compressLogFileWithResultPath(const std::string& folder, plat::Error* error = nullptr);

  // Waits (bounded) until every message handed over so far has been written and every rolled
  // file compressed. Answers whether it got there. The process entry calls it before it returns:
  // lines still queued when the process ends are lost.
  static bool flush();

  // Formats and hands one message to the loggers whatever the mask; call sites use the macros.
  // `file` and `function` are kept as they are until the line is written: static strings only.
  template <class... Args>
  static void log(std::uint64_t flag, int context, const char* file, const char* function, int line,
                  fmt::format_string<Args...> format, Args&&... args) {
    write(flag, context, file, function, line, fmt::vformat(format, fmt::make_format_args(args...)));
  }
  static void write(std::uint64_t flag, int context, const char* file, const char* function, int line,
                    std::string message);

  // Older forms kept for their callers.
  static void init() {}
  static void initZXULog() {}
  static std::uint64_t getZxuLogDef() noexcept { return maybeDynamicLogLevel(); }

 private:
  static void setLevel(long long value) noexcept;

  inline static std::atomic<long long> logDefineValue_{0};
  inline static std::atomic<std::uint64_t> zxuLogLevel_{kDefaultMask};
};

#define ZXU_LOG(flag, ...)                                                                                 \
  do {                                                                                                     \
    if (::ZXULog::isEnabled(flag))                                                                         \
      ::ZXULog::log((flag), ::ZXULogContextDefault, __FILE__, __PRETTY_FUNCTION__, __LINE__, __VA_ARGS__); \
  } while (0)

#define ZXU_LOG_ERROR(...) ZXU_LOG(::ZXULogFlagError, __VA_ARGS__)
#define ZXU_LOG_WARN(...) ZXU_LOG(::ZXULogFlagWarning, __VA_ARGS__)
#define ZXU_LOG_INFO(...) ZXU_LOG(::ZXULogFlagInfo, __VA_ARGS__)
#define ZXU_LOG_DEBUG(...) ZXU_LOG(::ZXULogFlagDebug, __VA_ARGS__)
#define ZXU_LOG_VERBOSE(...) ZXU_LOG(::ZXULogFlagVerbose, __VA_ARGS__)
