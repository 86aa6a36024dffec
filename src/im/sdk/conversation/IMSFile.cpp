/*
 * Moves attachments to and from the content service and keeps their transfer state, progress and
 * local path. A transfer claims the file by switching its status to running, obtains a session,
 * does its work and then settles as done or failed, posting the changes to the message's
 * dispatcher. Uploads run on the calling thread, while downloads finish on one serial queue.
 * Sessions are cached on the message's transfer data and asked again once when the service refuses
 * them. Pictures add smileys and downloads by plain address; voices add the conversion between AMR
 * and WAV.
 */
#include "im/sdk/conversation/IMSFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "foundation/ZXULog.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSLiveMessageCache.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/shared/IMMessageDispatcher.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/DownloadRequestOperation.h"
#include "rest/VXRExtraErrorInfo.h"

namespace {

constexpr const char* kDownloadQueueLabel = "download queue";

// A missing dictionary and a missing key both read as an empty string, so callers need no separate
// check for a session that could not be had.
std::string textOf(const std::optional<plat::Value>& dictionary, const char* key) {
  if (!dictionary || !dictionary->contains(key)) return {};
  return (*dictionary)[key].stringValue();
}

// A directory does not count as a file. Errors such as a missing path read as "not there" instead
// of being thrown.
bool fileAt(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void makeParentFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
}

// An address as it may be logged: the value of its "session" parameter is a credential.
std::string redacted(const std::string& address) {
  // Only the value is cut out: in "x?session=abc&size=1" the part from "&size=1" on is kept.
  const auto at = address.find("session=");
  if (at == std::string::npos) return address;
  const auto end = address.find('&', at);
  return address.substr(0, at) + "session=<redacted>" + (end == std::string::npos ? "" : address.substr(end));
}

bool isSessionRefusal(const plat::Error& error) {
  const auto info = VXRExtraErrorInfo::fromError(error);
  // An error without service details, such as a lost connection, is not a refusal and so does not
  // cause a second attempt.
  if (!info) return false;
  return info->code == CSErrorCodeSessionNotFound || info->code == CSErrorCodeSessionForbidden ||
         info->code == CSErrorCodeSessionExpired || info->code == CSErrorCodeRequireSession;
}

using Attempt = std::function<std::shared_ptr<CSDentry>(const std::string& session, plat::Error* error)>;

// One attempt with the session, and one more with a fresh session when the service refused it.
std::shared_ptr<CSDentry> withSessionRefresh(const std::string& session,
                                             const std::function<std::string()>& refresh,
                                             const Attempt& attempt, plat::Error& error) {
  error = plat::Error();
  auto entry = attempt(session, &error);
  if (entry || !isSessionRefusal(error)) return entry;
  const std::string fresh = refresh();
  // The refusal is cleared before the second attempt, so the caller sees only the outcome of the
  // last one.
  error = plat::Error();
  return attempt(fresh, &error);
}

// The session answer as it is asked: a POST without parameters answered with a JSON dictionary.
std::optional<plat::Value> requestSession(ZXUHttpRequestOperationManager* manager,
                                          const std::string& address) {
  if (!manager) return std::nullopt;
  plat::Error error;
  // Blocks until the server answers. Any failure gives nothing, and the callers then leave the
  // cached session as it was.
  const auto operation = manager->POSTSynchronous(address, plat::Value(), &error);
  if (!operation || error) return std::nullopt;
  const auto response = operation->response();
  if (!response || response->statusCode != 200) return std::nullopt;
  // An object whose session its caller reads.
  plat::Error refused;
  static const auto declared = ims_answer::object("content session", {{"session", ims_answer::Kind::Text}});
  plat::Value answer = model_records::answerOf(declared, operation.get(), &refused);
  if (refused) return std::nullopt;
  return answer;
}

}  // namespace

// --- State and reporting ---

void IMSFile::markLocal(std::int64_t otherwise) {
  // Checks through the virtual fileExist, which for a smiley picture also sets localPath. The
  // caller chooses the state that stands for a missing file.
  if (fileExist()) {
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
  } else {
    setTransmitProgress(0);
    setTransmitStatus(otherwise);
  }
}

