#pragma once
// An HTTP/1.1 server on 127.0.0.1 that answers every request with one fixed body, keeps each
// connection open for the next request, and sends with TCP_NODELAY, so a loopback round trip
// costs what the client costs and no Nagle or delayed-ACK pause. One thread per connection; the
// destructor closes every connection and joins the threads.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace campus_bench {

class KeepAliveHttpServer {
 public:
  // Throws std::runtime_error when no loopback port can be had.
  explicit KeepAliveHttpServer(std::string body, std::string contentType = "application/json");
  ~KeepAliveHttpServer();
  KeepAliveHttpServer(const KeepAliveHttpServer&) = delete;
  KeepAliveHttpServer& operator=(const KeepAliveHttpServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const;
  std::size_t requestCount() const;
  std::size_t connectionCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace campus_bench
