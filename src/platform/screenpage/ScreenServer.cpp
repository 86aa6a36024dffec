#include "platform/screenpage/ScreenServer.h"
#include "platform/dispatch/BackgroundWork.h"

#include <httplib.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>

#include "platform/base/Base64.h"
#include "platform/base/ResourceMisses.h"
#include "platform/capture/CameraScene.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/media/LocationManager.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/screenpage/ScreenInput.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

using nlohmann::json;
using Answer = ScreenInput::Answer;

// What the server's threads and the main-thread tasks share; tasks hold it, so a task that runs
// after the server stopped finds it still there (and does nothing).
struct Shared {
  explicit Shared(ScreenServer::WindowSource source) : input(std::move(source)) {}

  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  std::uint64_t version = 0;
  Data lastPixels;
  int watchers = 0;
  bool checkQueued = false;
  ScreenInput input;  // main thread only
  std::string pageFolder;
};

// A picture held up to the camera is at most this big (a photo of a phone's camera).
constexpr std::uint64_t kMaxCameraPixels = 4096ULL * 4096ULL;

struct Reply {
  int status = 200;
  std::string body;
  std::string type = "application/json";
};

// Runs `work` on the main thread and waits for its answer (none when the main thread did not
// come to it in time, or the server stops).
template <class Work>
std::optional<Reply> onMain(const std::shared_ptr<Shared>& shared, Work work) {
  struct Slot {
    std::optional<Reply> reply;
  };
  auto slot = std::make_shared<Slot>();
  DispatchQueue::main()->async([shared, slot, work] {
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->stopping) return;
    }
    Reply reply = work(*shared);
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      slot->reply = std::move(reply);
    }
    shared->changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(shared->mutex);
  shared->changed.wait_for(lock, ScreenServer::kMainThreadWait,
                           [&] { return slot->reply.has_value() || shared->stopping; });
  return slot->reply;
}

Reply fromAnswer(const Answer& a) {
  return {a.status, a.body, "application/json"};
}

void respond(httplib::Response& res, const std::optional<Reply>& reply) {
  if (!reply) {
    res.status = 503;
    res.set_content(R"({"ok":false,"error":"the app did not answer in time"})", "application/json");
    return;
  }
  res.status = reply->status;
  res.set_content(reply->body, reply->type.c_str());
  res.set_header("Cache-Control", "no-store");
}

void refuse(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(json{{"ok", false}, {"error", why}}.dump(), "application/json");
}

// The picture is compared on the main thread; a change gives it a new version.
void checkFrame(Shared& s) {
  const auto window = s.input.window();
  Data pixels;
  if (window) pixels = ScreenRenderer::render(*window, 1).pixels();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.checkQueued = false;
    if (pixels != s.lastPixels) {
      s.lastPixels = std::move(pixels);
      ++s.version;
    }
  }
  s.changed.notify_all();
}

}  // namespace

struct ScreenServer::Impl {
  std::shared_ptr<Shared> shared;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  std::thread ticker;
  std::string host;
  int port = 0;
  bool running = false;

  void routes();
  bool hostAllowed(const httplib::Request& req) const;
  // Whether an input request says its body is JSON; false (and the answer sent) when not.
  bool jsonBody(const httplib::Request& req, httplib::Response& res) const;
};

ScreenServer::ScreenServer(WindowSource source) : impl_(std::make_unique<Impl>()) {
  impl_->shared = std::make_shared<Shared>(std::move(source));
  impl_->shared->pageFolder = Bundle::main().resourcePath() + "/screen";
}

ScreenServer::~ScreenServer() {
  stop();
}

bool ScreenServer::parseAddress(const std::string& text, std::string& host, int& port) {
  std::string h = "127.0.0.1";
  std::string p = text;
  if (const auto colon = text.rfind(':'); colon != std::string::npos) {
    h = text.substr(0, colon);
    p = text.substr(colon + 1);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h.empty() || h.find_first_of(" \t/") != std::string::npos) return false;
  }
  if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  const int n = std::stoi(p);
  if (n > 65535) return false;
  host = h;
  port = n;
  return true;
}

void ScreenServer::setPageFolder(std::string folder) {
  impl_->shared->pageFolder = std::move(folder);
}

bool ScreenServer::isRunning() const {
  return impl_->running;
}

int ScreenServer::port() const {
  return impl_->port;
}

std::string ScreenServer::address() const {
  const bool v6 = impl_->host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + impl_->host + "]" : impl_->host) + ":" + std::to_string(impl_->port) + "/";
}

bool ScreenServer::Impl::hostAllowed(const httplib::Request& req) const {
  // A page of another site that makes a name resolve to this machine must not drive the app:
  // only the names of this server are taken.
  const std::string h = req.get_header_value("Host");
  const std::string p = ":" + std::to_string(port);
  if (h == host + p || h == "[" + host + "]" + p || h == "127.0.0.1" + p || h == "localhost" + p ||
      h == "[::1]" + p)
    return true;
  // Listening on every address (asked for by name): any address of this machine, but no name.
  if (host != "0.0.0.0" && host != "::") return false;
  if (h.size() <= p.size() || h.compare(h.size() - p.size(), p.size(), p) != 0) return false;
  const std::string name = h.substr(0, h.size() - p.size());
  return name.find_first_not_of("0123456789.") == std::string::npos ||
         (name.front() == '[' && name.back() == ']' &&
          name.find_first_not_of("0123456789abcdefABCDEF:.[]") == std::string::npos);
}

