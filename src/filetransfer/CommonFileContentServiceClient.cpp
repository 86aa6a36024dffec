/*
 * Adapts the content-service interface used by the transfer managers to CSDentry. Uploads build a
 * fresh CSDentry from the target, run synchronously and turn the returned entry back into a plain
 * struct. Downloads come back unstarted, behind a small wrapper that exposes start, cancel,
 * running state and status. No state is kept between calls; the conversions live in the helpers at
 * the top.
 */
#include "filetransfer/CommonFileContentServiceClient.h"

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSExtendUploadData.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/URL.h"

namespace {

class DownloadOperation : public ICommonFileDownloadOperation {
 public:
  // The operation must not be null, since the methods use it unchecked; download() tests it before
  // wrapping.
  explicit DownloadOperation(std::shared_ptr<plat::DownloadRequestOperation> operation)
      : operation_(std::move(operation)) {}
  void start() override { operation_->start(); }
  void cancel() override { operation_->cancel(); }
  bool isExecuting() const override { return operation_->isExecuting(); }
  std::int64_t statusCode() const override {
    const auto response = operation_->response();
    return response ? response->statusCode : 0;
  }

 private:
  std::shared_ptr<plat::DownloadRequestOperation> operation_;
};

// `target.extra` is not carried over: it is filled on results by stored() and has no effect on an
// upload.
std::shared_ptr<CSDentry> entryFor(const CommonFileDentry& target) {
  auto entry = std::make_shared<CSDentry>();
  entry->dentryId = target.dentryId;
  entry->path = target.path;
  entry->parentId = target.parentId;
  entry->name = target.name;
  entry->otherName = target.otherName;
  entry->scope = target.scope;
  return entry;
}

std::optional<CommonFileDentry> stored(const std::shared_ptr<CSDentry>& entry) {
  if (!entry) return std::nullopt;
  CommonFileDentry out;
  out.dentryId = entry->dentryId;
  out.path = entry->path;
  out.parentId = entry->parentId;
  out.name = entry->name;
  out.otherName = entry->otherName;
  out.scope = entry->scope;
  // Keeps the entry's whole dictionary, so callers can read fields that CommonFileDentry has no
  // member for.
  out.extra = entry->JSONDictionary();
  return out;
}

// Anything but a dictionary gives nothing, and the uploads then pass a null pointer. The numbers
// are read as 64 bits and cut to 32, so they must stay below 4294967296: 4294967297 would arrive
// as 1.
std::optional<CSExtendUploadData> extendFor(const plat::Value& value) {
  if (!value.isDictionary()) return std::nullopt;
  CSExtendUploadData extend;
  if (const auto* path = value["filePath"].asString()) extend.filePath = *path;
  extend.infoJson = value["infoJson"];
  extend.metaJson = value["metaJson"];
  extend.chunks = static_cast<std::uint32_t>(value["chunks"].unsignedLongLongValue());
  extend.chunk = static_cast<std::uint32_t>(value["chunk"].unsignedLongLongValue());
  extend.chunkSize = static_cast<std::uint32_t>(value["chunkSize"].unsignedLongLongValue());
  extend.pos = static_cast<std::uint32_t>(value["pos"].unsignedLongLongValue());
  extend.expireDays = static_cast<std::uint32_t>(value["expireDays"].unsignedLongLongValue());
  return extend;
}

CSDentry::ProgressBlock progressFor(const CommonUploadProgressBlock& progress) {
  if (!progress) return nullptr;
  // Drops the step count: a call with (100, 300, 1000) reaches the caller as (300, 1000). The
  // block is captured by copy, so it does not depend on the caller's reference.
  return [progress](std::int64_t, std::int64_t total, std::int64_t expected) { progress(total, expected); };
}

}  // namespace

void CommonFileContentServiceClient::installIfMissing() {
  // A service that is already installed, such as a test's, stays in place.
  if (!shared()) setShared(std::make_shared<CommonFileContentServiceClient>());
}

std::string CommonFileContentServiceClient::getDownURL(const std::string& session,
                                                       const std::string& dentryId, std::int64_t size) {
  if (dentryId.empty()) return {};
  // An address that cannot be built also becomes "", so callers have a single failure value to
  // handle.
  return CSDentry::getDownURLWithSession(session, dentryId, "", size).value_or("");
}

std::shared_ptr<ICommonFileDownloadOperation> CommonFileContentServiceClient::download(
    const std::string& url, const std::string& localPath, const std::string& fileIdentifier,
    std::int64_t expectedFileBytes, DownloadProgress progress, DownloadCompletion completion) {
  CSDentry::FileProgressBlock fileProgress;
  if (progress) {
    // Passes on the step and the two whole-file counts and drops the two counts between them. With
    // 10 new bytes on a file now at 510 of 1000, the caller gets (10, 510, 1000), whatever the
    // dropped counts say.
    fileProgress = [progress = std::move(progress)](
                       const auto&, std::int64_t bytes, std::int64_t, std::int64_t, std::int64_t fileRead,
                       std::int64_t fileExpected) { progress(bytes, fileRead, fileExpected); };
  }
  const auto address = plat::URL::parse(url);
  if (!address) {
    // No address (an empty dentry id): the transfer fails at once, as the client fails it.
    if (completion) completion(false, cs_argumentError());
    return nullptr;
  }
  // Auto-start is off because the interface promises an unstarted download: the wrapper stores the
  // operation in its entry and then starts it itself.
  auto operation = CSDentry::download(*address, localPath, fileIdentifier, /*shouldAutoStart=*/false,
                                      std::move(fileProgress), std::move(completion), expectedFileBytes);
  if (!operation) return nullptr;
  return std::make_shared<DownloadOperation>(std::move(operation));
}

std::optional<CommonFileDentry> CommonFileContentServiceClient::quickUploadByMd5(
    const CommonFileDentry& target, const std::string& md5, const std::string& session,
    std::uint32_t expireDays, plat::Error* error) {
  // Only the digest is passed, with neither a path nor bytes, so this call has no progress to
  // report.
  return stored(entryFor(target)->quickUploadByMd5(md5, session, expireDays, error));
}

std::optional<CommonFileDentry> CommonFileContentServiceClient::upload(
    const CommonFileDentry& target, const std::string& localPath, const plat::Value& extendUploadData,
    const std::string& session, const CommonUploadProgressBlock& progress, plat::Error* error) {
  const auto extend = extendFor(extendUploadData);
  // The pointer refers to the local `extend`, which is enough because the upload is synchronous;
  // it must not be kept beyond the call.
  return stored(entryFor(target)->upload(localPath, extend ? &*extend : nullptr, session,
                                         progressFor(progress), error));
}

std::optional<CommonFileDentry> CommonFileContentServiceClient::uploadWithData(
    const CommonFileDentry& target, const plat::Data& data, const plat::Value& extendUploadData,
    const std::string& session, const CommonUploadProgressBlock& progress, plat::Error* error) {
  const auto extend = extendFor(extendUploadData);
  return stored(entryFor(target)->uploadWithData(data, extend ? &*extend : nullptr, session,
                                                 progressFor(progress), error));
}
