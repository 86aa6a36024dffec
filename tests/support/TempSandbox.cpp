#include "support/TempSandbox.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/files/Sandbox.h"

namespace {

std::string makeTemporaryFolder() {
  auto pattern = (std::filesystem::temp_directory_path() / "campus-sandbox-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary sandbox under " + pattern);
  return name.data();
}

}  // namespace

TempSandbox::TempSandbox() : root_(makeTemporaryFolder()), previousRoot_(plat::Sandbox::root()) {
  plat::Sandbox::setRoot(root_);
  resetSingletons();
}

TempSandbox::~TempSandbox() {
  resetSingletons();
  plat::Sandbox::setRoot(previousRoot_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempSandbox::path(const std::string& relative) const {
  return (std::filesystem::path(root_) / relative).string();
}

void TempSandbox::resetSingletons() {
  // Every shared instance and setting adds its reset when first made (the user defaults, keychain
  // and bundle among them, which read the root).
  plat::ResetRegistry::runAll();
}
