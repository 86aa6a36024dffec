#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "net/NetTestSupport.h"
#include "net/ZXURestRequestOperationManager.h"
#include "net/ZXURestResponseSerializer.h"
#include "support/BadAnswers.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

std::vector<std::string> names(const plat::Value& models) {
  std::vector<std::string> out;
  if (auto user = models.as<TestUser>()) return {user->name};
  for (const auto& model : models.arrayItems()) {
    if (auto user = model.as<TestUser>()) out.push_back(user->name);
    if (auto name = model.as<TestName>()) out.push_back("name:" + name->name);
  }
  return out;
}

class RestTest : public NetTest {
 protected:
  void answer(const std::string& path, const std::string& json, int status = 200) {
    server.respond("GET", path, status, json);
  }
  // Makes one call and says whether it ended in success.
  bool succeeds(const std::string& method, const AnswerDeclaration& declared) {
    std::atomic<int> outcome = 0;  // 1 success, 2 failure
    const auto onSuccess = [&](const auto&, const plat::Value&) { outcome = 1; };
    const auto onFailure = [&](const auto&, const plat::Error&) { outcome = 2; };
    if (method == "GET")
      manager.GET("shape", {}, nullptr, declared, onSuccess, onFailure);
    else
      manager.PUT("shape", plat::Value::dictionary(), nullptr, declared, onSuccess, onFailure);
    EXPECT_TRUE(support::runMainUntil([&] { return outcome != 0; }));
    return outcome == 1;
  }
  std::function<void(const std::string&)> serving(const std::string& method, int status = 200) {
    return
        [this, method, status](const std::string& body) { server.respond(method, "/shape", status, body); };
  }
  ZXURestRequestOperationManager manager{server.baseUrl()};
};

TEST_F(RestTest, AnswersAreMappedToTheModelClass) {
  const struct {
    std::string json;
    AnswerDeclaration modelClass;
    std::vector<std::string> models;
    plat::Value raw;
  } cases[] = {
      {R"({"id": 1, "name": "ann"})", userClass(), {"ann"}, {}},
      {R"([{"id": 1, "name": "ann"}, {"id": 2, "name": "bo"}])", userClass(), {"ann", "bo"}, {}},
      {R"({"items": [{"id": 3, "name": "cy"}], "count": 1})", userClass(), {"cy"}, {}},
      {R"({"id": 1, "name": "ann"})",
       ModelClass::undeclared(),
       {},
       plat::Value::dictionary({{"id", 1}, {"name", "ann"}})},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = "/case" + std::to_string(i++);
    answer(path, c.json);
    plat::Value object;
    plat::Error error;
    manager.GET(
        path.substr(1), {}, nullptr, c.modelClass, [&](const auto&, const plat::Value& o) { object = o; },
        [&](const auto&, const plat::Error& e) { error = e; });
    ASSERT_TRUE(support::runMainUntil([&] { return !object.isNull() || error; })) << c.json;
    EXPECT_FALSE(error) << c.json << " " << error;
    if (c.raw.isNull()) {
      EXPECT_EQ(names(object), c.models) << c.json;
    } else {
      EXPECT_EQ(object, c.raw) << c.json;
    }
  }
}

TEST_F(RestTest, AMemberOfTheWrongTypeFailsTheWholeAnswer) {
  answer("/bad", R"([{"id": 1, "name": "ann"}, {"id": "two", "name": "bo"}])");
  plat::Error error;
  manager.GET(
      "bad", {}, nullptr, userClass(), [](const auto&, const auto&) { FAIL() << "mapped a bad row"; },
      [&](const auto&, const plat::Error& e) { error = e; });
  ASSERT_TRUE(support::runMainUntil([&] { return static_cast<bool>(error); }));
  EXPECT_EQ(error.domain, "TestUserErrorDomain");
}

