#pragma once
// An HTTP server on 127.0.0.1 for tests, on a free port and a thread of its own. It is
// listening when the constructor returns and stops (joining its threads) on stop() or when
// destroyed.
//
//   LoopbackHttpServer server;
//   server.get("/users/(\\d+)", [](const auto& req, auto& res) {
//     res.body = R"({"id": )" + req.matches[1] + "}";
//     res.contentType = "application/json";
//   });
//   client.setBaseUrl(server.baseUrl());    // "http://127.0.0.1:<port>"
//   ...
//   EXPECT_EQ(server.requests().at(0).header("Authorization"), "...");
//
// Routes are regular expressions matched against the whole path; they may be added at any time,
// also while requests are served. The latest matching route of the method answers; a request
// no route matches gets 404, and a handler that throws gets 500 with the exception's text. Every
// request is recorded, matched or not. Each connection carries one request (answers say
// "Connection: close"), so no idle connection holds up the server's stop.
//
// With Transport::Https the server speaks TLS with a self-signed certificate for 127.0.0.1 made
// when it starts (nothing is read from disk); baseUrl() then starts with "https://". Clients
// reach it only when told to accept that certificate (SecurityPolicy::allowInvalidCertificates).

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct LoopbackHttpPart {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string content;
};

struct LoopbackHttpRequest {
  std::string method;
  std::string path;                                 // without the query
  std::string target;                               // the path and query as sent
  std::multimap<std::string, std::string> headers;  // names as sent
  std::multimap<std::string, std::string> params;   // query (and form) parameters, decoded
  std::string body;                                 // empty for multipart bodies: see parts
  std::vector<LoopbackHttpPart> parts;              // the parts of a multipart/form-data body
  std::vector<std::string> matches;                 // the route's whole match and its groups

  // The first value of a header (names compare ignoring case), or "".
  std::string header(const std::string& name) const;
  bool hasHeader(const std::string& name) const;
  // The first value of a parameter, or "".
  std::string param(const std::string& name) const;
};

struct LoopbackHttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::multimap<std::string, std::string> headers;
  // A slow server: when set, the body (its length declared) goes out `trickleBytes` at a time,
  // one piece every `trickleInterval`, until it is whole, the client leaves or the server stops.
  std::chrono::milliseconds trickleInterval{0};
  std::size_t trickleBytes = 1;
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<void(const LoopbackHttpRequest&, LoopbackHttpResponse&)>;
  enum class Transport { Http, Https };

  // Throws std::runtime_error when the server cannot listen within `startTimeout`.
  explicit LoopbackHttpServer(std::chrono::milliseconds startTimeout = std::chrono::seconds(5));
  explicit LoopbackHttpServer(Transport transport,
                              std::chrono::milliseconds startTimeout = std::chrono::seconds(5));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Stops listening and returns once every handler that runs has returned; no handler runs
  // after it: a request taken but not yet begun is answered 503 without one, later connections are
  // refused. A fixture whose handlers use its own members calls it before those members go (the
  // server itself may be a member of a base class that outlives them); a test body whose handlers
  // use its locals stops it before they go (support::StopOnExit). A second call does nothing.
  void stop();

  int port() const;
  // "http://127.0.0.1:<port>", or "https://..." for a TLS server.
  std::string baseUrl() const;

  // `method` is "GET", "POST", "PUT", "PATCH", "DELETE" or "OPTIONS" (GET also answers HEAD).
  void route(const std::string& method, const std::string& pathPattern, Handler handler);
  void get(const std::string& pattern, Handler handler) { route("GET", pattern, std::move(handler)); }
  void post(const std::string& pattern, Handler handler) { route("POST", pattern, std::move(handler)); }
  void put(const std::string& pattern, Handler handler) { route("PUT", pattern, std::move(handler)); }
  void patch(const std::string& pattern, Handler handler) { route("PATCH", pattern, std::move(handler)); }
  void del(const std::string& pattern, Handler handler) { route("DELETE", pattern, std::move(handler)); }
  // A fixed answer.
  void respond(const std::string& method, const std::string& pattern, int status, std::string body,
               std::string contentType = "application/json");

  // The requests received so far, in the order they arrived.
  std::vector<LoopbackHttpRequest> requests() const;
  std::size_t requestCount() const;
  void clearRequests();
  // Waits (real time, bounded) until at least `count` requests have arrived.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
