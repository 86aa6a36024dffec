// Downloads of CSDentry into local files, and the builders of download and resource addresses.

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSException.h"
#include "contentservice/CSTransferSupport.h"
#include "foundation/ZXULog.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/URLEncoding.h"

namespace {

// Tests only for emptiness, so a text of blanks counts as present.
bool present(const std::string& text) {
  return !text.empty();
}

// Runs inside the caller's own call, so the callback fires before the download function has
// returned.
void failAtOnce(const CSDentry::CallBackBlock& callback) {
  if (callback) callback(false, cs_argumentError());
}

// The query of the download resource.
plat::Value downloadQuery(const std::string& session, const std::string& dentryId, const std::string& path,
                          std::int64_t size) {
  plat::Value query = plat::Value::dictionary();
  // The id wins and the path is then left out altogether. Callers check beforehand that at least
  // one is present; otherwise an empty "path" would go out.
  if (present(dentryId)) {
    query["dentryId"] = dentryId;
  } else {
    query["path"] = path;
  }
  // Zero means that no size was asked for, so the key is left out instead of being sent as 0.
  if (size != 0) query["size"] = size;
  if (present(session)) query["session"] = session;
  return query;
}

// The marker for "no extension" cannot be 0, because 0 already stands for "jpg". With ext 1 the
// query gains "ext" = "png"; with kNoExt it stays as it was.
void putExt(plat::Value& query, std::int64_t ext) {
  if (ext != CSDentry::kNoExt) query["ext"] = CSDentry::getExtStringFromType(ext);
}

// The bound of a download whose size the caller may not know: its own, a picture's when a
// picture size is asked, a file's otherwise.
std::int64_t fileBound(std::int64_t maximumFileBytes, std::int64_t pictureSize) {
  // The caller's own bound comes first: (1000, 200) gives 1000, (0, 200) gives the picture bound
  // of 64 * 1024 * 1024 = 67108864 bytes, and (0, 0) gives the default file bound.
  if (maximumFileBytes > 0) return maximumFileBytes;
  return pictureSize != 0 ? CSDentry::kMaximumPictureFileBytes : plat::URLRequest::kDefaultMaximumFileLength;
}

// Starts a download whose failure writes an exception record; answers the started operation.
CSDentry::DownloadOperationPtr startRecordedDownload(const std::string& url, const std::string& localURI,
                                                     const plat::Value& query,
                                                     CSDentry::ProgressBlock progress,
                                                     CSDentry::CallBackBlock callback,
                                                     std::int64_t maximumFileBytes) {
  // With resuming off and overwriting on, each run fetches the whole file again and replaces what
  // is at localURI.
  auto operation =
      std::make_shared<plat::DownloadRequestOperation>(plat::URLRequest(url), localURI,
                                                       /*shouldResume=*/false, /*shouldOverwrite=*/true);
  operation->setMaximumFileSize(maximumFileBytes);
  if (progress) operation->setProgressBlock(std::move(progress));
  // Everything is set before start(), so that even a download that ends quickly finds its limit
  // and handlers in place. The handlers capture by value because they run after this function has
  // returned, and the callback is copied, not moved, because both of them need it.
  operation->setCompletionBlockWithSuccess(
      [callback](const std::shared_ptr<plat::DownloadRequestOperation>&) {
        if (callback) callback(true, plat::Error());
      },
      [callback, query](const std::shared_ptr<plat::DownloadRequestOperation>& op, const plat::Error& error) {
        // The converted error goes both to the exception record and to the caller, so the two can
        // be matched. The operation comes in as a parameter; capturing the shared pointer in its
        // own handler would make the operation hold a reference to itself.
        const plat::Error converted = CSErrorCode::getVXRErrorWithZXUDownloadError(error);
        const auto response = op->response();
        const plat::URLRequest sent = op->sentRequest();
        plat::Value body;
        // An error reply may carry a body. It is recorded only when it parses as JSON; with no
        // bytes, or with bytes that do not parse, body stays null and the record is still written.
        if (const auto* bytes = error.userInfo[plat::kDownloadErrorResponseDataKey].asData()) {
          plat::Error parseError;
          body = plat::Value::fromJSON(std::string(bytes->begin(), bytes->end()), &parseError);
          if (parseError) body = plat::Value();
        }
        // The request and response are passed as pointers to locals, valid only during this call;
        // a failure without a response passes null. The record is written before the callback
        // runs, so it does not depend on what the callback does.
        CSLogExceptionRecord(&sent, response ? &*response : nullptr, plat::Value(), body, query, &converted);
        if (callback) callback(false, converted);
      });
  operation->start();
  return operation;
}

// Empty when the environment has no download address. Callers must test the result before
// dereferencing it, and they treat the empty case like a missing argument.
std::optional<std::string> downloadBase() {
  const auto down = CSEnvironment::currentDownURL();
  if (!down) return std::nullopt;
  return *down + "/download";
}

}  // namespace

