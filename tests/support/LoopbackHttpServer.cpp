/*
 * Takes requests on httplib's worker threads into one function, which copies each into the
 * server's own type, picks a route and records the request under a lock, then runs the handler
 * with the lock released. One mutex guards the routes, the recorded requests and the stopping
 * flag; two condition variables announce a new request and the stop. Stopping raises the flag,
 * opens held gates, ends the accept loop and joins, in that order. The serving callbacks hold a
 * raw pointer to this state, so it must outlive the join.
 */
#include "support/LoopbackHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/Gate.h"
#include "support/RunMainUntil.h"

namespace {

// Routes are shared and const, so a request that has picked one can go on using it after the lock
// is released, while others are added.
struct Route {
  std::string method;
  std::regex pattern;
  LoopbackHttpServer::Handler handler;
};

bool sameName(const std::string& a, const std::string& b) {
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

using PrivateKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// A fresh P-256 key and a one-day certificate for 127.0.0.1 signed by that key.
std::pair<Certificate, PrivateKey> makeSelfSignedCertificate() {
  PrivateKey key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  Certificate cert(X509_new(), &X509_free);
  if (!key || !cert) throw std::runtime_error("the loopback HTTPS server cannot make its key");
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 60 * 60);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
  if (altName) {
    X509_add_ext(cert.get(), altName, -1);
    X509_EXTENSION_free(altName);
  }
  // Signing comes last because the signature covers the fields set above; the call returns the
  // signature's size, so zero means failure.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
    throw std::runtime_error("the loopback HTTPS server cannot sign its certificate");
  return {std::move(cert), std::move(key)};
}

std::unique_ptr<httplib::Server> makeServer(LoopbackHttpServer::Transport transport) {
  if (transport == LoopbackHttpServer::Transport::Http) return std::make_unique<httplib::Server>();
  // The server context takes its own references to both.
  const auto [cert, key] = makeSelfSignedCertificate();
  auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
  if (!server->is_valid()) throw std::runtime_error("the loopback HTTPS server cannot set up TLS");
  return server;
}

}  // namespace

std::string LoopbackHttpRequest::header(const std::string& name) const {
  // The map orders names by their exact bytes, so a lookup by key would miss other casings. With
  // both "Accept" and "accept" present, the value of "Accept" is returned, as capitals sort first.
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
  explicit Impl(Transport transport) : server(makeServer(transport)), secure(transport == Transport::Https) {}

  std::unique_ptr<httplib::Server> server;
  const bool secure;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::vector<std::shared_ptr<const Route>> routes;
  std::vector<LoopbackHttpRequest> requests;
  // Set by stop(): a trickling answer ends at once.
  bool stopping = false;
  std::condition_variable stopped;

  // Sends the body a piece at a time (see LoopbackHttpResponse::trickleInterval).
  void trickle(const LoopbackHttpResponse& response, httplib::Response& out) {
    // The provider runs after serve() has returned and its response is gone, so it shares
    // ownership of a copy of the body.
    auto body = std::make_shared<const std::string>(response.body);
    const auto interval = response.trickleInterval;
    const std::size_t piece = std::max<std::size_t>(1, response.trickleBytes);
    out.set_content_provider(
        body->size(), response.contentType,
        [this, body, interval, piece](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          {
            std::unique_lock lock(mutex);
            // The wait comes before each piece, the first included: ten bytes in pieces of four at
            // 50 ms go out as 4, 4 and 2 bytes after about 50, 100 and 150 ms. Returning false
            // abandons the rest of the body.
            if (stopped.wait_for(lock, interval, [this] { return stopping; })) return false;
          }
          return sink.write(body->data() + offset, std::min(piece, length));
        });
  }

  void serve(const httplib::Request& in, httplib::Response& out) {
    LoopbackHttpRequest request;
    // HEAD is routed and shown to handlers as GET; only the recorded copy keeps the method as it
    // was sent.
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
      // What a handler uses may be going: a request that comes once the server stops runs none.
      if (stopping) {
        out.status = 503;
        out.set_content("the server has stopped", "text/plain");
        return;
      }
      // Walking back from the newest route lets a test override an earlier answer: with "/a.*"
      // added first and "/ab" second, "/ab" gets the second and "/ac" the first.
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
    // Waiters are woken before the handler runs, so a request being counted does not mean that it
    // has been answered.
    arrived.notify_all();

    LoopbackHttpResponse response;
    if (!chosen) {
      response.status = 404;
      response.body = "no route for " + request.method + " " + request.path;
    } else {
      try {
        // The mark must carry the same address that stop() passes to the gate, or a handler
        // waiting at a closed gate would hold up the join.
        const support::Gate::HeldBy held(this);
        // The mutex is free here, so a handler may block, add routes or read the recorded requests
        // without a deadlock.
        chosen->handler(request, response);
      } catch (const std::exception& e) {
        response = LoopbackHttpResponse{500, e.what(), "text/plain", {}};
      }
    }
    out.status = response.status;
    for (const auto& [name, value] : response.headers)
      out.set_header(name.c_str(), value);
    if (response.trickleInterval.count() > 0) {
      trickle(response, out);
      return;
    }
    out.set_content(response.body, response.contentType.c_str());
  }
};

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds startTimeout)
    : LoopbackHttpServer(Transport::Http, startTimeout) {}