bool ScreenServer::Impl::jsonBody(const httplib::Request& req, httplib::Response& res) const {
  // Other sites' pages cannot send JSON here without asking first, which this server never allows.
  if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
    refuse(res, 415, "the body must be application/json");
    return false;
  }
  return true;
}

void ScreenServer::Impl::routes() {
  auto& srv = *server;
  const auto s = shared;
  srv.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (hostAllowed(req)) return httplib::Server::HandlerResponse::Unhandled;
    refuse(res, 421, "unknown host name");
    return httplib::Server::HandlerResponse::Handled;
  });
  auto page = [s](const std::string& file, const char* type) {
    return [s, file, type](const httplib::Request&, httplib::Response& res) {
      std::string folder;
      {
        std::lock_guard<std::mutex> lock(s->mutex);
        folder = s->pageFolder;
      }
      const auto content = AtomicFile::read(folder + "/" + file);
      if (!content) return refuse(res, 404, "the page file " + file + " is missing");
      res.set_content(*content, type);
      res.set_header("Cache-Control", "no-cache");
    };
  };
  srv.Get("/", page("index.html", "text/html; charset=utf-8"));
  srv.Get("/index.html", page("index.html", "text/html; charset=utf-8"));
  srv.Get("/screen.js", page("screen.js", "text/javascript; charset=utf-8"));
  srv.Get("/screen.css", page("screen.css", "text/css; charset=utf-8"));

  srv.Get("/frame.png", [s](const httplib::Request& req, httplib::Response& res) {
    const std::string scaleText = req.has_param("scale") ? req.get_param_value("scale") : "1";
    if (scaleText != "1" && scaleText != "2") return refuse(res, 400, "scale is 1 or 2");
    const double scale = scaleText == "2" ? 2 : 1;
    respond(res, onMain(s, [scale](Shared& sh) {
              const auto window = sh.input.window();
              if (!window) return Reply{503, R"({"ok":false,"error":"no window is shown yet"})"};
              const Data png = ScreenRenderer::renderPNG(*window, scale);
              return Reply{200, std::string(png.begin(), png.end()), "image/png"};
            }));
  });

  srv.Get("/state", [s](const httplib::Request&, httplib::Response& res) {
    respond(res, onMain(s, [](Shared& sh) {
              Reply r = fromAnswer(sh.input.state());
              if (r.status == 200) {
                json j = json::parse(r.body);
                std::lock_guard<std::mutex> lock(sh.mutex);
                j["version"] = sh.version;
                r.body = j.dump();
              }
              return r;
            }));
  });

  // What the app asked for and did not find, as text or (?format=json) JSON.
  srv.Get("/missing", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-cache");
    if (req.has_param("format") && req.get_param_value("format") == "json")
      return res.set_content(ResourceMisses::json(), "application/json; charset=utf-8");
    res.set_content(ResourceMisses::text(), "text/plain; charset=utf-8");
  });

  srv.Get("/events", [s](const httplib::Request&, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      ++s->watchers;
    }
    auto sent = std::make_shared<std::optional<std::uint64_t>>();
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream",
        [s, sent](std::size_t, httplib::DataSink& sink) {
          std::unique_lock<std::mutex> lock(s->mutex);
          s->changed.wait_for(lock, std::chrono::seconds(15),
                              [&] { return s->stopping || *sent != s->version; });
          if (s->stopping) return false;
          std::string message = ": still here\n\n";
          if (*sent != s->version) {
            *sent = s->version;
            message = "event: frame\ndata: " + std::to_string(s->version) + "\n\n";
          }
          lock.unlock();
          return sink.write(message.data(), message.size());
        },
        [s](bool) {
          std::lock_guard<std::mutex> lock(s->mutex);
          --s->watchers;
        });
  });

  // A picture held up to the camera ({"picture": base64 PNG or JPEG}), or taken away
  // ({"picture": null}); the answer lists the codes the camera reads in it.
  srv.Post("/camera", [this](const httplib::Request& req, httplib::Response& res) {
    if (!jsonBody(req, res)) return;
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("picture"))
      return refuse(res, 400, "the body is {\"picture\": ...}");
    if (body["picture"].is_null()) {
      CameraScene::clear();
      return respond(res, Reply{200, R"({"ok":true,"codes":[]})"});
    }
    if (!body["picture"].is_string()) return refuse(res, 400, "the picture is base64 text");
    const auto bytes = base64Decode(body["picture"].get<std::string>());
    if (!bytes) return refuse(res, 400, "the picture is no base64");
    Error error;
    Image picture = Image::decodeBounded(*bytes, kMaxCameraPixels, 1, &error);
    if (picture.isEmpty()) return refuse(res, 400, "the picture is no PNG or JPEG the app reads");
    CameraScene::hold(picture);
    nlohmann::json codes = nlohmann::json::array();
    for (const auto& code : CameraScene::codes())
      codes.push_back(code.stringValue.value_or(""));
    respond(res, Reply{200, nlohmann::json{{"ok", true}, {"codes", codes}}.dump()});
  });

  // Where the device stands ({"latitude", "longitude"} in degrees), or no position at all
  // ({"position": null}); the answer says where it stands now and what its geocoder calls it.
  srv.Post("/location", [this](const httplib::Request& req, httplib::Response& res) {
    if (!jsonBody(req, res)) return;
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return refuse(res, 400, "the body is {\"latitude\": ..., \"longitude\": ...}");
    if (body.contains("position") && body["position"].is_null()) {
      LocationManager::setPosition(std::nullopt);
      return respond(res, Reply{200, R"({"ok":true,"position":null})"});
    }
    if (!body.contains("latitude") || !body["latitude"].is_number() || !body.contains("longitude") ||
        !body["longitude"].is_number())
      return refuse(res, 400, "the body is {\"latitude\": ..., \"longitude\": ...} in degrees");
    const LocationCoordinate at{body["latitude"].get<double>(), body["longitude"].get<double>()};
    if (!LocationManager::isValid(at))
      return refuse(res, 400, "the latitude is within ±90, the longitude ±180");
    LocationManager::setPosition(at);
    respond(res,
            Reply{200, nlohmann::json{{"ok", true},
                                      {"position", {{"latitude", at.latitude}, {"longitude", at.longitude}}},
                                      {"address", LocationManager::addressOf(at)}}
                           .dump()});
  });
  srv.Get("/location", [](const httplib::Request&, httplib::Response& res) {
    nlohmann::json answer = {{"ok", true}, {"position", nullptr}};
    if (const auto at = LocationManager::position()) {
      answer["position"] = {{"latitude", at->latitude}, {"longitude", at->longitude}};
      answer["address"] = LocationManager::addressOf(*at);
    }
    respond(res, Reply{200, answer.dump()});
  });

  // The input requests: the body is read here, and only a request that reads goes to the main
  // thread.
  for (const char* path : {"/tap", "/touch", "/scroll", "/key", "/action"}) {
    srv.Post(path, [this, s, path](const httplib::Request& req, httplib::Response& res) {
      if (!jsonBody(req, res)) return;
      auto request = ScreenInput::readRequest(path, req.body);
      if (const auto* refused = std::get_if<Answer>(&request)) return respond(res, fromAnswer(*refused));
      respond(res, onMain(s, [run = std::get<ScreenInput::Request>(std::move(request))](Shared& sh) {
                // A tap taken while the app waits for work to end (a sign-out) would run inside that
                // step; the person is told to try again instead.
                if (BackgroundWork::waiting())
                  return Reply{503, R"({"ok":false,"error":"the app is busy; try again"})"};
                return fromAnswer(run(sh.input));
              }));
    });
  }
}

