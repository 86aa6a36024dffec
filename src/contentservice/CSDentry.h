#pragma once
// A file or directory entry of the content service, and every operation on entries: the REST
// calls (checked here, then sent through CSContentServiceManager's entry service), uploads,
// quick uploads, packing, and downloads into local files.
//
//   auto entry = std::make_shared<CSDentry>();
//   entry->path = "/im/files";
//   entry->name = "notes.txt";
//   entry->scope = 1;
//   plat::Error error;
//   auto stored = entry->upload("/tmp/notes.txt", nullptr, session, &error);
//
// A session is the caller's opaque content-service text; it travels only as the query value
// "session". Text arguments are "present" when not empty, lists when given. A failed check
// answers the argument error (CSErrorCode.h) and sends nothing; a failed exchange answers the
// error of the access object (or the upload or download converter) and writes one exception
// record. Every synchronous operation blocks the calling thread: keep it off the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contentservice/CSExtendUploadData.h"
#include "contentservice/CSInode.h"
#include "contentservice/CSPackProcessModel.h"
#include "foundation/ZXUJSONSerializing.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/net/URL.h"

namespace plat {
class DownloadRequestOperation;
}

using CSDentryList = std::vector<std::shared_ptr<class CSDentry>>;
using CSIdList = std::optional<std::vector<std::string>>;

class CSDentry : public plat::Object, public ZXUJSONSerializing {
 public:
  // Bytes in this step, bytes so far, bytes expected.
  using ProgressBlock = std::function<void(std::int64_t bytes, std::int64_t total, std::int64_t expected)>;
  // The resumable download's progress: the operation, this run's step, read and expected, then
  // the totals for the whole file including an earlier partial download.
  using FileProgressBlock = std::function<void(
      const std::shared_ptr<plat::DownloadRequestOperation>& operation, std::int64_t bytes,
      std::int64_t totalRead, std::int64_t totalExpected, std::int64_t fileRead, std::int64_t fileExpected)>;
  // Success: true and an empty error; failure: false and the error.
  using CallBackBlock = std::function<void(bool success, const plat::Error& error)>;
  using DownloadOperationPtr = std::shared_ptr<plat::DownloadRequestOperation>;

  // The extension number that sends no "ext".
  static constexpr std::int64_t kNoExt = INT64_MAX;

  std::string dentryId;
  std::string serviceId;
  std::string parentId;
  std::string path;
  std::string type;  // the service's number as decimal text
  std::string inodeId;
  std::string name;
  std::string otherName;
  plat::Value info;  // dictionary
  std::uint32_t scope = 0;
  std::uint64_t uid = 0;
  std::uint32_t hits = 0;
  std::uint64_t createAt = 0;
  std::uint64_t updateAt = 0;
  std::uint64_t expireAt = 0;
  std::uint32_t flag = 0;
  std::optional<CSInode> inode;

  std::string className() const override { return "CSDentry"; }

  // Model mapping. A member of the wrong kind fails the whole record; "type" takes a number as
  // its decimal text; writing gives "type" back as a number when it is numeric text.
  static std::shared_ptr<CSDentry> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  static AnswerDeclaration modelClass();
  std::shared_ptr<CSDentry> copy() const;
  bool isEqual(const CSDentry& other) const;

  // 0 "jpg", 1 "png", 2 "bmp", 3 "jpeg", 4 "gif", anything else "".
  static std::string getExtStringFromType(std::int64_t type);

  // --- Entry operations (the receiver supplies the entry's fields) ---

  // A directory entry: session, a parent id or a path, and a name; scope 0 or 1.
  std::shared_ptr<CSDentry> create(const std::string& session, std::uint64_t capacity,
                                   std::uint32_t expireDays, plat::Error* error = nullptr) const;
  // The other name and info: session and id.
  std::shared_ptr<CSDentry> edit(const std::string& session, plat::Error* error = nullptr) const;

