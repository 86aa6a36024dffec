/*
 * Makes a uniquely named folder under the system's temporary directory, points the app sandbox at
 * it for the object's lifetime, then deletes the whole tree.
 */
#include "common/BenchSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/files/Sandbox.h"

namespace campus_bench {

BenchSandbox::BenchSandbox() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "campus-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the sandbox");
  root_ = pattern;
  plat::Sandbox::setRoot(root_);
}

BenchSandbox::~BenchSandbox() {
  plat::Sandbox::setRoot("");
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace campus_bench