bool ScreenServer::start(const std::string& host, int port, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    impl_->server.reset();
    return false;
  };
  if (impl_->running) return fail("the screen page already runs");
  impl_->server = std::make_unique<httplib::Server>();
  // The port is this copy's alone: with the library's shared ports a second copy on the same
  // port would listen too, and a browser's requests would reach one copy or the other. A port
  // left by a copy that ended is free again at once.
  impl_->server->set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  impl_->host = host;
  impl_->routes();
  int bound = port;
  if (port == 0) {
    bound = impl_->server->bind_to_any_port(host);
    if (bound <= 0) return fail("cannot listen on " + host);
  } else if (!impl_->server->bind_to_port(host, port)) {
    return fail("cannot listen on " + host + ":" + std::to_string(port));
  }
  impl_->port = bound;
  {
    std::lock_guard<std::mutex> lock(impl_->shared->mutex);
    impl_->shared->stopping = false;
  }
  impl_->running = true;
  impl_->listener = std::thread([server = impl_->server.get()] { server->listen_after_bind(); });
  // A stop before the listener runs would not reach it: wait until it does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!impl_->server->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->ticker = std::thread([s = impl_->shared] {
    std::unique_lock<std::mutex> lock(s->mutex);
    while (!s->stopping) {
      s->changed.wait_for(lock, kFrameInterval, [&] { return s->stopping; });
      if (s->stopping || s->watchers == 0 || s->checkQueued) continue;
      s->checkQueued = true;
      lock.unlock();
      DispatchQueue::main()->async([s] {
        {
          std::lock_guard<std::mutex> guard(s->mutex);
          if (s->stopping) return;
        }
        checkFrame(*s);
      });
      lock.lock();
    }
  });
  return true;
}

void ScreenServer::stop() {
  if (!impl_->running) return;
  {
    std::lock_guard<std::mutex> lock(impl_->shared->mutex);
    impl_->shared->stopping = true;
    impl_->shared->checkQueued = false;
  }
  impl_->shared->changed.notify_all();
  impl_->server->stop();
  if (impl_->listener.joinable()) impl_->listener.join();
  if (impl_->ticker.joinable()) impl_->ticker.join();
  impl_->server.reset();
  impl_->running = false;
}

}  // namespace plat
