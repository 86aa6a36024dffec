// A backend's record of the addresses its services have no route for is its own: each HTTP
// server records into the record set up around it, and a server set up outside any records
// nowhere, so a second backend in the process starts with a clean record.
#include "devbackend/DevUnservedRecord.h"

#include <gtest/gtest.h>

#include "devbackend/DevHttp.h"

namespace {

void notFound(const httplib::Request&, httplib::Response& out) {
  out.status = 404;
}

std::string statusOf(const DevHttpServer& server, const std::string& path) {
  const auto answer = httplib::Client(server.baseUrl()).Get(path);
  return answer ? std::to_string(answer->status) : "no answer";
}

TEST(DevUnservedRecord, EachServerRecordsIntoTheRecordItWasSetUpUnder) {
  DevUnservedRecord outer, inner;
  DevHttpServer first, second, third, loose;
  {
    const DevUnservedRecord::Collecting outerScope(outer);
    first.listen(0, "first", notFound, 1024);
    {
      const DevUnservedRecord::Collecting innerScope(inner);
      second.listen(0, "second", notFound, 1024);
    }
    third.listen(0, "third", notFound, 1024);
  }
  loose.listen(0, "loose", notFound, 1024);
  EXPECT_EQ(statusOf(first, "/a?x=1"), "404");
  EXPECT_EQ(statusOf(second, "/b"), "404");
  EXPECT_EQ(statusOf(third, "/c"), "404");
  EXPECT_EQ(statusOf(loose, "/d"), "404");
  EXPECT_EQ(outer.addresses(), (std::vector<std::string>{"GET /a", "GET /c"}));
  EXPECT_EQ(inner.addresses(), std::vector<std::string>{"GET /b"});
  EXPECT_EQ(DevUnservedRecord::collecting(), nullptr);
}

TEST(DevUnservedRecord, KeepsAtMostItsLimitOfDistinctAddresses) {
  DevUnservedRecord record;
  for (std::size_t i = 0; i < DevUnservedRecord::kKept + 10; ++i) {
    record.remember("GET", "/" + std::to_string(i));
    record.remember("GET", "/0");
  }
  EXPECT_EQ(record.addresses().size(), DevUnservedRecord::kKept);
}

// A backend in its own process says what it could not serve in its log, once a request.
TEST(DevUnservedRecord, TellsEachNewRequestOnce) {
  DevUnservedRecord record;
  std::vector<std::string> told;
  record.setTeller([&](const std::string& request) { told.push_back(request); });
  record.remember("GET", "/a");
  record.remember("IM", "recall (28726)");
  record.remember("GET", "/a");
  EXPECT_EQ(told, (std::vector<std::string>{"GET /a", "IM recall (28726)"}));
}

}  // namespace
