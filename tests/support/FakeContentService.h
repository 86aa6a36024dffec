#pragma once
// A content service on 127.0.0.1 for tests: it keeps uploaded files, answers downloads (with
// "Range" requests), quick uploads by MD5, static resources and the host list, and records every
// request. Point the client's API and download bases at `baseUrl() + "/"` (the client adds the
// version segment "v0.1").
//
//   FakeContentService cs;
//   cs.requireSession("s-1");                      // other sessions get 403 "CS/SESSION_NOT_FOUND"
//   ... upload through the client ...
//   cs.file(id)->data;                              // the bytes the client sent
//   cs.addFile(FakeContentService::makeFile("d1", "/docs/a.txt", "a.txt", "hello"));
//   cs.server().respond("GET", "/v0.1/dentries/d1", 500, "{}");   // any other answer
//   cs.holdDownloads(); ... cs.releaseDownloads();  // downloads answer only once released
//
// Entries answer as the service writes them: {"dentry_id", "parent_id", "path", "name",
// "scope", "inode": {"md5", "size", "mime"}, ...}.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

class FakeContentService {
 public:
  static constexpr const char* kVersion = "/v0.1";

  struct File {
    std::string dentryId;
    std::string parentId;
    std::string path;
    std::string name;
    unsigned scope = 1;
    std::string mime = "application/octet-stream";
    std::string md5;
    std::string data;
  };

  // A stored file with the fields most tests need.
  static File makeFile(std::string dentryId, std::string path, std::string name, std::string data,
                       std::string md5 = {}, std::string mime = "application/octet-stream");

  FakeContentService();
  ~FakeContentService();
  FakeContentService(const FakeContentService&) = delete;
  FakeContentService& operator=(const FakeContentService&) = delete;

  // Lets held downloads go and stops the server (LoopbackHttpServer::stop): no handler runs after
  // it, also none a test added through server().
  void stop();

  LoopbackHttpServer& server() { return server_; }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const { return server_.baseUrl(); }
  // The authority the host list may name ("127.0.0.1:<port>").
  std::string authority() const;

  // Uploads, downloads and quick uploads with another session are refused with 403 and the
  // server error body of "CS/SESSION_NOT_FOUND". Empty: any session.
  void requireSession(std::string session);
  // The answer of GET /v0.1/hosts: {"data": {"proxy": {"download": proxy}, "default":
  // {"download": fallback}}}; status 500 when `status` says so.
  void setHosts(const std::string& proxy, const std::string& fallback, int status = 200);
  // Uploads answer this status (and body) instead of storing the file; 0 returns to normal.
  void failUploads(int status, std::string body = {});

  // Downloads that arrive from now on wait (at most ten seconds) before they answer, until
  // releaseDownloads(): a test sees what happens while a transfer is still running.
  void holdDownloads();
  void releaseDownloads();

  void addFile(File file);
  std::optional<File> file(const std::string& dentryId) const;
  std::vector<File> files() const;
  void addResource(const std::string& path, std::string data);

  // Requests received, in order (as LoopbackHttpServer records them).
  std::vector<LoopbackHttpRequest> requests() const { return server_.requests(); }
  std::vector<LoopbackHttpRequest> requests(const std::string& method, const std::string& path) const;

  // The error body the service sends for `code`.
  static std::string errorBody(const std::string& code, const std::string& message = "refused");

 private:
  bool sessionAllowed(const LoopbackHttpRequest& request, LoopbackHttpResponse& response) const;
  void serveBytes(const LoopbackHttpRequest& request, LoopbackHttpResponse& response, const std::string& data,
                  const std::string& mime) const;
  static std::string entryJSON(const File& file);

  mutable std::mutex mutex_;
  std::string session_;
  int uploadFailure_ = 0;
  std::string uploadFailureBody_;
  std::map<std::string, File> files_;
  std::map<std::string, std::string> resources_;
  int nextId_ = 1;
  bool downloadsHeld_ = false;
  std::condition_variable downloadsReleased_;
  LoopbackHttpServer server_;
};
