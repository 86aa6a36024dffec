#pragma once
// The file-transfer seam served by the content-service client: download addresses and resumable
// downloads of entries, and uploads of files, data and known content.
#include "filetransfer/CommonFileContentService.h"

class CommonFileContentServiceClient : public ICommonFileContentService {
 public:
  // Installs a client as the shared service unless one is installed already.
  static void installIfMissing();

  std::string getDownURL(const std::string& session, const std::string& dentryId, std::int64_t size) override;
  // The callback runs at once when the address or the path is empty; otherwise on the main queue.
  std::shared_ptr<ICommonFileDownloadOperation> download(const std::string& url, const std::string& localPath,
                                                         const std::string& fileIdentifier,
                                                         std::int64_t expectedFileBytes,
                                                         DownloadProgress progress,
                                                         DownloadCompletion completion) override;

  std::optional<CommonFileDentry> quickUploadByMd5(const CommonFileDentry& target, const std::string& md5,
                                                   const std::string& session, std::uint32_t expireDays,
                                                   plat::Error* error) override;
  // `extendUploadData` is a dictionary of the upload's extra fields ("filePath", "infoJson",
  // "metaJson", "chunks", "chunk", "chunkSize", "pos", "expireDays"), or nothing.
  std::optional<CommonFileDentry> upload(const CommonFileDentry& target, const std::string& localPath,
                                         const plat::Value& extendUploadData, const std::string& session,
                                         const CommonUploadProgressBlock& progress,
                                         plat::Error* error) override;
  std::optional<CommonFileDentry> uploadWithData(const CommonFileDentry& target, const plat::Data& data,
                                                 const plat::Value& extendUploadData,
                                                 const std::string& session,
                                                 const CommonUploadProgressBlock& progress,
                                                 plat::Error* error) override;
};