std::shared_ptr<IMSMessage> IMSFile::owner() const {
  // Null when the message is not held by a shared pointer, or no longer is; callers must be able
  // to go on without it.
  return message ? message->weak_from_this().lock() : nullptr;
}

void IMSFile::post() {
  if (!message) return;
  const auto dispatcher = message->transfer().dispatcher.lock();
  const auto self = weak_from_this().lock();
  // Nothing is posted once the dispatcher is gone or when this file is not held by a shared
  // pointer.
  if (dispatcher && self) dispatcher->postFileStatusChange(self, owner());
}

void IMSFile::reportProgress(std::int64_t done, std::int64_t expected) {
  // Late reports of a settled transfer would move its progress back below 1.
  if (transmitStatus() != IMSFileTransferStateRunning) return;
  // The expected length wins, and the size named by the message stands in when it is unknown: 50
  // bytes of an unknown length with a size of 200 give 0.25.
  const double divisor = expected > 0 ? static_cast<double>(expected) : static_cast<double>(size);
  // Nothing to measure against: no progress rather than a division by zero.
  const double progress = divisor > 0 ? static_cast<double>(std::max<std::int64_t>(done, 0)) / divisor : 0.0;
  // Held at 0.99 so that 1.0 is reached only when the transfer settles as done, after any
  // conversion.
  setTransmitProgress(std::min(progress, 0.99));
  post();
}

// Registers the message under its key for the time of a download; uncacheMessage takes it out
// again when the download settles.
void IMSFile::cacheMessage() {
  if (!message || !message->transfer().messageDbIdCache) return;
  message->transfer().messageDbIdCache->setObject(owner(), message->messageKey);
}

void IMSFile::uncacheMessage() {
  if (!message || !message->transfer().messageDbIdCache) return;
  message->transfer().messageDbIdCache->removeObjectForKey(message->messageKey);
}

bool IMSFile::beginTransfer() {
  std::int64_t current = status_.load();
  do {
    if (current == IMSFileTransferStateRunning) return false;
  } while (!status_.compare_exchange_weak(current, IMSFileTransferStateRunning));
  return true;
}

// --- Sessions ---

void IMSFile::getSession() {
  if (!message) return;
  const std::string address =
      "conversations/" + zxu_URLEncodedString(message->conversationId) + "/content/session";
  // The cached answer is replaced only by a new one; a failed request does not clear it.
  if (auto answer = requestSession(message->transfer().zxuSessionRequestManager.get(), address))
    message->transfer().authSessionDic = std::move(answer);
}

void IMSFile::getGroupSession() {
  if (!message) return;
  const auto& lookup = IMSConversationContext::current().conversationLookup;
  const auto facts = lookup ? lookup(message->conversationId) : std::nullopt;
  // A group session is asked by group id, so without a known group there is nothing to request and
  // the cache stays as it is.
  if (!facts || facts->groupId.empty()) return;
  const std::string address = "groups/" + zxu_URLEncodedString(facts->groupId) + "/content/session";
  if (auto answer = requestSession(message->transfer().zxuShareSessionRequestManager.get(), address))
    message->transfer().authGroupSessionDic = std::move(answer);
}

