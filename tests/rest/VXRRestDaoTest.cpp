// The REST access objects against a loopback server: addresses, binding, bodies, answers,
// errors and the completion hook.
#include <gtest/gtest.h>

#include <thread>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URLError.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/RestTestSupport.h"
#include "rest/VXRInternalInconsistencyException.h"

namespace {

using plat::Value;

class VXRRestDaoTest : public RestTest {
 protected:
  VXRRestDaoTest() {
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
      server.route(method, "/.*", [](const auto&, auto& response) {
        response.body = R"({"id": 1, "name": "ok"})";
        response.contentType = "application/json";
      });
    }
  }
  // Runs the asynchronous verb and waits for its answer.
  template <class Start>
  std::pair<Value, plat::Error> await(Start start) {
    Value object;
    plat::Error error;
    bool done = false;
    start([&](const Value& o) { object = o, done = true; },
          [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return {object, error};
  }
};

TEST_F(VXRRestDaoTest, VerbsAddressTheElementOrTheCollectionAndBindOnlyPlaceholders) {
  const Value args = Value::dictionary({{"gid", "7"}, {"type", "a b"}, {"unused", "x"}});
  const struct {
    const char* what;
    std::string path;
    std::string objectId;
    std::function<void(VXRRestDao&, const Value&)> call;
    std::string method;
    std::string target;
  } cases[] = {
      {"get with id", "/g/${gid}/members", "42", [](auto& d, auto& a) { d.get(a, ModelClass::undeclared()); },
       "GET", "/g/7/members/42"},
      {"blank id", "/g/${gid}/members", "  ", [](auto& d, auto& a) { d.get(a, ModelClass::undeclared()); },
       "GET", "/g/7/members"},
      {"empty id", "/g/${gid}/members", "",
       [](auto& d, auto& a) { d.deleteClass(a, ModelClass::undeclaredWrite()); }, "DELETE", "/g/7/members"},
      {"no second slash", "/g/${gid}/", "42",
       [](auto& d, auto& a) { d.put(Value(), a, ModelClass::undeclaredWrite()); }, "PUT", "/g/7/42"},
      {"id before the query", "/items?type=${type}&gone=${nope}", "9",
       [](auto& d, auto& a) { d.patch(Value::dictionary(), a, ModelClass::undeclaredWrite()); }, "PATCH",
       "/items/9?type=a%20b"},
      {"id escaped", "/g", "a/b?c", [](auto& d, auto& a) { d.get(a, ModelClass::undeclared()); }, "GET",
       "/g/a%2Fb%3Fc"},
      {"list ignores the id", "/g/${gid}/members", "42",
       [](auto& d, auto& a) { d.list(a, ModelClass::undeclared()); }, "GET", "/g/7/members"},
      {"post ignores the id", "/g/${gid}/members", "42",
       [](auto& d, auto& a) { d.post(Value(), a, ModelClass::undeclaredWrite()); }, "POST", "/g/7/members"},
      {"bound values escaped", "/u/${gid}", "",
       [](auto& d, auto&) {
         d.get(Value::dictionary({{"gid", "1/../2"}}), ModelClass::undeclared());
       },
       "GET", "/u/1%2F..%2F2"},
  };
  for (const auto& c : cases) {
    server.clearRequests();
    auto d = dao(c.path);
    d->setObjectId(c.objectId);
    c.call(*d, args);
    ASSERT_EQ(server.requestCount(), 1u) << c.what;
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, c.method) << c.what;
    EXPECT_EQ(request.target, c.target) << c.what;
  }
  auto d = dao("/groups");
  d->setObjectId("42");
  EXPECT_EQ(d->uniqueResourceURI(), server.baseUrl() + "/groups/42");
  EXPECT_TRUE(d->uniqueResourceURI()->starts_with("http://"));
}

TEST_F(VXRRestDaoTest, AnEmptyTemplateFailsAtOnceAndSendsNothing) {
  auto d = dao("");
  bool completed = false;
  d->setRestCompletion([&](const auto&, const auto&, const auto&) { completed = true; });
  plat::Error error;
  d->getAsynchronous(
      Value(), ModelClass::undeclared(), [](const Value&) { FAIL(); },
      [&](const plat::Error& e) { error = e; });
  EXPECT_EQ(error.domain, plat::kNSURLErrorDomain) << "failed before the call returned";
  EXPECT_EQ(error.code, -1000);
  EXPECT_EQ(error.localizedDescription(), "resourceURI:方法返回URI为空");

  plat::Error syncError;
  EXPECT_TRUE(d->post(Value::dictionary(), Value(), ModelClass::undeclaredWrite(), &syncError).isNull());
  EXPECT_EQ(syncError.code, -1000);
  EXPECT_TRUE(d->get(std::string(), Value(), ModelClass::undeclared(), &syncError).isNull());
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(completed);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(VXRRestDaoTest, ServerRefusalsBecomeErrorsCallersCanRead) {
  const struct {
    const char* what;
    int status;
    std::string body;
    std::string domain;
    long long code;
    std::optional<std::string> errorCode;  // vxr_errorCode
    const char* suffix;                    // matched by vxr_errorCodeHasSuffix
    std::optional<double> errorTime;       // seconds since 1970
  } cases[] = {
      {"404 object", 404,
       R"({"code": "UC/AUTH_TOKEN_EXPIRED", "message": "expired", "server_time": 1402876800999})",
       kVXRErrorDomain, -1011, "UC/AUTH_TOKEN_EXPIRED", VXRErrorCodeAuthTokenExpired, 1402876800},
      {"iso time", 401,
       R"({"code": "UC/AUTH_INVALID_TIMESTAMP", "server_time": "2014-06-16T08:00:00.500+08:00"})",
       kVXRErrorDomain, -1011, "UC/AUTH_INVALID_TIMESTAMP", VXRErrorCodeAuthInvalidTimestamp, 1402876800.5},
      {"time as text without zone", 403,
       R"({"code": "X/GUEST_ACCESS_DENIED", "server_time": "2014-06-16T00:00:00"})", kVXRErrorDomain, -1011,
       "X/GUEST_ACCESS_DENIED", VXRErrorCodeGuestAccessDenied, std::nullopt},
      {"no code", 400, R"({"message": "m"})", kVXRErrorDomain, -1011, std::nullopt, nullptr, std::nullopt},
      {"500 empty", 500, "", plat::kURLResponseSerializationErrorDomain, -1011, "-1011", nullptr,
       std::nullopt},
      {"not JSON", 502, "<html>bad gateway</html>", "NSCocoaErrorDomain", 3840, "3840", nullptr,
       std::nullopt},
      {"JSON array", 400, R"(["a"])", plat::kURLResponseSerializationErrorDomain, -1011, "-1011", nullptr,
       std::nullopt},
      {"record that does not map", 400, R"({"code": 5})", kVXRErrorDomain, -1011, "-1011", nullptr,
       std::nullopt},
  };
  for (const auto& c : cases) {
    server.respond("GET", "/refused", c.status, c.body);
    const auto [object, error] = await([&](auto success, auto failure) {
      dao("/refused")->getAsynchronous(Value(), itemClass(), success, failure);
    });
    EXPECT_TRUE(object.isNull()) << c.what;
    EXPECT_EQ(error.domain, c.domain) << c.what;
    EXPECT_EQ(error.code, c.code) << c.what;
    EXPECT_EQ(vxr_errorCode(error), c.errorCode) << c.what;
    if (c.suffix) {
      EXPECT_TRUE(vxr_errorCodeHasSuffix(error, c.suffix)) << c.what;
      EXPECT_FALSE(vxr_errorCodeHasSuffix(error, VXRErrorCodeUnAuthorized)) << c.what;
    }
    const auto info = vxr_VQJErrorInfo(error);
    EXPECT_EQ(vxr_isVQJError(error), info != nullptr) << c.what;
    if (info) {
      const auto time = info->errorTime();
      EXPECT_EQ(time.has_value(), c.errorTime.has_value()) << c.what;
      if (time && c.errorTime) {
        EXPECT_DOUBLE_EQ(time->secondsSince1970, *c.errorTime) << c.what;
      }
    }
  }
}

TEST_F(VXRRestDaoTest, ErrorHelpersWithoutAServerBody) {
  const plat::Error transport =
      plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "http://x", "offline");
  EXPECT_FALSE(vxr_isVQJError(transport));
  EXPECT_EQ(vxr_errorCode(transport), "-1009");
  EXPECT_EQ(vxr_localizedDescription(transport), "offline");

  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = "IM/X";
  const plat::Error bodyWithoutMessage("any.domain", 1,
                                       Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, Value(info)}}));
  EXPECT_TRUE(vxr_isVQJError(bodyWithoutMessage));
  EXPECT_EQ(vxr_localizedDescription(bodyWithoutMessage), std::nullopt);

  LogCapture log;
  EXPECT_EQ(info->errorTime(), std::nullopt);
  EXPECT_NE(log.all().find("server_time类型不为String"), std::string::npos);
  for (const char* text : {"soon", "12abc", "2014-13-01T00:00:00Z", ""}) {
    info->server_time = text;
    EXPECT_EQ(info->errorTime(), std::nullopt) << text;
  }
  info->server_time = "-1500";
  EXPECT_EQ(info->errorTime()->secondsSince1970, -1) << "cut toward zero";
  info->server_time = "2014-06-16T00:00:00Z";
  EXPECT_EQ(info->errorTime()->secondsSince1970, 1402876800);
}

