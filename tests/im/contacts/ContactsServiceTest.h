#pragma once
// The frame of a contacts test against a loopback server: a sandbox, the server, the user 1001's
// address-book database on demand and a clean slate of request handlers before and after.
//
//   class MyTest : public contacts_test::ContactsServiceTest {
//     void SetUp() override {
//       ContactsServiceTest::SetUp();
//       setMyGroupsSDK_API_HOST(server.baseUrl() + "/g");
//       ASSERT_TRUE(openDatabase());
//       groupDB = dao<IMGroupInfoDao>();
//     }
//   };
//
// `ClockedContactsServiceTest` adds the manual clock `time`, made before and ended after all the
// rest.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "ContactsTestSupport.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/net/URLProtocol.h"
#include "rest/VXRRestDao.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace contacts_test {

// The request handlers, URL protocols, shared REST manager and contact hosts a test leaves behind
// are reset with every other process-wide state by the sandbox and the test main.
class ContactsServiceTest : public ::testing::Test {
 protected:
  // Opens the user 1001's database in the sandbox.
  bool openDatabase() {
    manager = std::make_shared<IMGroupDataBaseManager>();
    return manager->setupDatabase(sandbox.path("Documents/im/1001"));
  }
  // A table access object over the opened database.
  template <class Dao>
  std::shared_ptr<Dao> dao() const {
    auto table = std::make_shared<Dao>();
    table->setDatabaseSource(manager);
    return table;
  }
  // Answers every `method` request to `path` with a JSON body.
  void answer(const std::string& method, const std::string& path, std::string body, int status = 200) {
    server.route(method, path, [body, status](const auto&, auto& response) {
      response.status = status;
      response.contentType = "application/json";
      response.body = body;
    });
  }
  std::size_t requestsTo(const std::string& path) const { return contacts_test::requestsTo(server, path); }

  TempSandbox sandbox;
  LoopbackHttpServer server;
  std::shared_ptr<IMGroupDataBaseManager> manager;
};

// Holds the clock so that, as the first base, it is made before the sandbox and the server.
struct ManualClockHolder {
  ManualClockScope time;
};

class ClockedContactsServiceTest : protected ManualClockHolder, public ContactsServiceTest {
 protected:
  // Lets a started reload run, a second of the clock between looks, until it has applied its
  // answer (`applied`) or, taking it for none, asked again after its back-off (`asked` reaches
  // two) or ended unfinished (`ended`). One that applied nothing has kept the stored rows
  // (`storedKept`). `end` ends the reload before the clock settles. Answers whether the answer
  // was applied.
  bool appliedOrAskedAgain(const std::function<bool()>& applied, const std::function<std::size_t()>& asked,
                           const std::function<bool()>& ended, const std::function<bool()>& storedKept,
                           const std::function<void()>& end) {
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      time.advance(std::chrono::seconds(1));
      return applied() || asked() >= 2 || ended();
    }));
    const bool took = applied();
    if (!took) {
      EXPECT_TRUE(storedKept());
    }
    end();
    time.settle();
    return took;
  }
};

}  // namespace contacts_test
