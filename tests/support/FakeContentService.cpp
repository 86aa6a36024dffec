/*
 * Plays a content service on a loopback HTTP server: it takes uploads, serves downloads and static
 * resources, and makes entries from content already stored. The constructor registers the
 * handlers, which work on the same maps that tests fill and read through addFile, file, files and
 * addResource. The server may run handlers while a test calls these methods, so mutex_ guards the
 * maps, the session, the upload failure and the hold on downloads. Tests steer the answers with
 * requireSession, failUploads, setHosts and holdDownloads, and look at what arrived through
 * requests.
 */
#include "support/FakeContentService.h"

#include <chrono>

#include "platform/base/Value.h"

namespace {

std::string fileNameOf(const LoopbackHttpRequest& request) {
  for (const auto& part : request.parts) {
    if (part.name == "file") return part.filename;
  }
  return {};
}

// Parts with a file name are passed over, so an uploaded file is not mistaken for a text field of
// the same name. A missing field reads as empty, which the upload handler takes as not given.
std::string field(const LoopbackHttpRequest& request, const std::string& name) {
  for (const auto& part : request.parts) {
    if (part.name == name && part.filename.empty()) return part.content;
  }
  return {};
}

}  // namespace

FakeContentService::~FakeContentService() {
  // The handlers use the members above the server: none may run (or wait) once they go.
  stop();
}

void FakeContentService::stop() {
  // The release has to come first: a download handler may be waiting on the condition, and the
  // server could not finish stopping while it waits.
  releaseDownloads();
  server_.stop();
}

// Downloads that arrive from now on wait in their handler, after the session check, until
// releaseDownloads or stop is called.
void FakeContentService::holdDownloads() {
  std::lock_guard lock(mutex_);
  downloadsHeld_ = true;
}

void FakeContentService::releaseDownloads() {
  {
    std::lock_guard lock(mutex_);
    downloadsHeld_ = false;
  }
  // Notified after the lock is let go, so the woken handlers can take the mutex at once; each of
  // them checks downloadsHeld_ again before it goes on.
  downloadsReleased_.notify_all();
}

FakeContentService::File FakeContentService::makeFile(std::string dentryId, std::string path,
                                                      std::string name, std::string data, std::string md5,
                                                      std::string mime) {
  File file;
  file.dentryId = std::move(dentryId);
  file.path = std::move(path);
  file.name = std::move(name);
  file.data = std::move(data);
  file.md5 = std::move(md5);
  file.mime = std::move(mime);
  return file;
}