TEST_F(VXRRestDaoTest, AnswersAreMappedByTheModelClass) {
  server.respond("GET", "/list", 200,
                 R"({"items": [{"id": 1, "name": "a"}, {"id": 2, "name": "b"}], "count": 2})");
  server.respond("GET", "/bad", 200, R"([{"id": "one", "name": "a"}])");
  server.respond("GET", "/vendor", 200, R"({"id": 3, "name": "v"})", "application/vqj.jw+json");
  server.respond("GET", "/html", 200, "<p>", "text/html");
  auto [list, listError] =
      await([&](auto s, auto f) { dao("/list")->listAsynchronous(Value(), itemClass(), s, f); });
  EXPECT_EQ(itemNames(list), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dao("/list")->list(Value(), ModelClass::undeclared())["count"], Value(2))
      << "raw JSON without a class";
  EXPECT_EQ(itemNames(dao("/vendor")->get(Value(), itemClass())), std::vector<std::string>{"v"});

  plat::Error error;
  EXPECT_TRUE(dao("/bad")->list(Value(), itemClass(), &error).isNull());
  EXPECT_EQ(error.domain, "TestItemErrorDomain");
  EXPECT_TRUE(dao("/html")->get(Value(), ModelClass::undeclared(), &error).isNull());
  EXPECT_EQ(error.code, -1016) << "an unaccepted content type";
  EXPECT_TRUE(dao("/bad")->list(Value(), itemClass()).isNull()) << "no out-parameter is fine";
}

