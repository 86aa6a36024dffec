#pragma once
// The folder of the content-service exception records: <caches>/"CSLogs", with the rolling and
// background compression of every log-file manager.

#include <string>

#include "foundation/ZXUCompressingLogFileManager.h"

class CSCompressingLogFileManager : public ZXUCompressingLogFileManager {
 public:
  static constexpr const char* kFolderName = "CSLogs";

  CSCompressingLogFileManager() = default;
  std::string defaultLogsDirectory() const override;
};