FakeContentService::FakeContentService() {
  const std::string v = kVersion;
  server_.post(v + "/upload", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    // sessionAllowed takes mutex_ itself, so it has to run before the handler locks it; the
    // download and quick handlers keep the same order.
    if (!sessionAllowed(request, response)) return;
    std::lock_guard lock(mutex_);
    // Zero means uploads work. A failure is answered before anything is stored, so a refused
    // upload leaves files_ as it was.
    if (uploadFailure_ != 0) {
      response.status = uploadFailure_;
      response.body = uploadFailureBody_;
      response.contentType = "application/json";
      return;
    }
    File file;
    file.dentryId = field(request, "dentryId");
    // An upload that names no entry gets a new id from the counter, "d" and a number. One that
    // names an entry replaces what is stored under that id.
    if (file.dentryId.empty()) file.dentryId = "d" + std::to_string(nextId_++);
    file.parentId = field(request, "parentId");
    // "filePath" wins over "path" when both are sent.
    file.path = field(request, "filePath").empty() ? field(request, "path") : field(request, "filePath");
    file.name = field(request, "name").empty() ? fileNameOf(request) : field(request, "name");
    // The leading zero lets a missing scope read as 0, where stoul would throw on an empty text;
    // "1" becomes "01" and still reads as 1.
    file.scope = static_cast<unsigned>(std::stoul("0" + field(request, "scope")));
    file.md5 = field(request, "md5");
    for (const auto& part : request.parts) {
      if (part.name == "file") {
        file.data = part.content;
        file.mime = part.contentType;
      }
    }
    files_[file.dentryId] = file;
    response.body = entryJSON(file);
    response.contentType = "application/json";
  });

  server_.get(v + "/download", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    if (!sessionAllowed(request, response)) return;
    // The entry is copied out under the lock, so its bytes are served without holding the mutex.
    std::optional<File> found;
    {
      std::unique_lock lock(mutex_);
      // Held until released; stop() releases them before it waits for the handlers.
      downloadsReleased_.wait(lock, [this] { return !downloadsHeld_; });
      for (const auto& [id, file] : files_) {
        // A dentryId decides alone: the path is compared only when no dentryId was sent, so an
        // unknown id answers 404 even if the path would match.
        if ((!request.param("dentryId").empty() && id == request.param("dentryId")) ||
            (request.param("dentryId").empty() && file.path == request.param("path"))) {
          found = file;
          break;
        }
      }
    }
    if (!found) {
      response.status = 404;
      response.body = errorBody("CS/DENTRY_NOT_FOUND", "no such entry");
      response.contentType = "application/json";
      return;
    }
    serveBytes(request, response, found->data, found->mime);
  });

  server_.get(v + "/static/(.*)", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    std::lock_guard lock(mutex_);
    // The key is the text the route's group captured after "/static/", so addResource takes its
    // path without that prefix. This route checks no session.
    const auto found = resources_.find(request.matches.at(1));
    if (found == resources_.end()) {
      response.status = 404;
      response.body = errorBody("CS/DENTRY_NOT_FOUND", "no such resource");
      response.contentType = "application/json";
      return;
    }
    response.body = found->second;
    response.contentType = "application/octet-stream";
  });

  server_.post(v + "/dentries/actions/quick",
               [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                 if (!sessionAllowed(request, response)) return;
                 const plat::Value body = plat::Value::fromJSON(request.body);
                 std::lock_guard lock(mutex_);
                 for (const auto& [id, stored] : files_) {
                   // Only a stored entry with an md5 can match; without the first test, a request
                   // lacking an md5 would match an entry stored without one.
                   if (!stored.md5.empty() && stored.md5 == body["md5"].stringValue()) {
                     // The new entry is a copy with the same bytes and md5 but its own id, name,
                     // parent and path; the matched entry stays as it is. The handler returns
                     // right after the insertion, so the loop does not go on over the changed map.
                     File file = stored;
                     file.dentryId = "d" + std::to_string(nextId_++);
                     file.name = body["name"].stringValue();
                     file.parentId = body["parent_id"].stringValue();
                     file.path = body["path"].stringValue();
                     files_[file.dentryId] = file;
                     response.body = entryJSON(file);
                     response.contentType = "application/json";
                     return;
                   }
                 }
                 response.status = 404;
                 response.body = errorBody("CS/DENTRY_NOT_FOUND", "no content with this md5");
                 response.contentType = "application/json";
               });
  // Until a test sets hosts, the hosts request answers 500 with an error body.
  setHosts("", "", 500);
}

std::string FakeContentService::authority() const {
  return "127.0.0.1:" + std::to_string(server_.port());
}

// An empty session turns the check off, as sessionAllowed then lets every request through.
void FakeContentService::requireSession(std::string session) {
  std::lock_guard lock(mutex_);
  session_ = std::move(session);
}

// With status 200, hosts "p" and "f" give
// {"data":{"proxy":{"download":"p"},"default":{"download":"f"}}}; with another status both hosts
// are ignored and an error body is sent.
void FakeContentService::setHosts(const std::string& proxy, const std::string& fallback, int status) {
  const std::string body =
      plat::Value::dictionary(
          {{"data",
            plat::Value::dictionary({{"proxy", plat::Value::dictionary({{"download", proxy}})},
                                     {"default", plat::Value::dictionary({{"download", fallback}})}})}})
          .toJSON();
  server_.respond("GET", std::string(kVersion) + "/hosts", status,
                  status == 200 ? body : errorBody("CS/OUT_OF_SERVICE"));
}