TEST_F(VXRRestDaoTest, BodiesAreSentAsJsonWithTheLanguageHeader) {
  plat::Device::set([] {
    auto facts = plat::Device::current();
    facts.preferredLanguages = {"th-TH"};
    return facts;
  }());
  VXRRestDao::resetSharedManager();
  auto d = dao("/things");
  d->setObjectId("5");
  d->post(TestItem::make(1, "posted"), Value(), ModelClass::undeclaredWrite());
  d->put(TestItem::make(2, "put"), Value(), ModelClass::undeclaredWrite());
  d->patch(TestItem::make(3, "patched"), Value(), ModelClass::undeclaredWrite());
  d->patch(Value::array({Value::dictionary({{"op", "x"}})}), Value(), ModelClass::undeclaredWrite());
  d->get(Value(), ModelClass::undeclared());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(Value::fromJSON(requests[0].body), Value::dictionary({{"id", 1}, {"name", "posted"}}));
  EXPECT_EQ(requests[0].target, "/things");
  EXPECT_EQ(Value::fromJSON(requests[1].body)["name"], Value("put"));
  EXPECT_EQ(requests[1].target, "/things/5");
  EXPECT_EQ(Value::fromJSON(requests[2].body)["name"], Value("patched"))
      << "a model body is converted for patch too";
  const Value listBody = Value::fromJSON(requests[3].body);
  EXPECT_EQ(listBody[std::size_t{0}]["op"], Value("x"));
  EXPECT_EQ(requests[4].body, "");
  for (const auto& request : requests)
    EXPECT_EQ(request.header("Accept-Language"), "th") << request.method;

  // The language is taken when the shared manager is made.
  plat::Device::reset();
  d->get(Value(), ModelClass::undeclared());
  EXPECT_EQ(server.requests().back().header("Accept-Language"), "th");
}

