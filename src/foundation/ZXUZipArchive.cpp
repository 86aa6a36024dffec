/*
 * Walks a folder recursively and streams each regular file into a new zip archive in blocks. The
 * first failure stops the walk and its reason is kept; the archive is then closed and deleted, so
 * the caller finds either a complete file or none. Helpers write their reason through a pointer
 * that must not be null, while the public function accepts a null one.
 */
#include "foundation/ZXUZipArchive.h"

#include <minizip/zip.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct ZipCloser {
  void operator()(void* file) const {
    if (file) ::zipClose(static_cast<zipFile>(file), nullptr);
  }
};

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};

zip_fileinfo infoFor(const fs::path& path) {
  zip_fileinfo info{};
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  std::time_t t = std::time(nullptr);
  // When the file's time cannot be read, the entry carries the current time instead.
  if (!ec) {
    t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
  }
  std::tm local{};
  ::localtime_r(&t, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  // struct tm counts years from 1900 and minizip is given the full year: 124 becomes 2024. Months
  // are zero-based in both.
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  return info;
}

bool addFile(zipFile zip, const fs::path& path, const std::string& name, std::string* failure) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
  if (!in) {
    *failure = "cannot read " + path.string();
    return false;
  }
  const zip_fileinfo info = infoFor(path);
  if (::zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1) != ZIP_OK) {
    *failure = "cannot add " + name;
    return false;
  }
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    // A short read means the end or an error, and ferror tells which. A file of 150000 bytes is
    // read as 65536, 65536 and 18928; one of exactly 65536 ends with a read of 0.
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
    if (n > 0 && ::zipWriteInFileInZip(zip, buffer, static_cast<unsigned>(n)) != ZIP_OK) {
      *failure = "cannot write " + name;
      ok = false;
      break;
    }
    if (n < sizeof buffer) {
      if (std::ferror(in.get())) {
        *failure = "cannot read " + path.string();
        ok = false;
      }
      break;
    }
  }
  // The entry is closed even after a failure, and testing ok last keeps the earlier reason.
  if (::zipCloseFileInZip(zip) != ZIP_OK && ok) {
    *failure = "cannot finish " + name;
    ok = false;
  }
  return ok;
}

}  // namespace

bool zxu_writeZipArchiveOfFolder(const std::string& folder, const std::string& zipPath,
                                 std::string* failure) {
  std::string reason;
  bool ok = true;
  {
    // The scope ends before the clean-up below, so a failed archive is closed before it is
    // removed.
    std::unique_ptr<void, ZipCloser> zip(::zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE));
    if (!zip) {
      reason = "cannot create " + zipPath;
      ok = false;
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; ok && !ec && it != end; it.increment(ec)) {
      // Folders get no entry of their own, so an empty one leaves no trace in the archive.
      if (!it->is_regular_file(ec)) continue;
      const std::string name = fs::relative(it->path(), folder, ec).generic_string();
      if (ec) break;
      ok = addFile(static_cast<zipFile>(zip.get()), it->path(), name, &reason);
    }
    if (ok && ec) {
      reason = "cannot list " + folder + ": " + ec.message();
      ok = false;
    }
    // zipClose writes the central directory, so its result decides whether the archive is usable.
    // release() keeps the deleter from closing it a second time.
    if (ok && ::zipClose(static_cast<zipFile>(zip.release()), nullptr) != ZIP_OK) {
      reason = "cannot finish " + zipPath;
      ok = false;
    }
  }
  if (!ok) {
    std::error_code ignored;
    fs::remove(zipPath, ignored);
    if (failure) *failure = reason;
  }
  return ok;
}
