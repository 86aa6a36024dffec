/*
 * Builds the performance log folder's path under the caches directory, without creating the folder
 * here.
 */
#include "foundation/ZXUPerformanceCompressingLogFileManager.h"

#include <filesystem>

#include "platform/files/Sandbox.h"

std::string ZXUPerformanceCompressingLogFileManager::defaultLogsDirectory() const {
  return (std::filesystem::path(plat::Sandbox::caches()) / kFolderName).string();
}