CSDentry::DownloadOperationPtr CSDentry::download(const std::string& session, const std::string& localURI,
                                                  const std::string& dentryId, const std::string& path,
                                                  std::int64_t size, ProgressBlock progress,
                                                  CallBackBlock callBackBlock,
                                                  std::int64_t maximumFileBytes) {
  const auto base = downloadBase();
  // A null return means that the failure has already been reported through the callback, so the
  // caller has no operation to wait for or cancel.
  if (!present(localURI) || (!present(dentryId) && !present(path)) || !base) {
    failAtOnce(callBackBlock);
    return nullptr;
  }
  const plat::Value query = downloadQuery(session, dentryId, path, size);
  // The same query builds the address and goes along for the exception record, so a recorded
  // failure shows the values that were sent.
  return startRecordedDownload(cs_addressWithQuery(*base, query), localURI, query, std::move(progress),
                               std::move(callBackBlock), fileBound(maximumFileBytes, size));
}

void CSDentry::download(const std::string& session, const std::string& localURI, const std::string& dentryId,
                        const std::string& path, std::int64_t size, CallBackBlock callBackBlock,
                        std::int64_t maximumFileBytes) {
  // The explicit empty ProgressBlock selects the overload with a progress argument; the returned
  // operation is dropped, so callers of this form learn the outcome only from the callback.
  download(session, localURI, dentryId, path, size, ProgressBlock(), std::move(callBackBlock),
           maximumFileBytes);
}

void CSDentry::download(const std::string& session, const std::string& localURI, const std::string& dentryId,
                        const std::string& path, std::int64_t size, std::int64_t ext,
                        CallBackBlock callBackBlock) {
  // The checks are repeated here instead of delegating, because "ext" must enter the query before
  // the address is built and the other overloads have no parameter for it.
  const auto base = downloadBase();
  if (!present(localURI) || (!present(dentryId) && !present(path)) || !base) {
    failAtOnce(callBackBlock);
    return;
  }
  plat::Value query = downloadQuery(session, dentryId, path, size);
  putExt(query, ext);
  // An extension names a picture's encoding.
  startRecordedDownload(cs_addressWithQuery(*base, query), localURI, query, nullptr, std::move(callBackBlock),
                        fileBound(ext != kNoExt ? kMaximumPictureFileBytes : 0, size));
}

CSDentry::DownloadOperationPtr CSDentry::download(const plat::URL& url, const std::string& localURI,
                                                  const std::string& fileIdentifier, bool shouldAutoStart,
                                                  FileProgressBlock progress, CallBackBlock callBackBlock,
                                                  std::int64_t expectedFileBytes) {
  if (url.absoluteString().empty() || !present(localURI)) {
    failAtOnce(callBackBlock);
    return nullptr;
  }
  // Resuming is on here, unlike in startRecordedDownload, and fileIdentifier ties a later run to
  // the partial file. The same identifier must therefore be passed again to continue a download.
  auto operation = std::make_shared<plat::DownloadRequestOperation>(plat::URLRequest(url.absoluteString()),
                                                                    localURI, /*shouldResume=*/true,
                                                                    /*shouldOverwrite=*/true, fileIdentifier);
  if (progress) operation->setFileProgressBlock(std::move(progress));
  operation->setExpectedFileSize(expectedFileBytes);
  operation->setCompletionBlockWithSuccess(
      [callBackBlock](const std::shared_ptr<plat::DownloadRequestOperation>&) {
        if (callBackBlock) callBackBlock(true, plat::Error());
      },
      [callBackBlock](const std::shared_ptr<plat::DownloadRequestOperation>&, const plat::Error& error) {
        // Uses the same converter as startRecordedDownload, so callers get the same kind of error
        // from either form of download.
        if (callBackBlock) callBackBlock(false, CSErrorCode::getVXRErrorWithZXUDownloadError(error));
      });
  // The handlers are already set at this point, so a caller that passed false only has to keep the
  // returned operation and start it later.
  if (shouldAutoStart) operation->start();
  return operation;
}

