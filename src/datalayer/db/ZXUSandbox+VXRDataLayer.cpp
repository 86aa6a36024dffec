#include "datalayer/db/ZXUSandbox+VXRDataLayer.h"

#include <filesystem>
#include <system_error>

bool vxr_touchPath(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  return std::filesystem::create_directories(path, ec) && !ec;
}