TEST_F(RestTest, CallersJoiningWithAnotherClassGetTheirOwnMapping) {
  server.get("/people", [&](const auto&, auto& response) {
    release.wait();
    response.body = R"({"items": [{"id": 1, "name": "ann"}]})";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  plat::Value users, justNames, raw;
  manager.GET(
      "people", {}, nullptr, userClass(), [&](const auto&, const plat::Value& o) { users = o; }, nullptr);
  ASSERT_TRUE(server.waitForRequests(1));
  manager.GET(
      "people", {}, nullptr, nameClass(), [&](const auto&, const plat::Value& o) { justNames = o; }, nullptr);
  manager.GET(
      "people", {}, nullptr, ModelClass::undeclared(), [&](const auto&, const plat::Value& o) { raw = o; },
      nullptr);
  release.open();
  ASSERT_TRUE(support::runMainUntil([&] { return !users.isNull() && !justNames.isNull() && !raw.isNull(); }));
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(names(users), std::vector<std::string>{"ann"});
  EXPECT_EQ(names(justNames), std::vector<std::string>{"name:ann"});
  EXPECT_EQ(raw["items"].arrayItems().at(0)["name"], plat::Value("ann"));
}

TEST_F(RestTest, SynchronousCallsFillTheirOutParameters) {
  answer("/me", R"({"id": 5, "name": "eve"})");
  answer("/refused", R"({"code": "UC/BAD"})", 400);
  plat::Value object;
  plat::Error error;
  auto operation = manager.GETSynchronous(
      "me", {}, [](plat::URLRequest& request) { request.setValue("zh-CN", "Accept-Language"); }, userClass(),
      &object, &error);
  ASSERT_TRUE(operation);
  EXPECT_FALSE(error);
  EXPECT_EQ(names(object), std::vector<std::string>{"eve"});
  EXPECT_EQ(server.requests().back().header("Accept-Language"), "zh-CN");

  plat::Value untouched("before");
  operation = manager.GETSynchronous("refused", {}, nullptr, userClass(), &untouched, &error);
  ASSERT_TRUE(operation);
  EXPECT_EQ(operation->response()->statusCode, 400);
  EXPECT_EQ(untouched, plat::Value("before"));
  EXPECT_EQ(error.domain, plat::kURLResponseSerializationErrorDomain);
  EXPECT_EQ(error.code, -1011);
}

TEST_F(RestTest, ContentTypesSetOnTheManagerApplyToMappedAnswers) {
  server.respond("GET", "/vendor", 200, R"({"id": 1, "name": "ann"})", "application/vqj.jw+json");
  plat::Value object;
  plat::Error error;
  manager.GETSynchronous("vendor", {}, nullptr, userClass(), &object, &error);
  EXPECT_EQ(error.code, -1016) << "the vendor type is refused by default";

  manager.responseSerializer()->setAcceptableContentTypes(
      std::set<std::string>{"application/json", "application/vqj.jw+json"});
  error = {};
  manager.GETSynchronous("vendor", {}, nullptr, userClass(), &object, &error);
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(names(object), std::vector<std::string>{"ann"});

  plat::Value async;
  manager.GET(
      "vendor", {}, nullptr, userClass(), [&](const auto&, const plat::Value& o) { async = o; },
      [&](const auto&, const plat::Error& e) { error = e; });
  ASSERT_TRUE(support::runMainUntil([&] { return !async.isNull() || error; }));
  EXPECT_EQ(names(async), std::vector<std::string>{"ann"});

  // Every change holds from the next call on: the types narrowed again, then a serializer of
  // the manager's own that accepts the vendor type.
  manager.responseSerializer()->setAcceptableContentTypes(std::set<std::string>{"application/json"});
  error = {};
  manager.GETSynchronous("vendor", {}, nullptr, userClass(), &object, &error);
  EXPECT_EQ(error.code, -1016);
  auto vendor = std::make_shared<plat::JSONResponseSerializer>();
  vendor->setAcceptableContentTypes(std::set<std::string>{"application/vqj.jw+json"});
  manager.setResponseSerializer(vendor);
  error = {};
  manager.GETSynchronous("vendor", {}, nullptr, userClass(), &object, &error);
  EXPECT_FALSE(error) << error;
}

TEST_F(RestTest, MultipartPostsReportProgressAndStillMap) {
  server.post("/avatar", [](const auto& request, auto& response) {
    ASSERT_EQ(request.parts.size(), 2u);
    std::string fileName;
    for (const auto& part : request.parts) {
      if (part.name == "file" && part.content.size() == 64 * 1024) fileName = part.filename;
      if (part.name == "uid" && part.content != "9") fileName = "bad uid";
    }
    response.body = R"({"id": 9, "name": ")" + fileName + R"("})";
    response.contentType = "application/json";
  });
  const plat::Data image(64 * 1024, 0x42);
  auto body = [&](plat::MultipartFormData& form) {
    form.appendPartWithFileData(image, "file", "me.png", "image/png");
  };
  std::int64_t sent = 0;
  plat::Value mapped;
  manager.POST(
      "avatar", plat::Value::dictionary({{"uid", 9}}), nullptr, body,
      [&](std::int64_t, std::int64_t total, std::int64_t) { sent = total; }, userClass(),
      [&](const auto&, const plat::Value& o) { mapped = o; }, nullptr);
  ASSERT_TRUE(support::runMainUntil(
      [&] { return !mapped.isNull() && sent >= static_cast<std::int64_t>(image.size()); }));
  EXPECT_EQ(names(mapped), std::vector<std::string>{"me.png"});

  plat::Value object;
  plat::Error error;
  std::int64_t syncSent = 0;
  manager.POSTSynchronous(
      "avatar", plat::Value::dictionary({{"uid", 9}}), nullptr, body,
      [&](std::int64_t, std::int64_t total, std::int64_t) { syncSent = total; }, userClass(), &object,
      &error);
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(names(object), std::vector<std::string>{"me.png"});
  ASSERT_TRUE(support::runMainUntil([&] { return syncSent >= static_cast<std::int64_t>(image.size()); }));
}

TEST(ModelAdapter, OnlyDictionariesAndListsMakeModels) {
  plat::Error error;
  EXPECT_TRUE(ModelJSONAdapter::modelOfClass(*userClass(), plat::Value("text"), &error).isNull());
  EXPECT_EQ(error.domain, "ModelJSONAdapterErrorDomain");
  EXPECT_EQ(error.code, 3);
  EXPECT_EQ(error.localizedDescription(), "Invalid JSON Object");
  EXPECT_EQ(
      error.userInfo["NSLocalizedFailureReason"],
      plat::Value("TestUser could not be created because an invalid JSON Object was provided: NSString"));
  EXPECT_EQ(
      names(ModelJSONAdapter::modelOfClass(*userClass(), plat::Value::fromJSON(R"([{"id":1,"name":"a"}])"))),
      std::vector<std::string>{"a"});
}

// A declaration promises a class: moving one away leaves the source still holding it.
TEST(ModelAdapter, AMovedFromDeclarationKeepsItsClass) {
  AnswerDeclaration a = userClass();
  const ModelClass* declared = a.get();
  const AnswerDeclaration b = std::move(a);
  ASSERT_NE(a.get(), nullptr);
  EXPECT_EQ(a.get(), declared);
  EXPECT_EQ(b.get(), declared);
  AnswerDeclaration c = ModelClass::notRead();
  c = std::move(a);
  EXPECT_EQ(c.get(), declared);
  EXPECT_EQ(a->name(), "TestUser");
}

}  // namespace

namespace {

// Every answer passes the one check of its call's declaration before the caller sees anything.
TEST_F(RestTest, EveryAnswerIsCheckedAgainstItsDeclarationBeforeTheCallerSeesIt) {
  const auto user = R"({"id": 1, "name": "ann"})";
  const std::string users = R"({"total": 2, "items": [{"id": 1, "name": "ann"}, {"id": 2, "name": "bo"}]})";
  const std::vector<support::BadAnswer> pastRange = {
      {"an id past 64 bits", std::string(R"({"id": )") + support::kNumberPast64Bits + R"(, "name": "ann"})"}};
  {
    SCOPED_TRACE("one model");
    support::expectOnlyGoodAnswersPass(user, pastRange, serving("GET"), [&] {
      return succeeds("GET", ModelClass::of<TestUser>("TestUser", AnswerRoot::Object));
    });
  }
  {
    SCOPED_TRACE("a list of models");
    support::expectOnlyGoodAnswersPass(
        R"([{"id": 1, "name": "ann"}, {"id": 2, "name": "bo"}])", {}, serving("GET"),
        [&] { return succeeds("GET", ModelClass::of<TestUser>("TestUser", AnswerRoot::List)); });
  }
  {
    SCOPED_TRACE("a shape the client reads itself");
    const auto page =
        ModelClass::shape("TestUser page", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
          return json["items"].isArray() && json["total"].isInteger() &&
                 ModelJSONAdapter::modelOfClass(*userClass(), json["items"]).isArray();
        });
    support::expectOnlyGoodAnswersPass(users, {}, serving("GET"), [&] { return succeeds("GET", page); });
  }
  {
    SCOPED_TRACE("a write whose answer is not read");
    support::expectAWriteDoneOnlyOnGoodAnswers(serving("PUT"),
                                               [&] { return succeeds("PUT", ModelClass::notRead()); });
    server.respond("PUT", "/shape", 204, "");
    EXPECT_TRUE(succeeds("PUT", ModelClass::notRead()));
  }
  {
    SCOPED_TRACE("the floor, declared");
    // An object or a list, whatever is in it.
    for (const auto& bad : support::answersOfNoShape()) {
      if (bad.body == "[1,2,3]") continue;
      SCOPED_TRACE(bad.name);
      serving("GET")(bad.body);
      EXPECT_FALSE(succeeds("GET", ModelClass::undeclared())) << bad.body;
    }
    serving("GET")(user);
    EXPECT_TRUE(succeeds("GET", ModelClass::undeclared()));
    // A write held to the floor may be answered with no body.
    serving("PUT")("");
    EXPECT_TRUE(succeeds("PUT", ModelClass::undeclaredWrite()));
    serving("PUT")("null");
    EXPECT_FALSE(succeeds("PUT", ModelClass::undeclaredWrite()));
  }
}

}  // namespace