LoopbackHttpServer::LoopbackHttpServer(Transport transport, std::chrono::milliseconds startTimeout)
    : impl_(std::make_unique<Impl>(transport)) {
  auto& server = *impl_->server;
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

  // The accept loop makes its pool of workers once it runs, which is when stop() can reach it: that
  // moment is told, so the constructor waits for it rather than looking again and again.
  auto running = std::make_shared<std::promise<void>>();
  std::future<void> started = running->get_future();
  // The promise is shared because the accept loop may get here after the constructor has given up
  // and thrown.
  server.new_task_queue = [running]() -> httplib::TaskQueue* {
    running->set_value();
    // The server takes ownership of its task queue.
    return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
  };
  impl_->port = server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("the loopback HTTP server cannot bind to 127.0.0.1");
  impl_->thread = std::thread([&server] { server.listen_after_bind(); });

  // The socket already accepts connections; wait for the accept loop so that stop() reaches it.
  if (started.wait_for(startTimeout) != std::future_status::ready) {
    // The server thread may still start and use the server: leave both to it.
    impl_->thread.detach();
    // The throw below would otherwise destroy the state under the detached thread; releasing it
    // keeps it allocated until the process ends.
    static_cast<void>(impl_.release());
    throw std::runtime_error("the loopback HTTP server did not start in time");
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop();
}

void LoopbackHttpServer::stop() {
  {
    // The flag is set under the mutex so that a trickling answer cannot check it and then miss the
    // wake-up just before it begins to wait.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  // Must come before the join, which waits for the handlers; threads that reach a gate later find
  // the mark this leaves and pass through.
  support::Gate::releaseHeldBy(impl_.get(), "the loopback server's stop");
  // The accept loop ends, and the server's thread returns only after its worker pool finished the
  // connections it had taken.
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  // Only after the join, since a handler still running could otherwise come to a closed gate and
  // wait there with nobody to open it.
  support::Gate::forgetHolder(impl_.get());
}

int LoopbackHttpServer::port() const {
  return impl_->port;
}

std::string LoopbackHttpServer::baseUrl() const {
  return (impl_->secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

void LoopbackHttpServer::route(const std::string& method, const std::string& pathPattern, Handler handler) {
  // The pattern is compiled before the lock is taken; a malformed one throws std::regex_error to
  // the caller and leaves the routes as they were.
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
  // Routes stay; only the count that waitForRequests() goes by starts again from zero.
  impl_->requests.clear();
}

// The count is a total since the last clear, not a number of new arrivals: after two requests,
// waiting for the next one takes a count of 3.
bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return support::waitBounded(impl_->arrived, lock, timeout, [&] { return impl_->requests.size() >= count; });
}