// Returns a copy of the cached session with the upload folder under "path", asking the server when
// nothing is cached. Group conversations use the group session and its own "path"; others use the
// conversation session and its "file_path". A file with its own sessionFolderKey skips the group
// lookup and reads its folder from that key.
std::optional<plat::Value> IMSFile::getContentSession(bool refresh, bool downLoad) {
  if (!message) return std::nullopt;
  const char* folderKey = sessionFolderKey();
  bool group = false;
  if (!folderKey) {
    const auto& lookup = IMSConversationContext::current().conversationLookup;
    const auto facts = lookup ? lookup(message->conversationId) : std::nullopt;
    group = facts && facts->entityGroupType == 1;
  }
  // Dropping the cached answers is what forces the requests below to go to the server.
  if (refresh) {
    if (!folderKey) message->transfer().authGroupSessionDic.reset();
    message->transfer().authSessionDic.reset();
  }
  std::optional<plat::Value> copy;
  std::string folder;
  if (group) {
    if (!message->transfer().authGroupSessionDic) getGroupSession();
    copy = message->transfer().authGroupSessionDic;
    folder = textOf(copy, "path");
  } else {
    if (!message->transfer().authSessionDic) getSession();
    copy = message->transfer().authSessionDic;
    folder = textOf(copy, folderKey ? folderKey : "file_path");
    // Removed from the copy only, so a later upload still finds the session in the cache. A
    // download outside a group thus starts with an empty session text.
    if (copy && downLoad) copy->erase("session");
  }
  if (!copy) return std::nullopt;
  if (!folder.empty()) copy->set("path", folder);
  return copy;
}

// --- Names and places ---

bool IMSFile::fileExist() {
  return fileAt(localPath);
}

std::string IMSFile::uploadName() {
  // The derived name is also stored: an md5 of "ab" with a mimeType of "png" makes the name
  // "ab.png" from then on.
  if (name.empty()) name = md5 + "." + mimeType;
  return name;
}

// --- Upload ---

bool IMSFile::upload() {
  // A second call during a running transfer returns false and leaves the state of the first
  // untouched.
  if (!beginTransfer()) return false;
  setTransmitProgress(0);
  post();
  const std::function<std::string()> refresh = [this] {
    return textOf(getContentSession(true, false), "session");
  };
  const auto session = getContentSession(false, false);
  const std::string sessionText = textOf(session, "session");
  const std::string parentPath = textOf(session, "path");
  const std::string storedName = uploadName();
  // Builds a new entry for each attempt, so the retry does not reuse the object the refused
  // attempt worked on.
  const auto target = [&] {
    auto entry = std::make_shared<CSDentry>();
    entry->path = parentPath;
    entry->name = storedName;
    entry->scope = 1;
    return entry;
  };

  plat::Error error;
  std::shared_ptr<CSDentry> entry;
  // With a known MD5 only the digest is handed over, so the local file need not exist. This branch
  // does not fall back to sending the file when the quick upload fails.
  if (!md5.empty()) {
    entry = withSessionRefresh(
        sessionText, refresh,
        [&](const std::string& s, plat::Error* e) { return target()->quickUploadByMd5(md5, s, 0, e); },
        error);
    if (!entry) {
      ZXU_LOG_ERROR("[im.core.jw][FAILURE] 快传文件:localPath:{} name:{} responseString:{}", localPath,
                    storedName, error.localizedDescription());
    }
  } else if (fileExist()) {
    const std::string source = uploadLocalPath();
    // Progress may still be delivered after the upload returned.
    const CSDentry::ProgressBlock progress = [weak = weak_from_this()](std::int64_t, std::int64_t total,
                                                                       std::int64_t expected) {
      const auto self = weak.lock();
      if (self) self->reportProgress(total, expected);
    };
    entry = withSessionRefresh(
        sessionText, refresh,
        [&](const std::string& s, plat::Error* e) {
          return target()->upload(source, nullptr, s, progress, e);
        },
        error);
    if (!entry) {
      ZXU_LOG_ERROR("[im.core.jw][FAILURE] 上传文件:localPath:{} name:{} responseString:{}", localPath,
                    storedName, error.localizedDescription());
    }
  } else {
    ZXU_LOG_ERROR("[im.core.jw][FAILURE] 上传文件:localPath:不存在");
  }
  const bool uploaded = entry != nullptr;
  // The delegate runs first so that the message content already names the stored entry when
  // uploadFinish posts the done state.
  if (uploaded && delegate) delegate->onUploadFileSucceedWithDentry(*entry);
  uploadFinish(uploaded, entry);
  return uploaded;
}

