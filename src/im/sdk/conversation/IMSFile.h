#pragma once
// An attachment of a chat message: a file kept on the content service with a local copy in the
// signed-in user's IM folders, and the transfer state the chat pages show.
//
// Uploading is synchronous (the upload queue drives it, never the main thread); downloading is
// asynchronous. Every change of status or progress is posted through the owning message's
// dispatcher. While a transfer runs (status 4) a further upload or download of the same file is
// refused. The kinds (pictures, voice, video) differ in the session folder they use, the size
// they ask for and where a download lands.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class CSDentry;
class IMSMessage;

// Transfer states of an attachment.
enum IMSFileTransferState : std::int64_t {
  IMSFileTransferStateNone = 0,
  IMSFileTransferStateWaiting = 1,  // not on the device
  IMSFileTransferStateDone = 2,
  IMSFileTransferStateFailed = 3,
  IMSFileTransferStateRunning = 4,
};

// Told when an upload succeeded, before the file settles its own fields.
class IMSFileDelegate {
 public:
  virtual ~IMSFileDelegate() = default;
  virtual void onUploadFileSucceedWithDentry(const CSDentry& dentry) = 0;
};

class IMSFile : public std::enable_shared_from_this<IMSFile> {
 public:
  IMSFile() = default;
  explicit IMSFile(IMSMessage* owner) : message(owner) {}
  virtual ~IMSFile() = default;
  IMSFile(const IMSFile&) = delete;
  IMSFile& operator=(const IMSFile&) = delete;

  std::string name;
  std::string url;
  std::string dentryId;
  std::string md5;
  std::string localPath;
  std::string mimeType;
  std::string encoding;
  std::uint32_t size = 0;
  // The owner and the one told of upload success; neither is owned (the message owns the file).
  IMSMessage* message = nullptr;
  IMSFileDelegate* delegate = nullptr;

  double transmitProgress() const { return progress_.load(); }
  void setTransmitProgress(double progress) { progress_.store(progress); }
  std::int64_t transmitStatus() const { return status_.load(); }
  void setTransmitStatus(std::int64_t status) { status_.store(status); }
  // Status 2 and progress 1 when the local copy exists; otherwise progress 0 and `otherwise`.
  // Nothing is posted (readers call it while building a message).
  void markLocal(std::int64_t otherwise);

  // Ask the conversation's (or the group's) content session and keep the answer on the
  // message; a failed request leaves the stored answer as it was. Block the calling thread.
  void getSession();
  void getGroupSession();
  // A copy of the applicable session answer with this kind's folder under "path" (downloads of
  // the conversation session carry no "session"); nothing when no answer could be had.
  virtual std::optional<plat::Value> getContentSession(bool refresh, bool downLoad);

  virtual bool fileExist();
  // The size asked of the content service: 0 for the stored content.
  virtual std::int64_t getThumbSizeType() const { return 0; }
  // The most a download of this kind may bring when its size is not known.
  virtual std::int64_t maximumDownloadBytes() const;
  virtual std::string downloadLocalPath() const { return localPath; }
  virtual std::string uploadName();
  virtual std::string uploadLocalPath() const { return localPath; }

  // True when the local copy is present or a download was started; false while a transfer runs
  // or when there is no way to download. Does not wait for the transfer.
  bool download();
  virtual void downloadFinish(bool success, const plat::Error& error);
  // Downloads by address; the plain file has none.
  virtual bool downloadWithHttpOperation();
  // True when the content is on the content service at return. Synchronous.
  virtual bool upload();
  virtual void uploadFinish(bool success, const std::shared_ptr<CSDentry>& dentry);

 protected:
  // The session-answer key of this kind's content-service folder; nothing for the plain file,
  // which also follows the group session in group conversations.
  virtual const char* sessionFolderKey() const { return nullptr; }
  // Tells the dispatcher of the owning message.
  void post();
  // done / expected (or / size when nothing is expected), below 1 until the transfer settles;
  // ignored once it has settled.
  void reportProgress(std::int64_t done, std::int64_t expected);
  // Keeps the owning message in its conversation's live-message cache, or lets it go.
  void cacheMessage();
  void uncacheMessage();
  // Takes the stored entry's id, name, MD5 and download address.
  void adoptEntry(const CSDentry& entry);
  // Sets the running state unless a transfer already runs.
  bool beginTransfer();
  std::shared_ptr<IMSMessage> owner() const;

 private:
  // Downloads by entry id; a refused session is asked again once when `mayRefresh`.
  void startDownload(const std::string& session, const std::string& target, bool mayRefresh);

  std::atomic<double> progress_{0};
  std::atomic<std::int64_t> status_{IMSFileTransferStateNone};
};

// A picture of a message: the full-size picture or its thumbnail (of a picture pair).
class IMSPictureFile : public IMSFile {
 public:
  using IMSFile::IMSFile;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool isThumbnail = false;

  // A built-in smiley ("smiley://") is looked up in the smiley catalogue first.
  bool fileExist() override;
  std::int64_t getThumbSizeType() const override { return isThumbnail ? 160 : 0; }
  std::int64_t maximumDownloadBytes() const override;
  // A built-in smiley counts as uploaded at once.
  bool upload() override;
  bool downloadWithHttpOperation() override;

 protected:
  const char* sessionFolderKey() const override { return "img_path"; }
};

// A voice: a WAV copy on the device, an AMR file on the content service.
class IMSAudioFile : public IMSFile {
 public:
  using IMSFile::IMSFile;

  std::uint32_t duration = 0;  // seconds

  std::string uploadName() override;
  std::string uploadLocalPath() const override;
  // The MD5-named AMR file in the user's temporary folder; nothing when the MD5 is not safe.
  std::string downloadLocalPath() const override;
  std::int64_t maximumDownloadBytes() const override;
  void downloadFinish(bool success, const plat::Error& error) override;
  void uploadFinish(bool success, const std::shared_ptr<CSDentry>& dentry) override;

 protected:
  const char* sessionFolderKey() const override { return "audio_path"; }
};

class IMSVideoFile : public IMSFile {
 public:
  using IMSFile::IMSFile;

  std::uint32_t duration = 0;  // milliseconds
  std::uint32_t width = 0;
  std::uint32_t height = 0;

 protected:
  const char* sessionFolderKey() const override { return "video_path"; }
};
