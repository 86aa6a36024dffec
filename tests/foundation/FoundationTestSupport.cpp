/*
 * Reads log files and archives back into strings so that tests can compare whole contents. The two
 * FoundationTest methods flush the log first, then join several files into one text by way of
 * readFile() and readGzip().
 */
#include "FoundationTestSupport.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXUPerformanceLog.h"
#include "platform/dispatch/RunLoop.h"
#include "support/RunMainUntil.h"

namespace fs = std::filesystem;

namespace foundation_test {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives "", the same as an empty one.
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  // An ofstream creates the file but not its folders, so the parents must exist first.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readGzip(const std::string& path) {
  gzFile in = ::gzopen(path.c_str(), "rb");
  if (!in) return {};
  std::string content;
  char buffer[4096];
  int n;
  // gzread answers 0 at the end and -1 on an error; both end the loop, and what was decompressed
  // until then is returned.
  while ((n = ::gzread(in, buffer, sizeof buffer)) > 0)
    content.append(buffer, static_cast<std::size_t>(n));
  ::gzclose(in);
  return content;
}

std::vector<std::pair<std::string, std::string>> readZip(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> entries;
  unzFile zip = ::unzOpen64(path.c_str());
  if (!zip) return entries;
  for (int at = ::unzGoToFirstFile(zip); at == UNZ_OK; at = ::unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info{};
    // An entry whose header cannot be read ends the walk; the entries before it are still
    // returned.
    if (::unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string content;
    // An entry that cannot be opened is still listed, with empty content.
    if (::unzOpenCurrentFile(zip) == UNZ_OK) {
      char buffer[4096];
      int n;
      while ((n = ::unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(n));
      ::unzCloseCurrentFile(zip);
    }
    entries.emplace_back(name, std::move(content));
  }
  ::unzClose(zip);
  return entries;
}

}  // namespace foundation_test

std::string FoundationTest::currentLog() const {
  // Lines may still be queued; without the flush the files could lack the latest ones.
  ZXULog::flush();
  std::string all;
  for (const auto& path : ZXUCompressingLogFileManager().unarchivedLogFilePaths()) {
    // Each file goes in front of those already read, which reverses the list: paths {new, old}
    // give the old text followed by the new.
    all = foundation_test::readFile(path) + all;
  }
  return all;
}

std::string FoundationTest::performanceLogs() const {
  ZXULog::flush();
  std::string all;
  const auto& manager = ZXUPerformanceLog::sharePerformanceLog()->fileLogger()->logFileManager();
  for (const auto& path : manager->sortedLogFilePaths()) {
    // Rolled files may already be compressed while the current one is plain, so the ending picks
    // the reader.
    all = (path.ends_with(".gz") ? foundation_test::readGzip(path) : foundation_test::readFile(path)) + all;
  }
  return all;
}