// Takes over the service's view of the file, replacing the local name and MD5. An entry without an
// inode leaves the MD5 empty.
void IMSFile::adoptEntry(const CSDentry& entry) {
  const auto session = getContentSession(false, false);
  url = CSDentry::getDownURLWithSession(textOf(session, "session"), entry.dentryId, "", 0)
            .value_or(std::string());
  dentryId = entry.dentryId;
  name = entry.name;
  md5 = entry.inode ? entry.inode->md5 : std::string();
}

void IMSFile::uploadFinish(bool success, const std::shared_ptr<CSDentry>& dentry) {
  if (success && dentry) {
    ZXU_LOG_DEBUG("[im.core.jw][SUCCESS] 上传文件:name:{} 保存路径:{}", name, localPath);
    // The entry is adopted before the state turns to done, so a listener reacting to the post sees
    // the new id and address.
    adoptEntry(*dentry);
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
  } else {
    setTransmitProgress(0);
    setTransmitStatus(IMSFileTransferStateFailed);
  }
  post();
}

// --- Download ---

bool IMSFile::download() {
  // A running transfer owns the status, even when the local copy is already there: marking the
  // file done here would let a second upload start beside the first.
  if (transmitStatus() == IMSFileTransferStateRunning) return false;
  if (fileExist()) {
    uncacheMessage();
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
    post();
    return true;
  }
  // Without an entry id or a local path the content-service download is impossible, so the
  // subclass may try the plain address instead.
  if (dentryId.empty() || localPath.empty()) {
    if (downloadWithHttpOperation()) return true;
    ZXU_LOG_ERROR("[im.core.jw][FAILURE] 下载文件:URL:{} localPath:{} name:{} ", redacted(url), localPath,
                  name);
    return false;
  }
  // Claimed here rather than at the top, because another thread may have started a transfer since
  // the first check, and because the fallback above claims the file itself.
  if (!beginTransfer()) return false;
  post();
  cacheMessage();
  const auto session = getContentSession(false, true);
  const std::string target = downloadLocalPath();
  if (target.empty()) {
    // The failure is settled on the queue like that of a real download: the caller gets true for a
    // started transfer and learns the outcome from the status post.
    const auto self = shared_from_this();
    const auto keep = owner();
    plat::DispatchQueue::serial(kDownloadQueueLabel)->async([self, keep] {
      self->downloadFinish(false, plat::Error::withDescription(kCSErrorDomain, 0, "no place to download to"));
      self->uncacheMessage();
    });
    return true;
  }
  makeParentFolder(target);
  startDownload(textOf(session, "session"), target, true);
  return true;
}

std::int64_t IMSFile::maximumDownloadBytes() const {
  // The general limit; pictures and voices override it with their own.
  return plat::URLRequest::kDefaultMaximumFileLength;
}

std::int64_t IMSPictureFile::maximumDownloadBytes() const {
  return CSDentry::kMaximumPictureFileBytes;
}

std::int64_t IMSAudioFile::maximumDownloadBytes() const {
  return CSDentry::kMaximumVoiceFileBytes;
}

// Starts one download attempt whose end is handled on the serial queue. The message's size bounds
// the transfer when it is known and no thumbnail is asked for; otherwise maximumDownloadBytes
// applies.
void IMSFile::startDownload(const std::string& session, const std::string& target, bool mayRefresh) {
  // The settling runs after the caller got its answer, and keeps file and message alive.
  const auto self = shared_from_this();
  const auto keep = owner();
  // The stored content has the size the message names; a picture of a size asked has its own.
  const std::int64_t bound =
      getThumbSizeType() == 0 && size > 0 ? plat::URLRequest::fileLengthBound(size) : maximumDownloadBytes();
  CSDentry::download(
      session, target, dentryId, "", getThumbSizeType(),
      [self](std::int64_t, std::int64_t total, std::int64_t expected) {
        self->reportProgress(total, expected);
      },
      [self, keep, target, mayRefresh](bool success, const plat::Error& error) {
        // Leaving the callback's thread for the serial queue keeps conversions and state changes
        // of different downloads from overlapping, and lets a blocking session request run there.
        plat::DispatchQueue::serial(kDownloadQueueLabel)
            ->async([self, keep, target, mayRefresh, success, error] {
              if (!success && mayRefresh && isSessionRefusal(error)) {
                // The service refused the session: drop it, ask a fresh one and try once more.
                self->startDownload(textOf(self->getContentSession(true, true), "session"), target, false);
                return;
              }
              self->downloadFinish(success, error);
              self->uncacheMessage();
            });
      },
      bound);
}

