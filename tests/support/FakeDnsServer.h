#pragma once
// A DNS server on 127.0.0.1 for tests: UDP on a free port and a thread of its own, answering A
// questions from a table. Hosts not in the table get "no such name". It can also send, before
// each real answer, replies that a resolver must not believe (another id, another question).
//
//   FakeDnsServer dns;
//   dns.setAnswer("api.example.com", {{"203.0.113.7", 60}});
//   ZXUDNSOptimizer::setDNSServerAddresses({dns.address()});   // "127.0.0.1:<port>"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FakeDnsServer {
 public:
  struct Record {
    std::string address;  // dotted IPv4
    std::uint32_t ttl = 60;
  };

  FakeDnsServer();
  ~FakeDnsServer();
  FakeDnsServer(const FakeDnsServer&) = delete;
  FakeDnsServer& operator=(const FakeDnsServer&) = delete;

  int port() const;
  std::string address() const;  // "127.0.0.1:<port>"

  // An empty list answers "no error" with no records.
  void setAnswer(const std::string& host, std::vector<Record> records);
  // Sends a reply with a wrong id and one for another name before each real answer.
  void setSendForgedRepliesFirst(bool forge);
  // The names asked so far, in order.
  std::vector<std::string> queries() const;

  // An address on 127.0.0.1 where no server listens: queries there are refused at once.
  static std::string closedAddress();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
