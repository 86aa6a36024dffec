/*
 * Lists, downloads, deletes and uploads a conversation's files on the content service. An
 * operation gets a session on a global queue through withSession, comes back to the main queue and
 * hands the session to wrapper_. If the service answers that the session has expired, the
 * operation calls itself again with the refresh flag set, and that same flag prevents a third run.
 * Callbacks hold the model weakly, so an answer that arrives after resetSharedInstance has dropped
 * it ends without a call to the completion.
 */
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

// Handed out by reference so that sharedInstance can fill and resetSharedInstance can empty the
// same pointer.
std::shared_ptr<IMContactFileModel>& sharedSlot() {
  static std::shared_ptr<IMContactFileModel> model;
  return model;
}

// The default session provider. It runs on a global queue, and without a signed-in user's groups
// it reports an error of its own instead of asking the SDK.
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
  // An expired session on a run with the flag false gives true; the repeat runs with the flag
  // true, so the same error then goes to the completion.
  return error && !isRefreshSession && IMContactFileModel::isSessionExpiredError(error);
}

}  // namespace

IMContactFileModel& IMContactFileModel::sharedInstance() {
  // Made and reset on the main thread only.
  auto& slot = sharedSlot();
  // The model must be owned by a shared_ptr: otherwise weak_from_this would be empty and every
  // answer would be dropped.
  if (!slot) slot = std::make_shared<IMContactFileModel>();
  plat::ResetRegistry::addOnce<&IMContactFileModel::resetSharedInstance>();
  return *slot;
}

// Work under way isn't cancelled. References obtained from sharedInstance must not be used after
// this.
void IMContactFileModel::resetSharedInstance() {
  sharedSlot().reset();
}

IMContactFileModel::IMContactFileModel() : sessionProvider_(sdkSession) {}

std::string IMContactFileModel::contactFileFolder() {
  const auto sdk = IMSComponentSDK::shared();
  const std::string folder = sdk ? sdk->sandboxFolders().file : std::string();
  if (folder.empty()) return {};
  std::error_code ec;
  // With the error code a failure doesn't throw; the folder's path is returned even if it couldn't
  // be created.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void IMContactFileModel::getEntityGroupSession(const std::string& conversationId, bool isNeedRefresh,
                                               SessionCompletion completion) {
  if (!completion) return;
  // A copy, so the queued block needs nothing from the model, which may be gone when it runs.
  auto provider = sessionProvider_;
  plat::DispatchQueue::global()->async([provider, conversationId, isNeedRefresh, completion] {
    plat::Error error;
    auto session = provider ? provider(conversationId, isNeedRefresh, &error) : std::nullopt;
    // Gives every missing session an error, even when the provider named none.
    if (!session && !error)
      error = plat::Error::withDescription("IMContactFileModel", -1, "no content-service session");
    // Back on the main queue, where the model is also made and reset, so a reset can't fall
    // between a callback's check and its use.
    plat::DispatchQueue::main()->async([completion, session, error] { completion(session, error); });
  });
}

void IMContactFileModel::withSession(
    const std::string& conversationId, bool isNeedRefresh, std::function<void(const plat::Error&)> failed,
    std::function<void(IMContactFileModel&, const IMSEntityGroupSession&)> then) {
  // Answers that arrive after the model went (tests reset it) are dropped.
  const std::weak_ptr<IMContactFileModel> weak = weak_from_this();
  getEntityGroupSession(
      conversationId, isNeedRefresh,
      [weak, failed, then](std::optional<IMSEntityGroupSession> session, const plat::Error& sessionError) {
        // The locked pointer keeps the model alive until then has returned.
        const auto self = weak.lock();
        if (!self) return;
        if (!session) return failed(sessionError);
        then(*self, *session);
      });
}

bool IMContactFileModel::isSessionExpiredError(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  // An error that carries no service information, such as the missing user above, doesn't count as
  // expired.
  return info && info->code == CSErrorCodeSessionExpired;
}

std::vector<IMContactFile> IMContactFileModel::handleContactFileList(std::vector<IMContactFile> files) const {
  const std::string folder = contactFileFolder();
  // Entries with equal md5 and extension get the same path, so one downloaded copy serves them
  // all. An md5 that isn't 32 hexadecimal characters leaves the path empty.
  for (auto& file : files)
    file.localPath = imcf_localPathFor(folder, file.md5, file.ext).value_or("");
  return files;
}