bool IMSFile::downloadWithHttpOperation() {
  // False means the download was not taken over, so download() reports the failure itself.
  return false;
}

void IMSFile::downloadFinish(bool success, const plat::Error& error) {
  if (success) {
    ZXU_LOG_DEBUG("[im.core.jw][SUCCESS] 下载文件:name:{} 保存路径:{}", name, localPath);
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
  } else {
    ZXU_LOG_ERROR("[im.core.jw][FAILURE] 下载文件:name:{} responseString:{}", name,
                  error.localizedDescription());
    // The status leaves running before the progress is reset, so a late progress report is ignored
    // from here on.
    setTransmitStatus(IMSFileTransferStateFailed);
    setTransmitProgress(0);
  }
  post();
}

// --- Pictures ---

namespace {
bool isSmileyAddress(const std::string& address) {
  return address.find("smiley://") != std::string::npos;
}

std::string smileyId(std::string text) {
  for (const std::string_view token : {"smiley://", "[", "]"}) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
      text.erase(at, token.size());
  }
  return text;
}
}  // namespace

bool IMSPictureFile::fileExist() {
  if (isSmileyAddress(url)) {
    // A received smiley id names a catalogue entry, never a path.
    const auto& lookup = IMSConversationContext::current().smileyLookup;
    const auto path = lookup ? lookup(smileyId(url)) : std::nullopt;
    // For a smiley this check also rewrites localPath, and an id unknown to the catalogue empties
    // it. A path received or set earlier is therefore never used for a smiley.
    localPath = path.value_or(std::string());
  }
  return fileAt(localPath);
}

bool IMSPictureFile::upload() {
  // A smiley lives in the catalogue, so there is nothing to send and the transfer state is not
  // touched.
  if (isSmileyAddress(url)) return true;
  return IMSFile::upload();
}

// Fetches a picture by its address. True means the download was taken over, even if it fails
// later; the outcome is then told by the status post.
bool IMSPictureFile::downloadWithHttpOperation() {
  if (fileExist()) {
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
    post();
    uncacheMessage();
    return true;
  }
  if (url.empty() || localPath.empty()) {
    ZXU_LOG_ERROR("[im.core.jw] [FAILURE] 下载图片:URL:{} localPath:{} ", redacted(url), localPath);
    return false;
  }
  if (!beginTransfer()) return false;
  post();
  cacheMessage();
  const auto self = std::static_pointer_cast<IMSPictureFile>(shared_from_this());
  const auto keep = owner();
  // Holds both file and message until the queued work has run, so the message pointer inside the
  // file stays valid.
  const CSDentry::CallBackBlock settle = [self, keep](bool success, const plat::Error& error) {
    const auto queue = plat::DispatchQueue::serial(kDownloadQueueLabel);
    queue->async([self, keep, success, error] {
      if (success) {
        ZXU_LOG_DEBUG("[im.core.jw] [SUCCESS] 下载图片:name:{} 保存路径:{}", self->name, self->localPath);
        self->setTransmitProgress(1.0);
        self->setTransmitStatus(IMSFileTransferStateDone);
      } else {
        ZXU_LOG_ERROR("[im.core.jw] [FAILURE] 下载图片:name:{} 保存路径:{} responseString:{}", self->name,
                      self->localPath, error.localizedDescription());
        self->setTransmitProgress(0);
        self->setTransmitStatus(IMSFileTransferStateFailed);
      }
      self->post();
      self->uncacheMessage();
    });
  };
  const auto address = plat::URL::parse(url);
  if (!address) {
    // The file is already marked as running here, so the failure must go through settle to release
    // that state and take the message out of the cache.
    settle(false, plat::Error::withDescription(kCSErrorDomain, 0, "unusable picture address"));
    return true;
  }
  makeParentFolder(localPath);
  const auto operation = CSDentry::download(
      *address, localPath, "", false,
      [self](const auto&, std::int64_t, std::int64_t, std::int64_t, std::int64_t read,
             std::int64_t expected) { self->reportProgress(read, expected); },
      settle);
  if (operation) {
    // The limit has to be in place before the operation starts.
    operation->setMaximumFileSize(maximumDownloadBytes());
    operation->start();
  }
  return true;
}

