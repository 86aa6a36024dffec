#include "im/ui/chatsettings/IMContactFileModel.h"

#include <filesystem>

#include "contentservice/CSErrorCode.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/NSError+VXRHelper.h"

namespace {

std::unique_ptr<IMContactFileModel>& sharedSlot() {
  static std::unique_ptr<IMContactFileModel> model;
  return model;
}

std::optional<IMSEntityGroupSession> sdkSession(const std::string& conversationId, bool refresh,
                                                plat::Error* error) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    plat::setError(error, plat::Error::withDescription("IMContactFileModel", -1, "no IM user"));
    return std::nullopt;
  }
  return groups->getEntityGroupSession(conversationId, refresh, error);
}

// Whether the failed run may be repeated with a new session.
bool shouldRepeat(bool isRefreshSession, const plat::Error& error) {
  return error && !isRefreshSession && IMContactFileModel::isSessionExpiredError(error);
}

}  // namespace

IMContactFileModel& IMContactFileModel::sharedInstance() {
  // Made and reset on the main thread only.
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<IMContactFileModel>();
  plat::ResetRegistry::addOnce<&IMContactFileModel::resetSharedInstance>();
  return *slot;
}

void IMContactFileModel::resetSharedInstance() {
  sharedSlot().reset();
}

IMContactFileModel::IMContactFileModel() : sessionProvider_(sdkSession) {}

std::string IMContactFileModel::contactFileFolder() {
  const auto sdk = IMSComponentSDK::shared();
  const std::string folder = sdk ? sdk->sandboxFolders().file : std::string();
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void IMContactFileModel::getEntityGroupSession(const std::string& conversationId, bool isNeedRefresh,
                                               SessionCompletion completion) {
  if (!completion) return;
  auto provider = sessionProvider_;
  plat::DispatchQueue::global()->async([provider, conversationId, isNeedRefresh, completion] {
    plat::Error error;
    auto session = provider ? provider(conversationId, isNeedRefresh, &error) : std::nullopt;
    if (!session && !error)
      error = plat::Error::withDescription("IMContactFileModel", -1, "no content-service session");
    plat::DispatchQueue::main()->async([completion, session, error] { completion(session, error); });
  });
}

bool IMContactFileModel::isSessionExpiredError(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  return info && info->code == CSErrorCodeSessionExpired;
}

std::vector<IMContactFile> IMContactFileModel::handleContactFileList(std::vector<IMContactFile> files) const {
  const std::string folder = contactFileFolder();
  for (auto& file : files)
    file.localPath = imcf_localPathFor(folder, file.md5, file.ext).value_or("");
  return files;
}

void IMContactFileModel::getContactFileListWithConversationId(const std::string& conversationId,
                                                              bool isRefreshSession,
                                                              ListCompletion completion) {
  getEntityGroupSession(conversationId, isRefreshSession,
                        [this, conversationId, isRefreshSession, completion](
                            std::optional<IMSEntityGroupSession> session, const plat::Error& sessionError) {
                          if (!session) {
                            if (completion) completion(std::nullopt, sessionError);
                            return;
                          }
                          wrapper_.getContactFileListWithSession(
                              session->session, session->filePath,
                              [this, conversationId, isRefreshSession, completion](
                                  std::optional<std::vector<IMContactFile>> files, const plat::Error& error) {
                                if (error || !files) {
                                  if (shouldRepeat(isRefreshSession, error))
                                    return getContactFileListWithConversationId(conversationId, true,
                                                                                completion);
                                  if (completion) completion(std::nullopt, error);
                                  return;
                                }
                                if (completion)
                                  completion(handleContactFileList(std::move(*files)), plat::Error());
                              });
                        });
}

void IMContactFileModel::downloadContactFile(const std::string& conversationId, const std::string& dentryId,
                                             const std::string& localPath, bool isRefreshSession,
                                             DownloadCompletion completion) {
  std::error_code ec;
  if (!localPath.empty() && std::filesystem::exists(localPath, ec)) {
    if (completion) completion(true, plat::Error());
    return;
  }
  getEntityGroupSession(
      conversationId, isRefreshSession,
      [=, this](std::optional<IMSEntityGroupSession> session, const plat::Error& sessionError) {
        if (!session) {
          if (completion) completion(false, sessionError);
          return;
        }
        wrapper_.downloadContactFile(
            session->session, dentryId, localPath, [=, this](bool success, const plat::Error& error) {
              if (error) {
                if (shouldRepeat(isRefreshSession, error))
                  return downloadContactFile(conversationId, dentryId, localPath, true, completion);
                if (completion) completion(false, error);
                return;
              }
              std::error_code exists;
              const bool present = std::filesystem::exists(localPath, exists);
              if (completion) completion(present && success, plat::Error());
            });
      });
}

void IMContactFileModel::deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                                           bool isRefreshSession, DeleteCompletion completion) {
  getEntityGroupSession(
      conversationId, isRefreshSession,
      [=, this](std::optional<IMSEntityGroupSession> session, const plat::Error& sessionError) {
        if (!session) {
          if (completion) completion(sessionError);
          return;
        }
        wrapper_.deleteContactFile(session->session, dentryId, [=, this](const plat::Error& error) {
          if (shouldRepeat(isRefreshSession, error))
            return deleteContactFile(conversationId, dentryId, true, completion);
          if (completion) completion(error);
        });
      });
}

void IMContactFileModel::uploadContactFile(const std::string& conversationId, const std::string& localUrl,
                                           const std::string& parentPath, const std::string& name,
                                           const std::string& otherName, bool isRefreshSession,
                                           UploadCompletion completion) {
  // Always a new session; the flag only says whether a repeat may still come.
  getEntityGroupSession(
      conversationId, true,
      [=, this](std::optional<IMSEntityGroupSession> session, const plat::Error& sessionError) {
        if (!session) {
          if (completion) completion(std::nullopt, sessionError);
          return;
        }
        const std::string parent = parentPath.empty() ? session->filePath : parentPath;
        wrapper_.uploadContactFile(session->session, localUrl, parent, name, otherName,
                                   [=, this](std::optional<IMContactFile> file, const plat::Error& error) {
                                     if (error && shouldRepeat(isRefreshSession, error))
                                       return uploadContactFile(conversationId, localUrl, parentPath, name,
                                                                otherName, true, completion);
                                     if (completion) completion(error ? std::nullopt : file, error);
                                   });
      });
}