  static plat::Value getCapacity(const std::string& session, const std::string& dentryId,
                                 plat::Error* error = nullptr);
  static std::shared_ptr<CSDentry> get(const std::string& session, const std::string& dentryId,
                                       plat::Error* error = nullptr);
  // Session, and an id list or a path list (the id list wins).
  static std::optional<CSDentryList> multiGet(const std::string& session, const std::string& orderby,
                                              const CSIdList& dentryIds, const CSIdList& paths,
                                              plat::Error* error = nullptr);
  static bool move(const std::string& session, const std::string& dentryId, const std::string& dstDentryId,
                   plat::Error* error = nullptr);
  static bool multiMove(const std::string& session, const std::string& parentId,
                        const std::string& dstDentryId, const CSIdList& dentryIds,
                        plat::Error* error = nullptr);
  static bool addHits(const std::string& dentryId, std::uint64_t hits, plat::Error* error = nullptr);
  static bool addMultiHits(const CSIdList& dentryIds, const plat::Value& hits, plat::Error* error = nullptr);
  static bool deleteWithSession(const std::string& session, const std::string& dentryId,
                                plat::Error* error = nullptr);
  static bool multiDelete(const std::string& session, const std::string& parentId, const CSIdList& dentryIds,
                          plat::Error* error = nullptr);
  static bool share(const std::string& session, const std::string& dentryId, const std::string& password,
                    plat::Error* error = nullptr);
  static bool unShare(const std::string& session, const std::string& dentryId, plat::Error* error = nullptr);
  static std::shared_ptr<CSDentry> getShare(const std::string& dentryId, plat::Error* error = nullptr);
  static plat::Value checkPassword(const std::string& password, const std::string& dentryId,
                                   plat::Error* error = nullptr);
  // Session, and an id or a path (the id wins); limit 0 sends none.
  static std::optional<CSDentryList> list(const std::string& session, const std::string& dentryId,
                                          const std::string& path, const std::string& filter,
                                          const std::string& orderby, std::uint32_t limit,
                                          plat::Error* error = nullptr);

  // --- Upload ---

  // Bytes and session; with an id, scope at most 1; without, a file path in the extra data or
  // (a parent id or a path) and a name, and scope at most 1. Success is the entry the server
  // answered with status 200; any other answer is an error.
  std::shared_ptr<CSDentry> uploadWithData(const plat::Data& data, const CSExtendUploadData* extend,
                                           const std::string& session, ProgressBlock uploadProgress,
                                           plat::Error* error = nullptr) const;
  std::shared_ptr<CSDentry> uploadWithData(const plat::Data& data, const CSExtendUploadData* extend,
                                           const std::string& session, plat::Error* error = nullptr) const;
  // Reads the file whole and uploads its bytes (an unreadable file fails the bytes check).
  std::shared_ptr<CSDentry> upload(const std::string& filePath, const CSExtendUploadData* extend,
                                   const std::string& session, ProgressBlock uploadProgress,
                                   plat::Error* error = nullptr) const;
  std::shared_ptr<CSDentry> upload(const std::string& filePath, const CSExtendUploadData* extend,
                                   const std::string& session, plat::Error* error = nullptr) const;
  // An entry made from content the service already holds: MD5, session, a parent id or a path,
  // a name, scope at most 1. No bytes are sent.
  std::shared_ptr<CSDentry> quickUploadByMd5(const std::string& md5, const std::string& session,
                                             std::uint32_t expireDays, plat::Error* error = nullptr) const;
  std::shared_ptr<CSDentry> quickUploadWithData(const plat::Data& data, const std::string& session,
                                                std::uint32_t expireDays, plat::Error* error = nullptr) const;
  std::shared_ptr<CSDentry> quickUpload(const std::string& filePath, const std::string& session,
                                        std::uint32_t expireDays, plat::Error* error = nullptr) const;
  // Which chunks the service holds: session, a path or a parent id, chunks not 0, a name.
  plat::Value uploadStatus(const std::string& session, std::int64_t chunks,
                           plat::Error* error = nullptr) const;
  // Several entries packed into one. Session; an id or a path dictionary; the entry's id, or the
  // file path, or (a parent id or a path) and a name; scope at most 1.
  plat::Value asynPack(const std::string& session, bool rename, const plat::Value& dentryIds,
                       const plat::Value& paths, const std::string& filePath, std::uint32_t expireDays,
                       plat::Error* error = nullptr) const;
  // The older synchronous form of packing (kept for its callers; prefer asynPack).
  std::shared_ptr<CSDentry> pack(const std::string& session, bool rename, const plat::Value& dentryIds,
                                 const plat::Value& paths, const std::string& filePath,
                                 std::uint32_t expireDays, plat::Error* error = nullptr) const;
  // Session, and an id or a path. A failed exchange is an error with no model.
  std::optional<CSPackProcessModel> packProcess(const std::string& session, const std::string& dentryId,
                                                const std::string& path, plat::Error* error = nullptr) const;