// --- Voice ---

namespace {
std::string withExtension(const std::string& path, const char* extension) {
  std::filesystem::path changed(path);
  // Exchanges the last extension or adds one where there is none: "v.wav" and "v" both become
  // "v.amr".
  changed.replace_extension(extension);
  return changed.string();
}
}  // namespace

std::string IMSAudioFile::uploadName() {
  // Unlike the base version this leaves the stored name alone; the local copy stays a WAV while
  // the service gets an AMR name.
  if (!md5.empty()) return md5 + ".amr";
  return withExtension(name, "amr");
}

std::string IMSAudioFile::uploadLocalPath() const {
  // The AMR is expected beside the WAV under the same base name, where processWavFile puts it.
  return localPath.empty() ? std::string() : withExtension(localPath, "amr");
}

std::string IMSAudioFile::downloadLocalPath() const {
  // The MD5 may come from a peer and becomes part of a path, so anything but 32 hexadecimal digits
  // gives an empty path, which download() settles as a failure.
  if (!IMSAttachmentName::isValidMD5(md5)) return {};
  return IMSAttachmentName::pathInside(IMSConversationContext::current().temporaryFolder, md5 + ".amr")
      .value_or(std::string());
}

// The download lands as AMR in the temporary folder and counts as done only once it has been
// converted to the WAV at localPath.
void IMSAudioFile::downloadFinish(bool success, const plat::Error& error) {
  const std::string amr = downloadLocalPath();
  bool outcome = success;
  plat::Error reason = error;
  if (!amr.empty() && (success || fileAt(amr))) {
    plat::Error conversion;
    makeParentFolder(localPath);
    if (ZXUAudioUtility::convertAmrFile(amr, localPath, &conversion)) {
      // Removed only after a successful conversion, as the WAV now holds the voice.
      std::error_code ignored;
      std::filesystem::remove(amr, ignored);
    } else {
      ZXU_LOG_ERROR("[im.core.jw][FAILURE] 音频转码: responseString:{}", conversion.localizedDescription());
      // A failed conversion turns a successful transfer into a failed one, and its error replaces
      // the download's in the log.
      outcome = false;
      reason = conversion;
    }
  } else {
    outcome = false;
  }
  IMSFile::downloadFinish(outcome, reason);
}

void IMSAudioFile::uploadFinish(bool success, const std::shared_ptr<CSDentry>& dentry) {
  if (!success || !dentry) {
    IMSFile::uploadFinish(false, dentry);
    return;
  }
  ZXU_LOG_DEBUG("[im.core.jw][SUCCESS] 上传文件:name:{} 保存路径:{}", name, localPath);
  std::error_code ignored;
  // The AMR was needed only for sending; the WAV at localPath remains for the device.
  if (const std::string amr = uploadLocalPath(); !amr.empty()) std::filesystem::remove(amr, ignored);
  adoptEntry(*dentry);
  // A voice sent by its MD5 alone may have no WAV here yet. With one present the upload settles
  // like any other file.
  if (fileExist()) {
    setTransmitProgress(1.0);
    setTransmitStatus(IMSFileTransferStateDone);
    post();
    return;
  }
  // download() refuses a file that is still running, so the upload has to release the state first.
  // It relies on the entry id and MD5 that adoptEntry has just set.
  setTransmitStatus(IMSFileTransferStateDone);
  download();
}
