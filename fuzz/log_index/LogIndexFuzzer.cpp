// The abnormal-log index "logContexts.json" as a damaged or planted file may hold it: the store
// loads what it can, every archive path it derives stays a file of the data folder, and what it
// writes back loads again to the same queue.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "social/appsetting/abnormallog/AppAbnormalLogContextMgr.h"
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"

namespace {

void promise(bool kept, const char* what) {
  if (kept) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// A temporary data folder for the run, removed when the process ends.
struct TemporaryFolder {
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "campus-log-index-XXXXXX").string();
    promise(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& folder() {
  static const TemporaryFolder temporary;
  return temporary.path;
}

std::shared_ptr<AppAbnormalLogContextMgr> freshStore() {
  AppAbnormalLogContextMgr::resetShared();
  auto store = AppAbnormalLogContextMgr::sharedInstance();
  store->setFolderPathOfLogContextSave(folder());
  store->setLogRunTimeEnv([](const AppAbnormalLog& log) {
    return AppAbnormalLogRTEnv{AppAbnormalLogMgr::archivePath(folder(), log.logFileName)};
  });
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string index = folder() + "/" + AppAbnormalLogContextMgr::kIndexFileName;
  std::ofstream(index, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto store = freshStore();
  const auto loaded = store->arrayLogContext();
  for (const auto& context : loaded) {
    const std::string path = AppAbnormalLogMgr::archivePath(folder(), context.log.logFileName);
    if (!path.empty())
      promise(std::filesystem::path(path).lexically_normal().parent_path() == std::filesystem::path(folder()),
              "an archive path stays in the data folder");
  }
  if (loaded.empty()) return 0;
  store->saveArrayLog();
  promise(freshStore()->arrayLogContext() == loaded, "the written index loads to the same queue");
  return 0;
}