  // --- Download (the callback runs on the main queue; a failed check calls it at once, on the
  // calling thread) ---
  //
  // A download's body is bounded on its decoded bytes (see plat::DownloadRequestOperation): by
  // `maximumFileBytes` when the caller gives one (plat::URLRequest::fileLengthBound of the size it
  // knows, or the bound of the kind it downloads), else by a picture's bound when a picture size
  // is asked, else by a file's.
  static constexpr std::int64_t kMaximumPictureFileBytes = 64ll * 1024 * 1024;
  static constexpr std::int64_t kMaximumVoiceFileBytes = 8ll * 1024 * 1024;

  // Local path, and an id or a path. Always starts from the beginning and replaces the file.
  static DownloadOperationPtr download(const std::string& session, const std::string& localURI,
                                       const std::string& dentryId, const std::string& path,
                                       std::int64_t size, ProgressBlock progress, CallBackBlock callBackBlock,
                                       std::int64_t maximumFileBytes = 0);
  static void download(const std::string& session, const std::string& localURI, const std::string& dentryId,
                       const std::string& path, std::int64_t size, CallBackBlock callBackBlock,
                       std::int64_t maximumFileBytes = 0);
  static void download(const std::string& session, const std::string& localURI, const std::string& dentryId,
                       const std::string& path, std::int64_t size, std::int64_t ext,
                       CallBackBlock callBackBlock);
  // Any address; the partial file is kept under `fileIdentifier` and a later run continues it.
  // Started only when `shouldAutoStart`; answered either way. A file of other than
  // `expectedFileBytes` (when above 0) fails as incomplete.
  static DownloadOperationPtr download(const plat::URL& url, const std::string& localURI,
                                       const std::string& fileIdentifier, bool shouldAutoStart,
                                       FileProgressBlock progress, CallBackBlock callBackBlock,
                                       std::int64_t expectedFileBytes = 0);
  // "<download address>[/<leading>]/static/<path>".
  static void resource(const std::string& leading, const std::string& localURI, const std::string& path,
                       std::int64_t size, CallBackBlock callBackBlock);
  static void resource(const std::string& leading, const std::string& localURI, const std::string& path,
                       std::int64_t size, std::int64_t ext, CallBackBlock callBackBlock);

  // --- Address builders (nothing is sent) ---
  static std::optional<std::string> getDownURLWithSession(const std::string& session,
                                                          const std::string& dentryId,
                                                          const std::string& path, std::int64_t size);
  static std::optional<std::string> getResourceURLWithSession(const std::string& session,
                                                              const std::string& path, std::int64_t size);
  static std::optional<std::string> getRealURLWithSession(const std::string& session,
                                                          const std::string& dentryId,
                                                          const std::string& path, std::int64_t size,
                                                          const std::string& ext);

  // The upload's multipart text fields, in the order of decision (the client writes them sorted).
  plat::Value uploadFields(const CSExtendUploadData* extend) const;
};

bool operator==(const CSDentry& a, const CSDentry& b);
