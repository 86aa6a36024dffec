#pragma once
// The log of content-service exception records, apart from the application log: a file logger
// on <caches>/"CSLogs" that keeps only messages of flag 32 in context 10001, and the zip archive
// of its folder for upload.
//
//   CSLog::initializeCSDynamicLogOutStream();          // once at start; later calls do nothing
//   CSLog::write(recordText);                           // what CSLogExceptionRecord does
//   auto zip = CSLog::compressLogFileWithResultPath(folder);

#include <cstdint>
#include <optional>
#include <string>

class CSLog {
 public:
  static constexpr std::uint64_t kRecordFlag = 32;
  static constexpr int kRecordContext = 10001;

  // Installs the record logger (continuing the newest record file across launches).
  static void initializeCSDynamicLogOutStream();
  // Removes it (tests start from nothing).
  static void uninstall();
  static bool isInstalled();

  // Hands one record to the logging queue: flag 32, context 10001, whatever the level mask.
  static void write(std::string record, const char* function = __builtin_FUNCTION(),
                    int line = __builtin_LINE());

  // <caches>/"CSLogs".
  static std::string logsDirectory();
  // Zips the record folder into <folder>/<UPPER-CASE UUID>.zip and removes the folder, while no
  // record is being written; nothing when the folder is missing, empty or holds only hidden
  // entries, or when the archive cannot be written (the records are then kept).
  static std::optional<std::string> compressLogFileWithResultPath(const std::string& folder);
  // Waits (bounded) until every record handed over so far is in its file.
  static bool flush();

  // A new random UUID in upper-case text.
  static std::string newUUID();
};
