/*
 * Adapts the compressing log file manager to performance logs through its own default directory
 * and file limit.
 */
#pragma once
// The performance files' folder, <caches>/"ZXUPerformanceLogs", keeping at most 10 files.

#include "foundation/ZXUCompressingLogFileManager.h"

class ZXUPerformanceCompressingLogFileManager : public ZXUCompressingLogFileManager {
 public:
  static constexpr const char* kFolderName = "ZXUPerformanceLogs";
  static constexpr std::size_t kMaximumNumberOfLogFiles = 10;

  // Runs after the base constructor, so this limit replaces the one set there.
  ZXUPerformanceCompressingLogFileManager() { setMaximumNumberOfLogFiles(kMaximumNumberOfLogFiles); }
  std::string defaultLogsDirectory() const override;
};
