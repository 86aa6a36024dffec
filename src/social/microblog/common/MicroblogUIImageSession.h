#pragma once
// The content-service upload sessions of the users of this device, kept so that one is fetched
// from the microblog server only when missing or expired. A session is used until 26 days
// (kLifetimeSeconds) after it was fetched; the first read after that deletes the cache file,
// the sessions of every user with it.
//
// The cache is "microblogImagesession.plist" in the per-user folder "plist" of the microblog
// helper: one keyed archive of a dictionary from uids in decimal to session archives {"session",
// "path", "uid", "time" (passTime)}, read and written whole. The session is a credential: the
// file is readable by its owner only, and no session text is logged.
//
// Every network operation is synchronous: call them from a background queue, never from the
// main thread.
//
//   auto session = std::make_shared<MicroblogUIImageSession>()->getImageSessionWithUid(uid, orgId, vOrgId,
//   &error);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class MicroblogUIImageSession : public plat::Object {
 public:
  static constexpr const char* kFileName = "microblogImagesession.plist";
  static constexpr const char* kPassTimeFormat = "yyyy-MM-dd HH:mm:ss";
  static constexpr long long kLifetimeSeconds = 2'246'400;

  std::string className() const override { return "MicroblogUIImageSession"; }

  std::uint64_t uid = 0;
  std::string session;  // a credential: never logged
  std::string path;     // the content-service folder the uploads go into
  // The local expiry time (kPassTimeFormat, device time zone).
  std::string passTime;

  // The cached session of the uid while valid, else a new one from the server; none for uid 0
  // (nothing read or sent).
  std::shared_ptr<MicroblogUIImageSession> getImageSessionWithUid(std::uint64_t uid, std::uint64_t orgId,
                                                                  std::uint64_t vOrgId,
                                                                  plat::Error* error = nullptr);
  // A new session from the microblog user service, stamped and cached under `uid`; none for
  // uid 0 or when the request fails (its error in `error`).
  std::shared_ptr<MicroblogUIImageSession> getImageSessionWithUidFromNet(std::uint64_t uid,
                                                                         std::uint64_t orgId,
                                                                         std::uint64_t vOrgId,
                                                                         plat::Error* error = nullptr);
  std::string getImageSessionPath() const;
  // The cached session of the uid when still valid; an expired one (or one whose time does not
  // read) deletes the whole file.
  std::shared_ptr<MicroblogUIImageSession> getImageSessionWithKey(std::uint64_t uid);
  // Stores the session under the uid it was fetched for, keeping the other users' entries.
  void saveImageSessionWithImageSession(const std::shared_ptr<MicroblogUIImageSession>& session,
                                        std::uint64_t uid);

  // Archiving (initWithCoder:, encodeWithCoder:).
  static std::shared_ptr<MicroblogUIImageSession> initWithCoder(const plat::Value& archive);
  plat::Value encodeWithCoder() const;
};
