#include "im/ui/chatsettings/IMContactFileWrapper.h"

#include <cstdio>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

void onGlobal(std::function<void()> job) {
  plat::DispatchQueue::global()->async(std::move(job));
}
void onMain(std::function<void()> job) {
  plat::DispatchQueue::main()->async(std::move(job));
}

std::string formatSize(double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%s", value, unit);
  return text;
}

}  // namespace

void IMContactFileWrapper::getContactFileListWithSession(const std::string& session, const std::string& path,
                                                         ListCompletion completion) const {
  onGlobal([session, path, completion = std::move(completion)] {
    plat::Error error;
    const auto entries = CSDentry::list(session, "", path, "", kListOrder, kListLimit, &error);
    if (!entries || error) {
      onMain([completion, error] {
        if (completion) completion(std::nullopt, error);
      });
      return;
    }
    std::vector<IMContactFile> files;
    for (const auto& entry : *entries) {
      if (!entry || entry->type == "0") continue;
      files.push_back(createContactFileFromDentry(*entry));
    }
    onMain([completion, files = std::move(files)] {
      if (completion) completion(files, plat::Error());
    });
  });
}

void IMContactFileWrapper::downloadContactFile(const std::string& session, const std::string& dentryId,
                                               const std::string& localPath,
                                               DownloadCompletion completion) const {
  CSDentry::download(session, localPath, dentryId, "", 0,
                     [completion = std::move(completion)](bool success, const plat::Error& error) {
                       if (completion) completion(success, error);
                     });
}

void IMContactFileWrapper::deleteContactFile(const std::string& session, const std::string& dentryId,
                                             DeleteCompletion completion) const {
  onGlobal([session, dentryId, completion = std::move(completion)] {
    plat::Error error;
    CSDentry::deleteWithSession(session, dentryId, &error);
    onMain([completion, error] {
      if (completion) completion(error);
    });
  });
}

void IMContactFileWrapper::uploadContactFile(const std::string& session, const std::string& localUrl,
                                             const std::string& parentPath, const std::string& name,
                                             const std::string& otherName,
                                             UploadCompletion completion) const {
  onGlobal([=] {
    CSDentry entry;
    entry.path = parentPath;
    entry.name = name;
    entry.otherName = otherName;
    entry.scope = 1;
    plat::Error error;
    const auto stored = entry.upload(localUrl, nullptr, session, &error);
    if (!stored || error) {
      if (!error) error = plat::Error::withDescription("IMContactFileModel", -1, "upload answered no entry");
      ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] upload localUri:{} parentId:{} name:{} error:{}", localUrl,
                    parentPath, name, error.localizedDescription());
      onMain([completion, error] {
        if (completion) completion(std::nullopt, error);
      });
      return;
    }
    const IMContactFile file = createContactFileFromDentry(*stored);
    onMain([completion, file] {
      if (completion) completion(file, plat::Error());
    });
  });
}

std::string IMContactFileWrapper::convertByteToString(std::uint64_t bytes) {
  constexpr std::uint64_t kKB = 1024, kMB = kKB * 1024, kGB = kMB * 1024;
  if (bytes >= kGB) return formatSize(static_cast<double>(bytes) / static_cast<double>(kGB), "GB");
  if (bytes >= kMB) return formatSize(static_cast<double>(bytes) / static_cast<double>(kMB), "MB");
  if (bytes >= kKB) return formatSize(static_cast<double>(bytes) / static_cast<double>(kKB), "KB");
  return std::to_string(bytes) + "B";
}

IMContactFile IMContactFileWrapper::createContactFileFromDentry(const CSDentry& dentry) {
  IMContactFile file;
  file.dentryId = dentry.dentryId;
  file.name = dentry.name;
  file.ext = IMContactFile::extensionOf(dentry.name);
  if (dentry.inode) {
    file.md5 = dentry.inode->md5;
    file.size = dentry.inode->size;
  }
  file.ownUserId = dentry.uid;
  const plat::Date date{static_cast<double>(dentry.updateAt / 1000)};
  file.descString =
      convertByteToString(file.size) + "    " + plat::DateFormatter("yyyy-MM-dd").stringFromDate(date);
  return file;
}
