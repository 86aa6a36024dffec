#include "foundation/ZXUCompressingLogFileManager.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <tuple>

#include <fmt/core.h>

#include "foundation/ZXUCustomLogFormatter.h"
#include "platform/base/NoDestructor.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogExtension = ".log";
constexpr const char* kCompressedExtension = ".gz";
constexpr const char* kPartialExtension = ".part";
// "yyyy-MM-dd HH-mm"
constexpr std::size_t kStampLength = 16;

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string utcStamp(std::chrono::system_clock::time_point created) {
  const std::time_t t = std::chrono::system_clock::to_time_t(created);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  return fmt::format("{:04}-{:02}-{:02} {:02}-{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min);
}

struct Entry {
  std::chrono::system_clock::time_point created;
  int sequence = 0;
  std::string path;
};

}  // namespace

ZXUCompressingLogFileManager::ZXUCompressingLogFileManager(std::string logsDirectory)
    : configuredDirectory_(std::move(logsDirectory)) {}

std::string ZXUCompressingLogFileManager::defaultLogsDirectory() const {
  return (fs::path(plat::Sandbox::caches()) / kLogsFolderName).string();
}

std::string ZXUCompressingLogFileManager::logsDirectory() const {
  std::string folder = configuredDirectory_.empty() ? defaultLogsDirectory() : configuredDirectory_;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

std::size_t ZXUCompressingLogFileManager::maximumNumberOfLogFiles() const {
  std::lock_guard lock(mutex_);
  return maximumNumberOfLogFiles_;
}

void ZXUCompressingLogFileManager::setMaximumNumberOfLogFiles(std::size_t count) {
  std::lock_guard lock(mutex_);
  maximumNumberOfLogFiles_ = count;
}

std::uint64_t ZXUCompressingLogFileManager::logFilesDiskQuota() const {
  std::lock_guard lock(mutex_);
  return logFilesDiskQuota_;
}

void ZXUCompressingLogFileManager::setLogFilesDiskQuota(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  logFilesDiskQuota_ = bytes;
}

std::string ZXUCompressingLogFileManager::prefix() const {
  auto identifier = plat::Bundle::main().bundleIdentifier();
  return identifier.empty() ? ZXUCustomLogFormatter::processName() : identifier;
}

std::string ZXUCompressingLogFileManager::newLogFileName(
    std::chrono::system_clock::time_point created) const {
  return fmt::format("{} {}{}", prefix(), utcStamp(created), kLogExtension);
}

std::string ZXUCompressingLogFileManager::createNewLogFile(std::chrono::system_clock::time_point created) {
  const fs::path folder = logsDirectory();
  const std::string base = fmt::format("{} {}", prefix(), utcStamp(created));
  // Numbers only grow within a minute, so a new file never sorts before an older one whose
  // lower number became free when that older one was deleted.
  int next = 0;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    int sequence = 0;
    if (name.starts_with(base) && parseLogFileName(name, nullptr, &sequence)) {
      next = std::max(next, sequence + 1);
    }
  }
  for (int attempt = next; attempt < next + 10'000; ++attempt) {
    const std::string name =
        attempt == 0 ? base + kLogExtension : fmt::format("{} {}{}", base, attempt, kLogExtension);
    const std::string path = (folder / name).string();
    // A compressed file of the same name would be overwritten when this one is compressed.
    if (fs::exists(path, ec) || fs::exists(path + kCompressedExtension, ec)) continue;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    ::close(fd);
    return path;
  }
  return {};
}

bool ZXUCompressingLogFileManager::parseLogFileName(const std::string& name,
                                                    std::chrono::system_clock::time_point* created,
                                                    int* sequence, bool* compressed) {
  std::string stem = name;
  const bool gz = endsWith(stem, std::string(kLogExtension) + kCompressedExtension);
  if (gz) stem.resize(stem.size() - std::char_traits<char>::length(kCompressedExtension));
  if (!endsWith(stem, kLogExtension)) return false;
  stem.resize(stem.size() - std::char_traits<char>::length(kLogExtension));

  // "<prefix> <stamp>", optionally followed by " <n>".
  const auto stampAtEnd = [](const std::string& text, std::chrono::system_clock::time_point* time) {
    if (text.size() < kStampLength + 2 || text[text.size() - kStampLength - 1] != ' ') return false;
    const std::string stamp = text.substr(text.size() - kStampLength);
    std::tm utc{};
    int consumed = 0;
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2d %2d-%2d%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &consumed) != 5 ||
        consumed != static_cast<int>(kStampLength)) {
      return false;
    }
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    *time = std::chrono::system_clock::from_time_t(::timegm(&utc));
    return true;
  };
  std::chrono::system_clock::time_point time;
  int seq = 0;
  if (!stampAtEnd(stem, &time)) {
    const auto blank = stem.rfind(' ');
    if (blank == std::string::npos) return false;
    const std::string number = stem.substr(blank + 1);
    if (!allDigits(number) || number.size() > 6) return false;
    stem.resize(blank);
    if (!stampAtEnd(stem, &time)) return false;
    seq = std::stoi(number);
  }
  if (created) *created = time;
  if (sequence) *sequence = seq;
  if (compressed) *compressed = gz;
  return true;
}

