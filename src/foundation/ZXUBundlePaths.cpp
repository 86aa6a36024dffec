#include "foundation/ZXUBundlePaths.h"

#include <filesystem>

#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

namespace {

fs::path appFolder() {
  const auto executable = plat::Bundle::main().executableName();
  return fs::path(zxu_documentsDirectory()).parent_path() / (executable + ".app");
}

}  // namespace

std::string zxu_directory(unsigned kind) {
  switch (kind) {
    case ZXULibraryDirectory:
      return plat::Sandbox::library();
    case ZXUDocumentDirectory:
      return plat::Sandbox::documents();
    case ZXUCachesDirectory:
      return plat::Sandbox::caches();
    case ZXUApplicationSupportDirectory:
      return (fs::path(plat::Sandbox::library()) / "Application Support").string();
    default:
      return {};
  }
}

std::string zxu_documentsDirectory() {
  return zxu_directory(ZXUDocumentDirectory);
}
std::string zxu_cachesDirectory() {
  return zxu_directory(ZXUCachesDirectory);
}
std::string zxu_tmpDirectory() {
  return plat::Sandbox::temporary();
}
std::string zxu_homeDirectory() {
  return plat::Sandbox::root();
}

std::string zxu_binaryPath() {
  return (appFolder() / plat::Bundle::main().executableName()).string();
}

std::string zxu_codeResourcesPath() {
  return (appFolder() / "_CodeSignature" / "CodeResources").string();
}
