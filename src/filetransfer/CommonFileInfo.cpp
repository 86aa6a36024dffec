/*
 * Builds the database key of a record and a one-line text for it.
 */
#include "filetransfer/CommonFileInfo.h"

#include <sstream>

std::string CommonFileInfo::getDbDentryIdForDentryId(const std::string& dentryId, std::int64_t size) {
  if (size == 0) return dentryId;
  // Entry "a1" with 2048 bytes becomes "a1_2048".
  return dentryId + "_" + std::to_string(size);
}

std::string CommonFileInfo::description() const {
  std::ostringstream out;
  out << "dentryId:" << dentryId << " localPath:" << localPath << " downloadState:" << downloadState
      << " downloadProgress:" << downloadProgress;
  return out.str();
}
