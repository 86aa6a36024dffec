#pragma once
// The requests a backend could not serve: the addresses its HTTP services were asked for and have
// no route for ("METHOD /path"), and the IM methods it only acknowledges with an empty success
// ("IM recall (28726)"): what a walk through the app reaches and the backend does not answer.
// At most 256 distinct ones, so a long run asking many is still told of some. The services'
// threads write it.
//
// The backend owns one and sets its services up inside a Collecting scope: each HTTP server set
// up on that thread meanwhile records into it, so no service has to hand the record along.
//
//   DevUnservedRecord unserved;
//   { const DevUnservedRecord::Collecting scope(unserved); /* services listen */ }
//   unserved.addresses();  // {"GET /v0.1/nowhere"}

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"

class DevUnservedRecord {
 public:
  static constexpr std::size_t kKept = 256;
  using Teller = std::function<void(const std::string& request)>;

  // Told once of each new request remembered ("METHOD /path"), on the thread that remembers it.
  // Set before any service runs.
  void setTeller(Teller teller) { teller_ = std::move(teller); }
  void remember(const std::string& method, const std::string& path);
  // Sorted.
  std::vector<std::string> addresses() const;

  class Collecting {
   public:
    explicit Collecting(DevUnservedRecord& record);
    ~Collecting();
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;

   private:
    DevUnservedRecord* outer_;
  };
  // The record of the Collecting scope standing on this thread; null outside any.
  static DevUnservedRecord* collecting();

 private:
  Teller teller_;
  plat::Guarded<std::set<std::string>> kept_;
};
