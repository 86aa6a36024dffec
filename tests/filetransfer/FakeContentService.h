/*
 * Stands in for the upload side of ICommonFileContentService without a network. The three upload
 * methods differ only in the kind they record: each hands its entry and session to answer(), which
 * logs the call, takes the next scripted error and either fails with it or returns the entry as
 * stored. A test fills answers first, using serverError() or urlError() for failures, and reads
 * calls once the work has ended, since neither container has a lock.
 */
#pragma once
// A content service whose answers a test scripts, one per call, and which records every call.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "filetransfer/CommonFileContentService.h"
#include "platform/net/URLError.h"
#include "rest/VXRExtraErrorInfo.h"

// An error carrying a server error body with `code`.
inline plat::Error serverError(const std::string& code) {
  // The same text goes into the body and the localized description, so a test can check either;
  // the error's own code stays 401 whatever the text is.
  auto body = std::make_shared<VXRExtraErrorInfo>();
  body->code = code;
  plat::Value::Dictionary info;
  info[kVXRErrorResponseKey] = plat::Value(std::static_pointer_cast<plat::Object>(body));
  info[plat::Error::kLocalizedDescriptionKey] = code;
  return plat::Error("VXRRestErrorDomain", 401, plat::Value(std::move(info)));
}
inline plat::Error urlError(long long code) {
  return plat::Error(plat::kNSURLErrorDomain, code);
}

class FakeUploadService : public ICommonFileContentService {
 public:
  struct Call {
    std::string kind;
    std::string session;
  };
  std::deque<plat::Error> answers;  // an empty error stores the entry
  std::vector<Call> calls;

  // Downloads are not scripted: these two return an empty URL and no operation, leave calls
  // untouched and never run the completion.
  std::string getDownURL(const std::string&, const std::string&, std::int64_t) override { return ""; }
  std::shared_ptr<ICommonFileDownloadOperation> download(const std::string&, const std::string&,
                                                         const std::string&, std::int64_t, DownloadProgress,
                                                         DownloadCompletion) override {
    return nullptr;
  }
  std::optional<CommonFileDentry> quickUploadByMd5(const CommonFileDentry& t, const std::string&,
                                                   const std::string& session, std::uint32_t,
                                                   plat::Error* e) override {
    return answer("md5", t, session, e);
  }
  std::optional<CommonFileDentry> upload(const CommonFileDentry& t, const std::string&, const plat::Value&,
                                         const std::string& session, const CommonUploadProgressBlock&,
                                         plat::Error* e) override {
    return answer("path", t, session, e);
  }
  std::optional<CommonFileDentry> uploadWithData(const CommonFileDentry& t, const plat::Data&,
                                                 const plat::Value&, const std::string& session,
                                                 const CommonUploadProgressBlock&, plat::Error* e) override {
    return answer("data", t, session, e);
  }

 private:
  std::optional<CommonFileDentry> answer(const std::string& kind, const CommonFileDentry& t,
                                         const std::string& session, plat::Error* e) {
    // Recorded before the outcome is chosen, so failed attempts count as well.
    calls.push_back({kind, session});
    // Stays empty once the script runs out, so later calls succeed: with one error in answers, the
    // first upload fails and the second returns an entry.
    plat::Error next;
    if (!answers.empty()) {
      next = answers.front();
      answers.pop_front();
    }
    if (next) {
      plat::setError(e, next);
      return std::nullopt;
    }
    // Everything but dentryId is the caller's own data; e is not written on success.
    CommonFileDentry stored = t;
    stored.dentryId = "stored";
    return stored;
  }
};