void CSDentry::resource(const std::string& leading, const std::string& localURI, const std::string& path,
                        std::int64_t size, CallBackBlock callBackBlock) {
  resource(leading, localURI, path, size, kNoExt, std::move(callBackBlock));
}

void CSDentry::resource(const std::string& leading, const std::string& localURI, const std::string& path,
                        std::int64_t size, std::int64_t ext, CallBackBlock callBackBlock) {
  const auto down = CSEnvironment::currentDownURL();
  std::string escaped;
  // A leading part of "." or ".." is refused because URL handling resolves such segments away:
  // "<address>/../static" would climb out of the configured address, and percent escaping does not
  // change dots. The path has its own check in cs_escapedTreePath, which also fills escaped.
  if (!present(localURI) || !present(path) || !down || !cs_escapedTreePath(path, &escaped) ||
      leading == "." || leading == "..") {
    failAtOnce(callBackBlock);
    return;
  }
  std::string url = *down;
  if (present(leading)) url += "/" + plat::percentEscapePathSegment(leading);
  url += "/static";
  // Keeps exactly one slash after "static": with leading "im", the escaped paths "a/b.png" and
  // "/a/b.png" both end in "/im/static/a/b.png".
  if (!escaped.starts_with('/')) url += "/";
  url += escaped;
  plat::Value query = plat::Value::dictionary();
  if (size != 0) query["size"] = size;
  putExt(query, ext);
  // No session is part of this query, as resource() takes none. The bound follows from size alone:
  // any non-zero size gives the picture bound.
  startRecordedDownload(cs_addressWithQuery(url, query), localURI, query, nullptr, std::move(callBackBlock),
                        fileBound(0, size));
}

std::optional<std::string> CSDentry::getDownURLWithSession(const std::string& session,
                                                           const std::string& dentryId,
                                                           const std::string& path, std::int64_t size) {
  const auto base = downloadBase();
  if ((!present(dentryId) && !present(path)) || !base) {
    ZXU_LOG_ERROR("参数错误， dentryId与path必须二选一");
    return std::nullopt;
  }
  // Built by the same helpers as download(), so equal arguments give the same address that a
  // download without an extension would request.
  return cs_addressWithQuery(*base, downloadQuery(session, dentryId, path, size));
}

std::optional<std::string> CSDentry::getResourceURLWithSession(const std::string& session,
                                                               const std::string& path, std::int64_t size) {
  const auto down = CSEnvironment::currentDownURL();
  std::string escaped;
  // The path goes through the same escaping as in resource(), but this form takes no leading part
  // and does add the session when one is given.
  if (!present(path) || !down || !cs_escapedTreePath(path, &escaped)) {
    ZXU_LOG_ERROR("参数错误, path为必选");
    return std::nullopt;
  }
  plat::Value query = plat::Value::dictionary();
  if (size != 0) query["size"] = size;
  if (present(session)) query["session"] = session;
  return cs_addressWithQuery(*down + "/static" + (escaped.starts_with('/') ? "" : "/") + escaped, query);
}

std::optional<std::string> CSDentry::getRealURLWithSession(const std::string& session,
                                                           const std::string& dentryId,
                                                           const std::string& path, std::int64_t size,
                                                           const std::string& ext) {
  // Built on the API address, not the download address, so this builder can fail or work
  // independently of the other two.
  const auto api = CSEnvironment::currentAPIURL();
  if ((!present(dentryId) && !present(path)) || !api) {
    ZXU_LOG_ERROR("参数错误， dentryId与path必须二选一");
    return std::nullopt;
  }
  plat::Value query = downloadQuery(session, dentryId, path, size);
  // Here ext is the text itself, not a number for getExtStringFromType; an empty one leaves the
  // key out.
  if (present(ext)) query["ext"] = ext;
  return cs_addressWithQuery(*api + "/realUrl", query);
}
