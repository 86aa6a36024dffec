/*
 * Hands out upload sessions, from a cache file while they are valid and otherwise from the
 * microblog user service. A fetch stamps the new session with a local expiry time and stores it in
 * the cache, where the next read for the same uid finds it. The cache is read, changed and written
 * as a whole dictionary, one entry per uid. The methods work on the file and not on the object
 * they are called on, except for the archiving, which writes that object's own fields.
 */
#include "social/microblog/common/MicroblogUIImageSession.h"

#include <cassert>
#include <cmath>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/KeyedArchive.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"

namespace {

// Unsigned decimal, so no id prints negative.
std::string key(std::uint64_t uid) {
  return std::to_string(uid);
}

// A missing file, an unreadable one and one with another root type all give an empty dictionary,
// so a save can go on and start the cache afresh.
plat::Value readCache(const std::string& path) {
  const auto root = plat::KeyedArchiver::unarchiveObjectWithFile(path);
  return root && root->isDictionary() ? *root : plat::Value::dictionary();
}

}  // namespace

std::shared_ptr<MicroblogUIImageSession> MicroblogUIImageSession::initWithCoder(const plat::Value& archive) {
  // An entry that is no dictionary gives no session, which the cache read treats like a missing
  // one.
  if (!archive.isDictionary()) return nullptr;
  const plat::KeyedUnarchiver decoder(archive);
  auto session = std::make_shared<MicroblogUIImageSession>();
  session->session = decoder.decodeStringForKey("session").value_or("");
  session->path = decoder.decodeStringForKey("path").value_or("");
  session->uid = static_cast<std::uint64_t>(decoder.decodeInt64ForKey("uid"));
  // The expiry is archived under "time", unlike the field's name. Under another key, sessions
  // already cached would read with an empty time and count as expired.
  session->passTime = decoder.decodeStringForKey("time").value_or("");
  return session;
}

plat::Value MicroblogUIImageSession::encodeWithCoder() const {
  plat::KeyedArchiver coder;
  coder.encodeObject(session, "session");
  coder.encodeObject(path, "path");
  // The uid goes through a signed 64-bit number; the casts here and in initWithCoder undo each
  // other, so a uid of 2^63 or more comes back unchanged.
  coder.encodeInt64(static_cast<std::int64_t>(uid), "uid");
  coder.encodeObject(passTime, "time");
  return coder.archive();
}

std::string MicroblogUIImageSession::getImageSessionPath() const {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" + kFileName;
}

std::shared_ptr<MicroblogUIImageSession> MicroblogUIImageSession::getImageSessionWithKey(std::uint64_t uid) {
  if (uid == 0) return nullptr;
  const std::string path = getImageSessionPath();
  std::error_code ec;
  // The error code overload keeps a file system error from throwing; such an error then counts as
  // no cache.
  if (!std::filesystem::exists(path, ec)) return nullptr;
  const plat::Value cache = readCache(path);
  if (!cache.contains(key(uid))) return nullptr;
  auto stored = initWithCoder(cache[key(uid)]);
  if (!stored) return nullptr;
  // A time that does not read counts as the start of 1970: expired.
  const auto until = plat::DateFormatter(kPassTimeFormat).dateFromString(stored->passTime);
  // The session is still good at the exact expiry second, as only a later time is greater. With an
  // expiry of 2247400 seconds, a read at 2247400.0 returns it and one at 2247400.5 does not.
  if (plat::Date::now().secondsSince1970 > (until ? until->secondsSince1970 : 0)) {
    std::filesystem::remove(path, ec);
    return nullptr;
  }
  return stored;
}

void MicroblogUIImageSession::saveImageSessionWithImageSession(
    const std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t uid) {
  if (!session) return;
  const std::string path = getImageSessionPath();
  plat::Value cache = readCache(path);
  // Only this uid's entry is replaced, which is why the whole dictionary is read first.
  cache.set(key(uid), session->encodeWithCoder());
  plat::Error error;
  // A failed write is logged and otherwise ignored: the caller still has its session, and it is
  // merely fetched again next time.
  if (!plat::KeyedArchiver::archiveRootObject(cache, path, 0600, &error))
    ZXU_LOG_ERROR("microblog upload session not cached: {}", error.localizedDescription());
}

std::shared_ptr<MicroblogUIImageSession> MicroblogUIImageSession::getImageSessionWithUidFromNet(
    std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  assert(!plat::isMainThread() && "upload sessions are fetched off the main thread");
  if (uid == 0) return nullptr;
  const auto service = MicroblogServiceManager::currentManager()->userService();
  plat::Error failed;
  const auto answer = service ? service->getImageSessionSyncWithOrgId(orgId, vOrgId, &failed) : std::nullopt;
  if (!answer) {
    // With no service there is no error from a request, so an argument error stands in and the
    // caller does not get null without a reason.
    plat::setError(error, failed ? failed : MicroblogBaseService::argumentError("userService"));
    return nullptr;
  }
  auto fresh = std::make_shared<MicroblogUIImageSession>();
  fresh->session = answer->session;
  fresh->uid = answer->uid;
  fresh->path = answer->path;
  // The fraction is dropped because the format stores whole seconds. Fetched at 1000.7, the
  // session expires at 1000 + 2246400 = 2247400.
  fresh->passTime = plat::DateFormatter(kPassTimeFormat)
                        .stringFromDate({std::floor(plat::Date::now().secondsSince1970) + kLifetimeSeconds});
  // The key is the uid asked for, not the one in the answer, because later reads look up by the
  // uid asked for.
  saveImageSessionWithImageSession(fresh, uid);
  return fresh;
}

std::shared_ptr<MicroblogUIImageSession> MicroblogUIImageSession::getImageSessionWithUid(std::uint64_t uid,
                                                                                         std::uint64_t orgId,
                                                                                         std::uint64_t vOrgId,
                                                                                         plat::Error* error) {
  if (uid == 0) return nullptr;
  // A valid cached session returns at once, without touching `error` or the network.
  if (auto stored = getImageSessionWithKey(uid)) return stored;
  return getImageSessionWithUidFromNet(uid, orgId, vOrgId, error);
}
