/*
 * Answers upload sessions from a local store first and from the forum server second. A lookup
 * reads the property list, joins the entry with its id from the keychain and checks the expiry;
 * failing that, the fetch clears the store, asks the user service, stamps a new expiry and saves.
 * The file is found through the uid signed in at the time of each call, while the entry inside it
 * is found through the uid passed in. The lookups do not use the fields of the object they are
 * called on; results come back as new objects.
 */
#include "social/forum/common/UIForumImageSession.h"

#include <cassert>
#include <cmath>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Keychain.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumServiceManager.h"

namespace {

// Empty text counts as blank too, since the search then finds nothing.
bool blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The same decimal text names the sandbox, the entry in the file and the keychain account, so a
// change here would lose touch with what is already stored.
std::string key(std::uint64_t uid) {
  return std::to_string(uid);
}

// The store as a dictionary; nothing when it is missing or does not read as one.
std::optional<plat::Value> readStore(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return std::nullopt;
  plat::Error error;
  plat::Value store = plat::Value::fromPropertyList(*bytes, &error);
  if (error || !store.isDictionary()) return std::nullopt;
  return store;
}

// False when either step fails; a store that does not serialize never reaches the write, so the
// file on disk is left alone. Mode 0600 lets only the owning user read or write it.
[[nodiscard]] bool writeStore(const std::string& path, const plat::Value& store) {
  plat::Error error;
  const std::string xml = store.toPropertyList(&error);
  return !error && plat::AtomicFile::write(path, xml, 0600, &error);
}

}  // namespace

std::shared_ptr<ZXUSandbox> UIForumImageSession::sandbox() const {
  return ZXUSandbox::sandboxWithDomain(std::string(kSandboxDomain), key(ForumBaseService::currentUid()));
}

