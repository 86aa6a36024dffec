#include "support/LoopbackHttpServer.h"

#include <httplib.h>
#include <strings.h>

#include <condition_variable>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>

namespace {

struct Route {
  std::string method;
  std::regex pattern;
  LoopbackHttpServer::Handler handler;
};

bool sameName(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::string LoopbackHttpRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return {};
}

bool LoopbackHttpRequest::hasHeader(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return true;
  }
  return false;
}

std::string LoopbackHttpRequest::param(const std::string& name) const {
  const auto found = params.find(name);
  return found == params.end() ? std::string() : found->second;
}

struct LoopbackHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::vector<std::shared_ptr<const Route>> routes;
  std::vector<LoopbackHttpRequest> requests;

  void serve(const httplib::Request& in, httplib::Response& out) {
    LoopbackHttpRequest request;
    request.method = in.method == "HEAD" ? "GET" : in.method;
    request.path = in.path;
    request.target = in.target;
    request.headers.insert(in.headers.begin(), in.headers.end());
    request.params.insert(in.params.begin(), in.params.end());
    request.body = in.body;
    for (const auto& [field, part] : in.files) {
      request.parts.push_back({part.name, part.filename, part.content_type, part.content});
    }

    std::shared_ptr<const Route> chosen;
    std::smatch match;
    {
      std::lock_guard lock(mutex);
      for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if ((*it)->method == request.method && std::regex_match(request.path, match, (*it)->pattern)) {
          chosen = *it;
          break;
        }
      }
      if (chosen) {
        for (const auto& group : match)
          request.matches.push_back(group.str());
      }
      LoopbackHttpRequest recorded = request;
      recorded.method = in.method;
      requests.push_back(std::move(recorded));
    }
    arrived.notify_all();

    LoopbackHttpResponse response;
    if (!chosen) {
      response.status = 404;
      response.body = "no route for " + request.method + " " + request.path;
    } else {
      try {
        chosen->handler(request, response);
      } catch (const std::exception& e) {
        response = LoopbackHttpResponse{500, e.what(), "text/plain", {}};
      }
    }
    out.status = response.status;
    for (const auto& [name, value] : response.headers)
      out.set_header(name.c_str(), value);
    out.set_content(response.body, response.contentType.c_str());
  }
};

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds startTimeout)
    : impl_(std::make_unique<Impl>()) {
  auto& server = impl_->server;
  const auto serve = [impl = impl_.get()](const httplib::Request& in, httplib::Response& out) {
    impl->serve(in, out);
  };
  server.Get(".*", serve);
  server.Post(".*", serve);
  server.Put(".*", serve);
  server.Patch(".*", serve);
  server.Delete(".*", serve);
  server.Options(".*", serve);
  // One request per connection ("Connection: close"): an idle kept-alive connection would hold
  // up the server's stop, and so the end of every test, until its time-out.
  server.set_keep_alive_max_count(1);

  impl_->port = server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("the loopback HTTP server cannot bind to 127.0.0.1");
  impl_->thread = std::thread([&server] { server.listen_after_bind(); });

  // The socket already accepts connections; wait for the accept loop so that stop() reaches it.
  const auto deadline = std::chrono::steady_clock::now() + startTimeout;
  while (!server.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The server thread may still start and use the server: leave both to it.
      impl_->thread.detach();
      static_cast<void>(impl_.release());
      throw std::runtime_error("the loopback HTTP server did not start in time");
    }
    std::this_thread::yield();
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackHttpServer::port() const {
  return impl_->port;
}

std::string LoopbackHttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void LoopbackHttpServer::route(const std::string& method, const std::string& pathPattern, Handler handler) {
  auto route = std::make_shared<const Route>(Route{method, std::regex(pathPattern), std::move(handler)});
  std::lock_guard lock(impl_->mutex);
  impl_->routes.push_back(std::move(route));
}

void LoopbackHttpServer::respond(const std::string& method, const std::string& pattern, int status,
                                 std::string body, std::string contentType) {
  route(method, pattern,
        [status, body = std::move(body), contentType = std::move(contentType)](
            const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
          response.status = status;
          response.body = body;
          response.contentType = contentType;
        });
}

std::vector<LoopbackHttpRequest> LoopbackHttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t LoopbackHttpServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

void LoopbackHttpServer::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->arrived.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}