TEST_F(VXRRestDaoTest, TheCompletionHookRunsFirstWithTheHandlersError) {
  server.respond("GET", "/gone", 404, R"({"code": "X/GONE"})");
  std::vector<std::string> order;
  auto d = dao("/gone");
  d->setRestCompletion([&](const plat::URLRequest& request, const auto& response, const plat::Error& error) {
    EXPECT_TRUE(plat::isMainThread());
    EXPECT_EQ(request.httpMethod, "GET");
    EXPECT_EQ(response->statusCode, 404);
    EXPECT_EQ(error.domain, kVXRErrorDomain);
    order.push_back("completion");
  });
  await([&](auto success, auto failure) {
    d->getAsynchronous(Value(), ModelClass::undeclared(), success, [&, failure](const plat::Error& e) {
      EXPECT_TRUE(plat::isMainThread());
      order.push_back("failure");
      failure(e);
    });
  });
  EXPECT_EQ(order, (std::vector<std::string>{"completion", "failure"}));

  // Synchronous calls run it on the calling thread, once.
  order.clear();
  std::thread worker([&] {
    auto ok = dao("/fine");
    ok->setRestCompletion([&](const auto&, const auto&, const plat::Error& error) {
      EXPECT_FALSE(plat::isMainThread());
      EXPECT_FALSE(error);
      order.push_back("sync completion");
    });
    EXPECT_EQ(itemNames(ok->get(Value(), itemClass())), std::vector<std::string>{"ok"});
  });
  worker.join();
  EXPECT_EQ(order, std::vector<std::string>{"sync completion"});
}

TEST_F(VXRRestDaoTest, AsynchronousVerbsDeliverOnTheMainQueue) {
  auto d = dao("/x");
  d->setObjectId("1");
  const std::vector<std::function<void(VXRHTTPBaseDao::Success, VXRHTTPBaseDao::Failure)>> verbs = {
      [&](auto s, auto f) { d->getAsynchronous(Value(), itemClass(), s, f); },
      [&](auto s, auto f) { d->listAsynchronous(Value(), itemClass(), s, f); },
      [&](auto s, auto f) { d->postAsynchronous(Value::dictionary(), Value(), itemClass(), s, f); },
      [&](auto s, auto f) { d->putAsynchronous(Value::dictionary(), Value(), itemClass(), s, f); },
      [&](auto s, auto f) { d->patchAsynchronous(Value::dictionary(), Value(), itemClass(), s, f); },
      [&](auto s, auto f) { d->deleteAsynchronous(Value(), itemClass(), s, f); },
  };
  for (const auto& verb : verbs) {
    auto [object, error] = await([&](auto success, auto failure) {
      verb(
          [success](const Value& o) {
            EXPECT_TRUE(plat::isMainThread());
            success(o);
          },
          failure);
    });
    EXPECT_FALSE(error) << error;
    EXPECT_EQ(itemNames(object), std::vector<std::string>{"ok"});
  }
  const auto requests = server.requests();
  std::vector<std::string> methods;
  for (const auto& r : requests)
    methods.push_back(r.method + " " + r.target);
  EXPECT_EQ(methods, (std::vector<std::string>{"GET /x/1", "GET /x", "POST /x", "PUT /x/1", "PATCH /x/1",
                                               "DELETE /x/1"}));
}

TEST(VXRHTTPBaseDao, VerbsAndTheTemplateMustBeOverridden) {
  VXRHTTPBaseDao base;
  try {
    base.list(Value(), ModelClass::undeclared());
    FAIL() << "no exception";
  } catch (const VXRInternalInconsistencyException& e) {
    EXPECT_STREQ(e.what(), "必须在子类中重写该方法：list:class:error:");
  }
  EXPECT_THROW(base.deleteAsynchronous(Value(), ModelClass::undeclaredWrite(), nullptr, nullptr),
               VXRInternalInconsistencyException);
  VXRRestDao noTemplate;
  try {
    noTemplate.get(Value(), ModelClass::undeclared());
    FAIL() << "no exception";
  } catch (const VXRInternalInconsistencyException& e) {
    EXPECT_STREQ(e.what(), "必须在子类中重写该方法：resourceURI");
  }
}

}  // namespace