// Empty when there is no sandbox. A folder that cannot be created does not throw, and its path is
// still returned.
std::string UIForumImageSession::directoryPath(const std::string& name) const {
  const auto box = sandbox();
  if (!box) return {};
  const std::string folder = box->docPath() + "/" + name;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string UIForumImageSession::getImageSessionPath() const {
  const std::string folder = directoryPath(kFolderName);
  return folder.empty() ? std::string() : folder + "/" + kFileName;
}

// The uid is written even when zero, but blank texts leave no key at all;
// saveImageSessionWithImageSession relies on that to tell whether there is an id to keep.
plat::Value UIForumImageSession::dictionaryWithUIForumImageSession(
    const std::shared_ptr<UIForumImageSession>& session) {
  if (!session) return {};
  plat::Value entry =
      plat::Value::dictionary({{"uid", plat::Value(static_cast<unsigned long long>(session->uid))}});
  if (!blank(session->session)) entry.set("session", session->session);
  if (!blank(session->path)) entry.set("path", session->path);
  if (!blank(session->passTime)) entry.set("pass_time", session->passTime);
  return entry;
}

std::shared_ptr<UIForumImageSession> UIForumImageSession::uiImageSessionWithDictionary(
    const plat::Value& entry) {
  if (!entry.isDictionary()) return nullptr;
  auto session = std::make_shared<UIForumImageSession>();
  session->uid = zxu_unsignedLongLongValue(zxu_safeStringObjectForKey(entry, "uid").value_or(""));
  session->session = zxu_safeStringObjectForKey(entry, "session").value_or("");
  session->path = zxu_safeStringObjectForKey(entry, "path").value_or("");
  session->passTime = zxu_safeStringObjectForKey(entry, "pass_time").value_or("");
  // An entry read straight from the file normally has no id, so the caller must put the keychain's
  // one in before calling, or the entry is turned down here.
  if (blank(session->session)) return nullptr;
  return session;
}

// The file is the only list of the keychain accounts in use, so it has to be read before it is
// deleted.
void UIForumImageSession::removeStore(const std::string& path) const {
  if (const auto store = readStore(path)) {
    const auto keychain = plat::Keychain::shared();
    for (const auto& [uid, entry] : store->dictionaryItems())
      ZXU_LOG_IF_NOT_WRITTEN(keychain->remove(kKeychainService, uid),
                             "the keychain still holds that session");
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

std::shared_ptr<UIForumImageSession> UIForumImageSession::getImageSessionWithKey(std::uint64_t uid) {
  if (uid == 0) return nullptr;
  const std::string path = getImageSessionPath();
  if (path.empty() || !std::filesystem::exists(path)) return nullptr;
  const auto store = readStore(path);
  if (!store || !store->contains(key(uid))) return nullptr;

  plat::Value entry = (*store)[key(uid)];
  // The keychain's id wins over one still in the entry; without a keychain item the entry's own is
  // used.
  if (entry.isDictionary()) {
    if (auto kept = plat::Keychain::shared()->getString(kKeychainService, key(uid)))
      entry.set("session", *kept);
  }
  auto session = uiImageSessionWithDictionary(entry);
  if (!session) return nullptr;

  // A missing or unreadable time counts as the start of 1970: expired.
  const auto until = plat::DateFormatter(kPassTimeFormat).dateFromString(session->passTime);
  // The comparison is strict: a session that passes at 12:00:00 is still used at exactly that
  // second and dropped at any moment after it.
  if (plat::Date::now().secondsSince1970 > (until ? until->secondsSince1970 : 0)) {
    removeStore(path);
    return nullptr;
  }
  return session;
}

void UIForumImageSession::saveImageSessionWithImageSession(
    const std::shared_ptr<UIForumImageSession>& session, std::uint64_t uid) {
  if (!session) return;
  const std::string path = getImageSessionPath();
  // The whole store is read and written back, so entries of other uids survive; a missing or
  // unreadable one starts as an empty dictionary.
  plat::Value store = (path.empty() ? std::nullopt : readStore(path)).value_or(plat::Value::dictionary());
  plat::Value entry = dictionaryWithUIForumImageSession(session);
  const auto keychain = plat::Keychain::shared();
  bool kept = true;
  if (entry.contains("session")) {
    kept = keychain->setString(kKeychainService, key(uid), session->session);
    // The id must leave the entry before the entry goes into the store, or the credential would
    // end up in the file.
    entry.erase("session");
  } else {
    // Without this, a lookup would join the new entry with the id of the earlier session.
    ZXU_LOG_IF_NOT_WRITTEN(keychain->remove(kKeychainService, key(uid)),
                           "the keychain still holds the old session");
  }
  store.set(key(uid), std::move(entry));
  // The checks run left to right: when the keychain refuses the id, the file is not written, so it
  // gains no entry whose id was not kept.
  if (!kept || path.empty() || !writeStore(path, store)) ZXU_LOG_ERROR("{}", kSaveFailedLine);
}

std::shared_ptr<UIForumImageSession> UIForumImageSession::getUIForumImageSessionFromNetWithUid(
    std::uint64_t uid, plat::Error* error) {
  assert(!plat::isMainThread() && "upload sessions are fetched off the main thread");
  if (uid == 0) {
    plat::setError(error, ForumBaseService::argumentError("uid"));
    return nullptr;
  }
  // From here on the store holds only sessions fetched after this point.
  if (const std::string path = getImageSessionPath(); !path.empty() && std::filesystem::exists(path))
    removeStore(path);

  plat::Error failed;
  const auto service = ForumServiceManager::currentManager()->userService();
  const auto answer = service ? service->getForumImageSessionSyncError(&failed) : std::nullopt;
  if (!answer) {
    // A missing service leaves the error unset, so an argument error naming the service is
    // reported in its place.
    plat::setError(error, failed ? failed : ForumBaseService::argumentError("userService"));
    return nullptr;
  }
  auto session = std::make_shared<UIForumImageSession>();
  // The field takes the uid the server returned, while the entry is saved under the uid asked for.
  session->uid = answer->uid;
  session->session = answer->session.value_or("");
  session->path = answer->path.value_or("");
  // The format holds whole seconds, so the fraction is dropped first: a fetch at 1000.7 gives 1000
  // + 2246400 = 2247400.
  session->passTime =
      plat::DateFormatter(kPassTimeFormat)
          .stringFromDate({std::floor(plat::Date::now().secondsSince1970) + kLifetimeSeconds});
  // A failed save does not spoil the fetch: the caller still gets the session.
  saveImageSessionWithImageSession(session, uid);
  return session;
}

std::shared_ptr<UIForumImageSession> UIForumImageSession::getUIForumImageSessionWithUid(std::uint64_t uid,
                                                                                        plat::Error* error) {
  if (uid == 0) {
    plat::setError(error, ForumBaseService::argumentError("uid"));
    return nullptr;
  }
  // An expired session has already taken the store with it by the time this returns nothing. A
  // stored hit leaves the error untouched.
  if (auto stored = getImageSessionWithKey(uid)) return stored;
  return getUIForumImageSessionFromNetWithUid(uid, error);
}
