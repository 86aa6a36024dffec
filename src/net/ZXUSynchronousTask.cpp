#include "net/ZXUSynchronousTask.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/dispatch/QueueAnswer.h"
#include "platform/files/FileModes.h"
#include "platform/net/URLError.h"

namespace {

bool refuseOnDelegateQueue(const plat::URLSession& session, const plat::URLRequest& request,
                           plat::Error* error) {
  if (!session.delegateQueue()->isCurrent()) return false;
  plat::setError(error, plat::makeURLError(plat::kURLErrorUnknown, request.url,
                                           "a blocking call on the session's own delegate queue"));
  return true;
}

std::optional<plat::Data> sendData(const plat::URLSession& session, const plat::URLRequest& request,
                                   std::optional<plat::Data> body,
                                   std::optional<plat::HTTPURLResponse>* response, plat::Error* error) {
  if (refuseOnDelegateQueue(session, request, error)) return std::nullopt;
  // The answer comes on the session's queue: waited for there, so that a queue no thread may
  // drain is run by this caller.
  const plat::QueueAnswer answered(session.delegateQueue());
  std::optional<plat::Data> result;
  // The answer is held by value: the caller may be gone the moment it is given.
  auto completion = [&, answered](plat::Data data, std::optional<plat::HTTPURLResponse> answer,
                                  plat::Error failure) {
    if (response) *response = std::move(answer);
    if (failure) {
      plat::setError(error, std::move(failure));
    } else {
      plat::setError(error, plat::Error());
      result = std::move(data);
    }
    answered.give();
  };
  auto task = body ? session.uploadTask(request, std::move(*body), completion)
                   : session.dataTask(request, completion);
  task->resume();
  answered.wait();
  return result;
}

}  // namespace

std::optional<plat::Data> zxu_sendSynchronousDataTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error) {
  return sendData(session, request, std::nullopt, response, error);
}

std::optional<plat::Data> zxu_sendSynchronousDataTaskWithURL(const plat::URLSession& session,
                                                             const std::string& url,
                                                             std::optional<plat::HTTPURLResponse>* response,
                                                             plat::Error* error) {
  return sendData(session, plat::URLRequest(url), std::nullopt, response, error);
}

std::optional<std::string> zxu_sendSynchronousDownloadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error) {
  if (refuseOnDelegateQueue(session, request, error)) return std::nullopt;
  static std::atomic<unsigned long> counter{0};
  const plat::QueueAnswer answered(session.delegateQueue());
  std::optional<std::string> result;
  auto task = session.downloadTask(
      request,
      [&, answered](std::string location, std::optional<plat::HTTPURLResponse> answer, plat::Error failure) {
        if (response) *response = std::move(answer);
        if (!failure) {
          // The session removes its file when this returns: move it where the caller can keep it.
          std::error_code ec;
          const auto kept =
              std::filesystem::temp_directory_path(ec) /
              ("campus-kept-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
          std::filesystem::rename(location, kept, ec);
          const bool moved =
              !ec || plat::copyFile(location, kept, std::filesystem::copy_options::overwrite_existing, ec);
          if (!moved) {
            failure = plat::makeURLError(plat::kURLErrorCannotCreateFile, request.url);
          } else {
            result = kept.string();
          }
        }
        plat::setError(error, failure);
        answered.give();
      });
  task->resume();
  answered.wait();
  return result;
}

std::optional<std::string> zxu_sendSynchronousDownloadTaskWithURL(
    const plat::URLSession& session, const std::string& url, std::optional<plat::HTTPURLResponse>* response,
    plat::Error* error) {
  return zxu_sendSynchronousDownloadTaskWithRequest(session, plat::URLRequest(url), response, error);
}

std::optional<plat::Data> zxu_sendSynchronousUploadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request, const plat::Data& body,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error) {
  return sendData(session, request, body, response, error);
}

std::optional<plat::Data> zxu_sendSynchronousUploadTaskWithRequest(
    const plat::URLSession& session, const plat::URLRequest& request, const std::string& filePath,
    std::optional<plat::HTTPURLResponse>* response, plat::Error* error) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file) {
    plat::setError(error, plat::makeURLError(plat::kURLErrorResourceUnavailable, request.url,
                                             "cannot read " + filePath));
    return std::nullopt;
  }
  const plat::Data body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return sendData(session, request, body, response, error);
}