void IMContactFileModel::getContactFileListWithConversationId(const std::string& conversationId,
                                                              bool isRefreshSession,
                                                              ListCompletion completion) {
  // Answers that arrive after the model went (tests reset it) are dropped.
  const std::weak_ptr<IMContactFileModel> weak = weak_from_this();
  withSession(
      conversationId, isRefreshSession,
      [completion](const plat::Error& error) {
        if (completion) completion(std::nullopt, error);
      },
      [=](IMContactFileModel& self, const IMSEntityGroupSession& session) {
        self.wrapper_.getContactFileListWithSession(
            session.session, session.filePath,
            [=](std::optional<std::vector<IMContactFile>> files, const plat::Error& error) {
              const auto model = weak.lock();
              if (!model) return;
              if (error || !files) {
                if (shouldRepeat(isRefreshSession, error))
                  return model->getContactFileListWithConversationId(conversationId, true, completion);
                // A missing list without an error arrives here too, so callers must test the list
                // and not just the error.
                if (completion) completion(std::nullopt, error);
                return;
              }
              if (completion) completion(model->handleContactFileList(std::move(*files)), plat::Error());
            });
      });
}

void IMContactFileModel::downloadContactFile(const std::string& conversationId, const std::string& dentryId,
                                             const std::string& localPath, bool isRefreshSession,
                                             DownloadCompletion completion) {
  std::error_code ec;
  // A file already in place is reported at once, on the caller's thread and without a session. An
  // empty path skips this test.
  if (!localPath.empty() && std::filesystem::exists(localPath, ec)) {
    if (completion) completion(true, plat::Error());
    return;
  }
  const std::weak_ptr<IMContactFileModel> weak = weak_from_this();
  withSession(
      conversationId, isRefreshSession,
      [completion](const plat::Error& error) {
        if (completion) completion(false, error);
      },
      [=](IMContactFileModel& self, const IMSEntityGroupSession& session) {
        self.wrapper_.downloadContactFile(
            session.session, dentryId, localPath, [=](bool success, const plat::Error& error) {
              const auto model = weak.lock();
              if (!model) return;
              if (error) {
                if (shouldRepeat(isRefreshSession, error))
                  return model->downloadContactFile(conversationId, dentryId, localPath, true, completion);
                if (completion) completion(false, error);
                return;
              }
              std::error_code exists;
              const bool present = std::filesystem::exists(localPath, exists);
              // Success needs both the service's word and the file on disk; if either is lacking,
              // the completion gets false with an empty error.
              if (completion) completion(present && success, plat::Error());
            });
      });
}

void IMContactFileModel::deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                                           bool isRefreshSession, DeleteCompletion completion) {
  const std::weak_ptr<IMContactFileModel> weak = weak_from_this();
  withSession(
      conversationId, isRefreshSession,
      [completion](const plat::Error& error) {
        if (completion) completion(error);
      },
      [=](IMContactFileModel& self, const IMSEntityGroupSession& session) {
        self.wrapper_.deleteContactFile(session.session, dentryId, [=](const plat::Error& error) {
          const auto model = weak.lock();
          if (!model) return;
          // shouldRepeat is false for an empty error, so a successful delete goes straight to the
          // completion.
          if (shouldRepeat(isRefreshSession, error))
            return model->deleteContactFile(conversationId, dentryId, true, completion);
          if (completion) completion(error);
        });
      });
}

void IMContactFileModel::uploadContactFile(const std::string& conversationId, const std::string& localUrl,
                                           const std::string& parentPath, const std::string& name,
                                           const std::string& otherName, bool isRefreshSession,
                                           UploadCompletion completion) {
  const std::weak_ptr<IMContactFileModel> weak = weak_from_this();
  // Always a new session; the flag only says whether a repeat may still come.
  withSession(
      conversationId, true,
      [completion](const plat::Error& error) {
        if (completion) completion(std::nullopt, error);
      },
      [=](IMContactFileModel& self, const IMSEntityGroupSession& session) {
        // The repeat passes on the caller's parentPath, not this result, so an empty one is
        // resolved again from the new session's folder.
        const std::string parent = parentPath.empty() ? session.filePath : parentPath;
        self.wrapper_.uploadContactFile(session.session, localUrl, parent, name, otherName,
                                        [=](std::optional<IMContactFile> file, const plat::Error& error) {
                                          const auto model = weak.lock();
                                          if (!model) return;
                                          if (error && shouldRepeat(isRefreshSession, error))
                                            return model->uploadContactFile(conversationId, localUrl,
                                                                            parentPath, name, otherName, true,
                                                                            completion);
                                          // A file that comes along with an error is withheld.
                                          if (completion) completion(error ? std::nullopt : file, error);
                                        });
      });
}