// Holds for every upload from now on; a status of 0 lets them succeed again.
void FakeContentService::failUploads(int status, std::string body) {
  std::lock_guard lock(mutex_);
  uploadFailure_ = status;
  uploadFailureBody_ = std::move(body);
}

// Stored under its dentryId, so a second file with the same id replaces the first.
void FakeContentService::addFile(File file) {
  std::lock_guard lock(mutex_);
  files_[file.dentryId] = std::move(file);
}

std::optional<FakeContentService::File> FakeContentService::file(const std::string& dentryId) const {
  std::lock_guard lock(mutex_);
  const auto found = files_.find(dentryId);
  if (found == files_.end()) return std::nullopt;
  // A copy, so the caller may read it while handlers go on changing the map.
  return found->second;
}

std::vector<FakeContentService::File> FakeContentService::files() const {
  std::lock_guard lock(mutex_);
  std::vector<File> out;
  for (const auto& [id, file] : files_)
    out.push_back(file);
  return out;
}

void FakeContentService::addResource(const std::string& path, std::string data) {
  std::lock_guard lock(mutex_);
  resources_[path] = std::move(data);
}

std::vector<LoopbackHttpRequest> FakeContentService::requests(const std::string& method,
                                                              const std::string& path) const {
  std::vector<LoopbackHttpRequest> out;
  for (auto& request : server_.requests()) {
    // The path is compared whole, so callers pass it as the routes are registered, with kVersion
    // in front.
    if (request.method == method && request.path == path) out.push_back(std::move(request));
  }
  return out;
}

std::string FakeContentService::errorBody(const std::string& code, const std::string& message) {
  return plat::Value::dictionary({{"code", code},
                                  {"message", message},
                                  {"request_id", "r-1"},
                                  {"host_id", "h-1"},
                                  {"server_time", "2026-01-05T08:00:00.000+08:00"}})
      .toJSON();
}

bool FakeContentService::sessionAllowed(const LoopbackHttpRequest& request,
                                        LoopbackHttpResponse& response) const {
  std::lock_guard lock(mutex_);
  if (session_.empty() || request.param("session") == session_) return true;
  response.status = 403;
  response.body = errorBody("CS/SESSION_NOT_FOUND", "session not found");
  response.contentType = "application/json";
  return false;
}

void FakeContentService::serveBytes(const LoopbackHttpRequest& request, LoopbackHttpResponse& response,
                                    const std::string& data, const std::string& mime) const {
  response.contentType = mime;
  const std::string range = request.header("Range");
  const std::string prefix = "bytes=";
  // Only an open-ended range such as "bytes=4-" is honoured; "bytes=0-9" does not end in a dash
  // and gets the whole body with the status left as it was.
  if (range.rfind(prefix, 0) == 0 && range.back() == '-') {
    const std::size_t from = std::stoul(range.substr(prefix.size()));
    // For 10 bytes, "bytes=9-" still has one byte to give and "bytes=10-" answers 416. An empty
    // file answers 416 even from 0.
    if (from >= data.size()) {
      response.status = 416;
      return;
    }
    // The library behind the loopback server cuts a 206 body to the asked range itself.
    response.status = 206;
    response.body = data;
    return;
  }
  response.body = data;
}

std::string FakeContentService::entryJSON(const File& file) {
  plat::Value entry = plat::Value::dictionary({{"dentry_id", file.dentryId},
                                               {"parent_id", file.parentId},
                                               {"path", file.path},
                                               {"name", file.name},
                                               {"scope", file.scope},
                                               {"type", 0},
                                               {"service_id", "svc-1"}});
  // The inode id comes from the entry's id, "d1" giving "i-d1", so two entries with the same
  // content still have different inodes. The size is counted from the stored bytes, while the md5
  // is repeated as it was given and not computed.
  entry["inode"] = plat::Value::dictionary({{"inode_id", "i-" + file.dentryId},
                                            {"md5", file.md5},
                                            {"size", static_cast<unsigned long long>(file.data.size())},
                                            {"mime", file.mime}});
  return entry.toJSON();
}
