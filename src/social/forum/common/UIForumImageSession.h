#pragma once
// The signed-in user's content-service upload sessions, kept per user so that one is fetched
// from the forum server only when it is missing or expired. A session is used for 26 days
// (kLifetimeSeconds) after it was fetched.
//
// The store is "forumImageSession.plist" in the folder "plist" of the documents folder of the
// forum's sandbox of the signed-in user: a dictionary from uids in decimal to entries {"uid",
// "path", "pass_time" ("yyyy-MM-dd HH:mm:ss", device time zone)}. The session id itself is a
// credential: it is kept in the keychain (service kKeychainService, account the uid in decimal),
// never in the file. An entry that still holds a "session" (written before) is read as well,
// and is written without it the next time.
//
// Every operation is synchronous and may ask the forum server: call them from a background
// queue, never from the main thread. Two callers fetching at the same time are not kept apart;
// the last written wins.
//
//   auto session = std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, &error);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class ZXUSandbox;

class UIForumImageSession : public plat::Object {
 public:
  static constexpr const char* kSandboxDomain = "rar.od.irodov.forum";
  static constexpr const char* kFolderName = "plist";
  static constexpr const char* kFileName = "forumImageSession.plist";
  static constexpr const char* kPassTimeFormat = "yyyy-MM-dd HH:mm:ss";
  static constexpr long long kLifetimeSeconds = 2246400;
  static constexpr const char* kKeychainService = "rar.od.irodov.forum.imageSession";
  static constexpr const char* kSaveFailedLine = "论坛组件-缓存ImageSession失败";

  // The user the session belongs to, as the forum server returned it.
  std::uint64_t uid = 0;
  // The content-service session id: a credential, never logged.
  std::string session;
  // The content-service folder the user's pictures are created in.
  std::string path;
  // The moment after which the session is no longer used (kPassTimeFormat).
  std::string passTime;

  std::string className() const override { return "UIForumImageSession"; }

  // The stored session of the uid, else a new one from the server. Uid 0 reads, fetches and
  // stores nothing: nothing, with an argument error of ForumBaseService.
  std::shared_ptr<UIForumImageSession> getUIForumImageSessionWithUid(std::uint64_t uid,
                                                                     plat::Error* error = nullptr);
  // Drops the stored sessions, fetches a new one, stores it under the uid and answers it;
  // nothing, with the server's or the network's error, when the fetch fails.
  std::shared_ptr<UIForumImageSession> getUIForumImageSessionFromNetWithUid(std::uint64_t uid,
                                                                            plat::Error* error = nullptr);
  // The stored session of the uid while it is valid. An expired one (or one whose time does
  // not read) drops the whole store; an entry without a session is not used.
  std::shared_ptr<UIForumImageSession> getImageSessionWithKey(std::uint64_t uid);
  // Stores the session under the uid. A store that cannot be written is logged
  // (kSaveFailedLine) and otherwise ignored.
  void saveImageSessionWithImageSession(const std::shared_ptr<UIForumImageSession>& session,
                                        std::uint64_t uid);

  // The entry for a session, with "session" (the store keeps that part apart) and every text
  // only when not blank; null for no session.
  static plat::Value dictionaryWithUIForumImageSession(const std::shared_ptr<UIForumImageSession>& session);
  // The session of an entry ("uid" as a number or decimal text); nothing for an entry that is
  // not a dictionary or whose session is blank.
  static std::shared_ptr<UIForumImageSession> uiImageSessionWithDictionary(const plat::Value& entry);

  // The forum sandbox of the signed-in user.
  std::shared_ptr<ZXUSandbox> sandbox() const;
  // The folder of that name under the sandbox's documents folder, created when missing.
  std::string directoryPath(const std::string& name) const;
  std::string getImageSessionPath() const;

 private:
  // Deletes the store and the keychain items of the uids it names.
  void removeStore(const std::string& path) const;
};
