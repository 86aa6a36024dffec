#pragma once
// The process-wide model of a person chat's exchanged files: they live in the conversation's
// folder of the content service, reached with the conversation's content-service session from
// the IM SDK. Every operation first obtains the session; when the content service answers that
// it expired ("CS/SESSION_EXPIRED") on a run that let the SDK answer from its caches, the whole
// operation runs once more with a session fetched anew. Completions run on the main queue (the
// download of a file already present answers at once on the caller's thread).
//
// A downloaded file is kept byte for byte as the service sent it: it is named by its MD5 and may
// be opened in or sent to other apps, so it is never re-encoded here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSEntityGroupSession.h"
#include "im/ui/chatsettings/IMContactFile.h"
#include "im/ui/chatsettings/IMContactFileModelNotifyCenter.h"
#include "im/ui/chatsettings/IMContactFileWrapper.h"
#include "platform/base/Error.h"

class IMContactFileModel : public std::enable_shared_from_this<IMContactFileModel> {
 public:
  // An empty error is no error.
  using SessionCompletion = std::function<void(std::optional<IMSEntityGroupSession>, const plat::Error&)>;
  using ListCompletion = IMContactFileWrapper::ListCompletion;
  using DownloadCompletion = IMContactFileWrapper::DownloadCompletion;
  using DeleteCompletion = IMContactFileWrapper::DeleteCompletion;
  using UploadCompletion = IMContactFileWrapper::UploadCompletion;
  // Where sessions come from (blocking; called on the global queue). By default the IM SDK's
  // getEntityGroupSession of the current manager's groups.
  using SessionProvider = std::function<std::optional<IMSEntityGroupSession>(
      const std::string& conversationId, bool refresh, plat::Error* error)>;

  static IMContactFileModel& sharedInstance();
  // The next sharedInstance() is a new model with the SDK's sessions (tests).
  static void resetSharedInstance();

  // Made by sharedInstance(): its operations hold it weakly.
  IMContactFileModel();

  void setSessionProvider(SessionProvider provider) { sessionProvider_ = std::move(provider); }
  const SessionProvider& sessionProvider() const { return sessionProvider_; }
  IMContactFileWrapper& wrapper() { return wrapper_; }
  IMContactFileModelNotifyCenter& notifyCenter() { return notifyCenter_; }

  void addClient(const std::shared_ptr<IMContactFileModelClient>& client) { notifyCenter_.addClient(client); }
  void removeClient(const IMContactFileModelClient* client) { notifyCenter_.removeClient(client); }

  void getContactFileListWithConversationId(const std::string& conversationId, bool isRefreshSession,
                                            ListCompletion completion);
  void downloadContactFile(const std::string& conversationId, const std::string& dentryId,
                           const std::string& localPath, bool isRefreshSession,
                           DownloadCompletion completion);
  void deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                         bool isRefreshSession, DeleteCompletion completion);
  // `parentPath` empty: the conversation's folder. The session is always fetched anew.
  void uploadContactFile(const std::string& conversationId, const std::string& localUrl,
                         const std::string& parentPath, const std::string& name, const std::string& otherName,
                         bool isRefreshSession, UploadCompletion completion);

  void getEntityGroupSession(const std::string& conversationId, bool isNeedRefresh,
                             SessionCompletion completion);
  static bool isSessionExpiredError(const plat::Error& error);
  // Fills each record's local path in the IM user's file folder (see IMContactFile.h).
  std::vector<IMContactFile> handleContactFileList(std::vector<IMContactFile> files) const;
  // The IM user's file folder, made on first use; empty before any IM user.
  static std::string contactFileFolder();

 private:
  // The session for the conversation, then `then` with it while the model lives; `failed` with
  // the error when there is none.
  void withSession(const std::string& conversationId, bool isNeedRefresh,
                   std::function<void(const plat::Error&)> failed,
                   std::function<void(IMContactFileModel&, const IMSEntityGroupSession&)> then);
  SessionProvider sessionProvider_;
  IMContactFileWrapper wrapper_;
  IMContactFileModelNotifyCenter notifyCenter_;
};