std::vector<std::string> ZXUCompressingLogFileManager::sortedLogFilePaths() const {
  std::vector<Entry> entries;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(logsDirectory(), ec)) {
    if (!item.is_regular_file(ec)) continue;
    Entry entry;
    if (!parseLogFileName(item.path().filename().string(), &entry.created, &entry.sequence)) continue;
    entry.path = item.path().string();
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.created, a.sequence, a.path) > std::tie(b.created, b.sequence, b.path);
  });
  std::vector<std::string> paths;
  paths.reserve(entries.size());
  for (auto& entry : entries)
    paths.push_back(std::move(entry.path));
  return paths;
}

std::vector<std::string> ZXUCompressingLogFileManager::sortedLogFileNames() const {
  auto paths = sortedLogFilePaths();
  for (auto& path : paths)
    path = fs::path(path).filename().string();
  return paths;
}

std::vector<std::string> ZXUCompressingLogFileManager::unarchivedLogFilePaths() const {
  auto paths = sortedLogFilePaths();
  std::erase_if(paths, [](const std::string& path) { return !endsWith(path, kLogExtension); });
  return paths;
}

void ZXUCompressingLogFileManager::setCurrentLogFile(std::string path) {
  std::lock_guard lock(mutex_);
  currentLogFile_ = std::move(path);
}

void ZXUCompressingLogFileManager::didRollAndArchiveLogFile(const std::string& path) {
  compressionQueue()->async([weak = weak_from_this(), path] {
    compressLogFile(path);
    if (const auto self = weak.lock()) self->deleteOldLogFiles();
  });
}

void ZXUCompressingLogFileManager::scheduleDeleteOldLogFiles() {
  compressionQueue()->async([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->deleteOldLogFiles();
  });
}

void ZXUCompressingLogFileManager::deleteOldLogFiles() {
  std::size_t maximum;
  std::uint64_t quota;
  std::string current;
  {
    std::lock_guard lock(mutex_);
    maximum = maximumNumberOfLogFiles_;
    quota = logFilesDiskQuota_;
    current = currentLogFile_;
  }
  std::size_t count = 0;
  std::uint64_t total = 0;
  for (const auto& path : sortedLogFilePaths()) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    ++count;
    total += ec ? 0 : size;
    if (path == current) continue;
    const bool tooMany = maximum != 0 && count > maximum;
    const bool tooLarge = quota != 0 && total > quota;
    if (tooMany || tooLarge) fs::remove(path, ec);
  }
}

const plat::DispatchQueuePtr& ZXUCompressingLogFileManager::compressionQueue() {
  // Kept past the end of main: a log line written late by background work may still roll a file.
  static const plat::NoDestructor<plat::DispatchQueuePtr> queue(
      plat::DispatchQueue::serial("zxu.log.compress"));
  return *queue;
}

bool ZXUCompressingLogFileManager::compressLogFile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  const std::string target = path + kCompressedExtension;
  const std::string partial = target + kPartialExtension;
  gzFile out = ::gzopen(partial.c_str(), "wb");
  bool ok = out != nullptr;
  if (ok) {
    char buffer[64 * 1024];
    for (;;) {
      const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
      if (n > 0 && ::gzwrite(out, buffer, static_cast<unsigned>(n)) != static_cast<int>(n)) {
        ok = false;
        break;
      }
      if (n < sizeof buffer) {
        ok = std::ferror(in) == 0;
        break;
      }
    }
    ok = (::gzclose(out) == Z_OK) && ok;
  }
  std::fclose(in);
  std::error_code ec;
  if (ok) {
    fs::rename(partial, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(partial, ec);
    return false;
  }
  fs::remove(path, ec);
  return true;
}
