/*
 * Builds lesson movies, PDFs and page pictures on request and answers them over HTTP. A route
 * turns the id in its path into a number and calls movie, pdf or page, which looks the resource up
 * in the store and returns its bytes, or an empty string when nothing fits. serveBytes makes a 404
 * of the empty string and otherwise sends the bytes with their content type. Movies and page
 * pictures go through one cache shared by the whole process; a PDF is built on each call.
 */
#include "devbackend/elearning/DevElearningMediaHost.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "devbackend/DevHttp.h"
#include "devbackend/DevMovies.h"
#include "devbackend/DevPdf.h"
#include "devbackend/DevPictures.h"
#include "devbackend/DevSessions.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/video/MovieFile.h"

namespace {

using json = nlohmann::json;
using In = httplib::Request;
using Out = httplib::Response;

constexpr int kVideo = 1, kDocument = 2;

// The type is checked as well as the id: a document's id asked for as a movie gives null, and so a
// 404.
const json* resourceOfType(const DevElearningStore& store, long long id, int type) {
  const json* resource = store.resource(id);
  return resource && resource->value("type", 0) == type ? resource : nullptr;
}

// Made once per file and kept: the seed does not change while the backend runs.
class Cache {
 public:
  template <class Make>
  std::string get(const std::string& key, Make make) {
    {
      const std::lock_guard lock(mutex_);
      if (const auto found = files_.find(key); found != files_.end()) return found->second;
    }
    // Made outside the lock, so a slow movie does not hold up other files. Two first requests may
    // both make it; emplace keeps the first result and both return that one.
    std::string bytes = make();
    const std::lock_guard lock(mutex_);
    return files_.emplace(key, std::move(bytes)).first->second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
};

Cache& cache() {
  static Cache files;
  return files;
}

void serveBytes(const In& in, Out& out, const std::string& bytes, const char* type) {
  if (bytes.empty()) {
    out.status = 404;
    return;
  }
  DevHttp::sendBytes(in, out, bytes, type, "ELEARNING/INVALID_RANGE", std::chrono::system_clock::now());
}

}  // namespace

std::string DevElearningMediaHost::movie(const DevElearningStore& store, long long videoId) {
  const json* video = resourceOfType(store, videoId, kVideo);
  if (!video) return {};
  const auto seconds = video->value("duration", 1LL);
  return cache().get("movie:" + std::to_string(videoId) + ":" + std::to_string(seconds), [&] {
    // A dark picture, as a lesson's film mostly is: the player's white marks are drawn for one.
    return DevMovies::plain(seconds, 320, 180, 0x1C2430, video->value("title", ""));
  });
}

std::string DevElearningMediaHost::pdf(const DevElearningStore& store, long long documentId) {
  const json* document = resourceOfType(store, documentId, kDocument);
  if (!document) return {};
  return DevPdf::pages(document->value("title", ""), std::max(1, document->value("pages", 1)));
}

std::string DevElearningMediaHost::page(const DevElearningStore& store, long long documentId, int page) {
  const json* document = resourceOfType(store, documentId, kDocument);
  // Pages count from 1: with 3 seeded pages, 0 and 4 give an empty string.
  if (!document || page < 1 || page > document->value("pages", 1)) return {};
  return cache().get("page:" + std::to_string(documentId) + ":" + std::to_string(page), [&] {
    // A page: a document's figure, in a colour of its own per page so the pages tell apart.
    return DevPictures::png("document", "art", "page " + std::to_string(page), 300, 400);
  });
}

void DevElearningMediaHost::addRoutes(httplib::Server& server, const DevElearningStore& store) {
  // The handlers keep this pointer, so the store must outlive the server.
  const auto* s = &store;
  // At most 18 digits fit a long long, so stoll cannot overflow here.
  server.Get(R"(/media/(\d{1,18})\.mp4)", [s](const In& in, Out& out) {
    serveBytes(in, out, movie(*s, std::stoll(in.matches[1])), "video/mp4");
  });
  server.Get(R"(/media/documents/(\d{1,18})/document\.pdf)", [s](const In& in, Out& out) {
    serveBytes(in, out, pdf(*s, std::stoll(in.matches[1])), "application/pdf");
  });
  server.Get(R"(/media/documents/(\d{1,18})/image/(\d{1,4})\.png)", [s](const In& in, Out& out) {
    serveBytes(in, out, page(*s, std::stoll(in.matches[1]), std::stoi(in.matches[2])), "image/png");
  });
}
