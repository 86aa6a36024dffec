#pragma once
// What the backend's HTTP services share: JSON answers, refusals in the error body the client
// reads ({"code", "message", "server_time"}), the MAC check of a signed request and the accept
// loop on 127.0.0.1. Included by the services' sources only: it brings httplib and json along.

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "devbackend/DevSessions.h"

class DevUnservedRecord;

// A service's HTTP server on 127.0.0.1 and its accept thread, stopped by stop() or when destroyed.
class DevHttpServer {
 public:
  DevHttpServer() = default;
  ~DevHttpServer() { stop(); }
  DevHttpServer(const DevHttpServer&) = delete;
  DevHttpServer& operator=(const DevHttpServer&) = delete;

  // Answers every address no route took through `other` (see DevHttp::serveTheRest), recorded
  // in the record collecting on this thread (see DevUnservedRecord), binds
  // (`port` 0: any free port) and accepts. Throws std::runtime_error naming `service`.
  void listen(std::uint16_t port, const std::string& service, httplib::Server::Handler other,
              std::size_t maxBody);
  void stop();
  std::uint16_t port() const { return static_cast<std::uint16_t>(port_); }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  httplib::Server server;

 private:
  std::thread thread_;
  int port_ = 0;
};

class DevHttp {
 public:
  static void answer(httplib::Response& out, int status, const nlohmann::json& body);
  static void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message,
                     std::chrono::system_clock::time_point now);
  // A file's bytes as the answer, with one byte range at most ("bytes=a-b" or "bytes=a-": what
  // clients resume with): 206 for a range, 416 with `rangeCode` for a range outside the file or
  // more than one.
  static void sendBytes(const httplib::Request& in, httplib::Response& out, const std::string& bytes,
                        const std::string& mime, const std::string& rangeCode,
                        std::chrono::system_clock::time_point now);
  // The signed-in user of a request, or 0 after answering 401 with the sessions' error code.
  static std::uint64_t signedUser(const DevSessions& sessions, const httplib::Request& in,
                                  httplib::Response& out);
  // Every address no route took answers through `other`, on every method; bodies over
  // `maxBody` are refused; one request per connection, so stopping never waits for an idle
  // client's connection.
  // Each address answered this way is remembered in `record`, when there is one.
  static void serveTheRest(httplib::Server& server, httplib::Server::Handler other, std::size_t maxBody,
                           DevUnservedRecord* record);
  // Binds to 127.0.0.1 (`port` 0: any free port) and runs the accept loop on `thread`; the
  // port taken. Throws std::runtime_error naming `service` when it cannot listen.
  static int start(httplib::Server& server, std::thread& thread, std::uint16_t port,
                   const std::string& service);
  static void stop(httplib::Server& server, std::thread& thread);
};
