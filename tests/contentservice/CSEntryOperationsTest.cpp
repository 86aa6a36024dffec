#include <functional>
#include <map>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSModelFields.h"
#include "contentservice/CSRecycle.h"
#include "contentservice/CSTestSupport.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/BadAnswers.h"

using plat::Value;

namespace {

using Query = std::multimap<std::string, std::string>;
using Call = std::function<void(plat::Error*)>;

struct Case {
  std::string name;
  Call call;
  std::string method;
  std::string path;
  Query query;
  Value body;  // null: no body sent
  bool recorded = true;
};

std::shared_ptr<CSDentry> entryWith(std::function<void(CSDentry&)> fill) {
  auto entry = std::make_shared<CSDentry>();
  fill(*entry);
  return entry;
}

const std::vector<std::string> kIds = {"a", "b"};

std::vector<Case> operationCases() {
  const Value ids = Value::array({"a", "b"});
  return {
      {"create under a parent",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.parentId = "p";
           d.path = "/ignored";
           d.name = "n";
           d.otherName = "o";
           d.info = Value::dictionary({{"k", "v"}});
           d.scope = 1;
         })->create("s", 100, 7, e);
       },
       "POST",
       "/v0.1/dentries",
       {{"session", "s"}},
       Value::dictionary({{"name", "n"},
                          {"scope", 1},
                          {"capacity", 100},
                          {"expire_days", 7},
                          {"parent_id", "p"},
                          {"other_name", "o"},
                          {"info", Value::dictionary({{"k", "v"}})}})},
      {"create at a path",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.path = "/dir";
           d.name = "n";
         })->create("s", 0, 0, e);
       },
       "POST",
       "/v0.1/dentries",
       {{"session", "s"}},
       Value::dictionary(
           {{"name", "n"}, {"scope", 0}, {"capacity", 0}, {"expire_days", 0}, {"path", "/dir"}})},
      {"edit without changes sends an empty body",
       [](plat::Error* e) { entryWith([](CSDentry& d) { d.dentryId = "d"; })->edit("s", e); },
       "PUT",
       "/v0.1/dentries/d",
       {{"session", "s"}},
       Value()},
      {"capacity",
       [](plat::Error* e) { CSDentry::getCapacity("s", "d", e); },
       "GET",
       "/v0.1/dentries/d/actions/capacity",
       {{"session", "s"}},
       Value()},
      {"get",
       [](plat::Error* e) { CSDentry::get("s", "d", e); },
       "GET",
       "/v0.1/dentries/d",
       {{"session", "s"}},
       Value()},
      {"multiple get prefers ids",
       [](plat::Error* e) {
         CSDentry::multiGet("s", "updateAt desc", kIds, std::vector<std::string>{"/x"}, e);
       },
       "PATCH",
       "/v0.1/dentries",
       {{"session", "s"}, {"$orderby", "updateAt desc"}},
       Value::dictionary({{"dentry_ids", ids}})},
      {"multiple get by paths",
       [](plat::Error* e) { CSDentry::multiGet("s", "", std::nullopt, kIds, e); },
       "PATCH",
       "/v0.1/dentries",
       {{"session", "s"}},
       Value::dictionary({{"paths", ids}})},
      {"move",
       [](plat::Error* e) { CSDentry::move("s", "d", "t", e); },
       "PUT",
       "/v0.1/dentries/d/actions/move",
       {{"session", "s"}},
       Value::dictionary({{"dst_dentry_id", "t"}})},
      {"multiple move",
       [](plat::Error* e) { CSDentry::multiMove("s", "p", "t", kIds, e); },
       "PATCH",
       "/v0.1/dentries/actions/move",
       {{"session", "s"}},
       Value::dictionary({{"parent_id", "p"}, {"dst_dentry_id", "t"}, {"dentry_ids", ids}})},
      {"add hits carries no session",
       [](plat::Error* e) { CSDentry::addHits("d", 3, e); },
       "PUT",
       "/v0.1/dentries/d/actions/hits",
       {},
       Value::dictionary({{"hits", 3}})},
      {"add hits to several",
       [](plat::Error* e) { CSDentry::addMultiHits(kIds, Value(2), e); },
       "PATCH",
       "/v0.1/dentries/actions/hits",
       {},
       Value::dictionary({{"dentry_ids", ids}, {"hits", 2}})},
      {"delete",
       [](plat::Error* e) { CSDentry::deleteWithSession("s", "d", e); },
       "DELETE",
       "/v0.1/dentries/d",
       {{"session", "s"}},
       Value()},
      {"multiple delete",
       [](plat::Error* e) { CSDentry::multiDelete("s", "p", kIds, e); },
       "PATCH",
       "/v0.1/dentries/actions/delete",
       {{"session", "s"}},
       Value::dictionary({{"parent_id", "p"}, {"dentry_ids", ids}})},
      {"share",
       [](plat::Error* e) { CSDentry::share("s", "d", "pw", e); },
       "POST",
       "/v0.1/dentries/d/actions/share",
       {{"session", "s"}},
       Value::dictionary({{"password", "pw"}})},
      {"unshare",
       [](plat::Error* e) { CSDentry::unShare("s", "d", e); },
       "POST",
       "/v0.1/dentries/d/actions/unshare",
       {{"session", "s"}},
       Value()},
      {"read a share",
       [](plat::Error* e) { CSDentry::getShare("d", e); },
       "GET",
       "/v0.1/share",
       {{"dentryId", "d"}},
       Value()},
      {"check a share password",
       [](plat::Error* e) { CSDentry::checkPassword("pw", "d", e); },
       "POST",
       "/v0.1/share",
       {{"dentryId", "d"}},
       Value::dictionary({{"password", "pw"}})},
      {"list by id only",
       [](plat::Error* e) { CSDentry::list("s", "d", "/p", "", "", 0, e); },
       "GET",
       "/v0.1/dentries",
       {{"dentryId", "d"}, {"session", "s"}},
       Value()},
      {"list by path with the query language",
       [](plat::Error* e) { CSDentry::list("s", "", "/p", "type eq 1", "updateAt desc", 1000, e); },
       "GET",
       "/v0.1/dentries",
       {{"path", "/p"},
        {"$filter", "type eq 1"},
        {"$orderby", "updateAt desc"},
        {"$limit", "1000"},
        {"session", "s"}},
       Value()},
      {"recycle list",
       [](plat::Error* e) { CSRecycle::list("s", "/p", "d", "f", "o", 0, e); },
       "GET",
       "/v0.1/recycle",
       {{"dentryId", "d"}, {"$filter", "f"}, {"$orderby", "o"}, {"session", "s"}},
       Value()},
      {"recycle restore",
       [](plat::Error* e) { CSRecycle::restore("s", kIds, e); },
       "PATCH",
       "/v0.1/recycle/actions/restore",
       {{"session", "s"}},
       Value::dictionary({{"dentry_ids", ids}})},
      {"recycle delete for good",
       [](plat::Error* e) { CSRecycle::deleteWithSession("s", kIds, e); },
       "PATCH",
       "/v0.1/recycle/actions/delete",
       {{"session", "s"}},
       Value::dictionary({{"dentry_ids", ids}}),
       false},
      {"recycle flush",
       [](plat::Error* e) { CSRecycle::flush("s", e); },
       "POST",
       "/v0.1/recycle/actions/flush",
       {{"session", "s"}},
       Value()},
      {"quick upload sends no data",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.path = "/pics";
           d.name = "a.jpg";
           d.scope = 1;
         })->quickUploadByMd5("m5", "s", 3, e);
       },
       "POST",
       "/v0.1/dentries/actions/quick",
       {{"session", "s"}},
       Value::dictionary(
           {{"name", "a.jpg"}, {"md5", "m5"}, {"scope", 1}, {"expire_days", 3}, {"path", "/pics"}})},
      {"upload status",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.parentId = "p";
           d.path = "/x";
           d.name = "n";
         })->uploadStatus("s", 4, e);
       },
       "GET",
       "/v0.1/upload/actions/status",
       {{"session", "s"}, {"name", "n"}, {"chunks", "4"}, {"parentId", "p"}},
       Value()},
      {"pack renaming",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.dentryId = "d";
           d.path = "/out";
           d.name = "all.zip";
           d.scope = 1;
         })->pack("s", true, Value::dictionary({{"x", "1"}}), Value(), "", 0, e);
       },
       "POST",
       "/v0.1/dentries/actions/pack",
       {{"session", "s"}, {"rename", "uuid"}},
       Value::dictionary({{"name", "all.zip"},
                          {"scope", 1},
                          {"expire_days", 0},
                          {"dentry_id", "d"},
                          {"path", "/out"},
                          {"dentry_ids", Value::dictionary({{"x", "1"}})}})},
      {"pack without renaming",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.parentId = "p";
           d.name = "all.zip";
         })->pack("s", false, Value(), Value::dictionary({{"y", "/a"}}), "/f", 2, e);
       },
       "POST",
       "/v0.1/dentries/actions/pack",
       {{"session", "s"}},
       Value::dictionary({{"name", "all.zip"},
                          {"scope", 0},
                          {"expire_days", 2},
                          {"file_path", "/f"},
                          {"parent_id", "p"},
                          {"paths", Value::dictionary({{"y", "/a"}})}})},
      {"asynchronous pack renaming",
       [](plat::Error* e) {
         entryWith([](CSDentry& d) {
           d.parentId = "p";
           d.name = "all.zip";
         })->asynPack("s", true, Value::dictionary({{"x", "1"}}), Value(), "", 0, e);
       },
       "POST",
       "/v0.1/dentries/actions/asynpack",
       {{"session", "s"}, {"rename", "1"}},
       Value::dictionary({{"name", "all.zip"},
                          {"scope", 0},
                          {"expire_days", 0},
                          {"file_path", ""},
                          {"parent_id", "p"},
                          {"dentry_ids", Value::dictionary({{"x", "1"}})}})},
      {"pack progress",
       [](plat::Error* e) { CSDentry().packProcess("s", "d", "", e); },
       "GET",
       "/v0.1/dentries/actions/pack/process",
       {{"dentryId", "d"}, {"session", "s"}},
       Value()},
  };
}

class CSEntryOperationsTest : public CSTest {
 protected:
  void answerEverything(int status, const std::string& body) {
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
      cs.server().respond(method, "/v0\\.1/.*", status, body);
  }
};

TEST_F(CSEntryOperationsTest, EachOperationSendsItsQueryAndBody) {
  answerEverything(200, R"({"dentry_id": "x", "process": 0.5, "message": "ok"})");
  // The lists answer lists: one entry where a list is due is no list.
  cs.server().respond("GET", "/v0\\.1/(dentries|recycle)", 200, R"({"items": [{"dentry_id": "x"}]})");
  for (const auto& c : operationCases()) {
    SCOPED_TRACE(c.name);
    cs.server().clearRequests();
    plat::Error error;
    c.call(&error);
    EXPECT_TRUE(error.empty()) << error;
    const auto requests = cs.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.front();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.params, c.query);
    if (c.body.isNull()) {
      EXPECT_TRUE(request.body.empty()) << request.body;
    } else {
      EXPECT_EQ(Value::fromJSON(request.body), c.body) << request.body;
    }
    EXPECT_FALSE(request.hasHeader("session"));
  }
  EXPECT_TRUE(records().empty());
}

TEST_F(CSEntryOperationsTest, EveryFailedExchangeWritesOneRecordWithTheServerError) {
  answerEverything(404, FakeContentService::errorBody("CS/DENTRY_NOT_FOUND", "gone"));
  std::size_t expected = 0;
  for (const auto& c : operationCases()) {
    SCOPED_TRACE(c.name);
    plat::Error error;
    c.call(&error);
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.domain, kVXRErrorDomain);
    auto info = VXRExtraErrorInfo::fromError(error);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code, "CS/DENTRY_NOT_FOUND");
    if (c.recorded) ++expected;
    EXPECT_EQ(records().size(), expected);
  }
  const auto written = records();
  ASSERT_FALSE(written.empty());
  const Value& first = written.front();
  EXPECT_EQ(first["response"]["status_code"], Value(404));
  const std::string url = first["request"]["url"].stringValue();
  EXPECT_TRUE(url.ends_with("?session=")) << url;
  EXPECT_EQ(first["error"].isString(), true);
}

TEST_F(CSEntryOperationsTest, AnAnswerOfAnotherShapeThanTheCallMapsFails) {
  const std::string pastBits =
      std::string(R"({"dentry_id": "a", "uid": )") + support::kNumberPast64Bits + "}";
  auto noEntry = support::answersThatAreNoRecord();
  noEntry.push_back({"a uid past 64 bits", pastBits});
  noEntry.push_back({"a name of another type", R"({"dentry_id": "a", "name": 5})"});
  for (const auto& bad : noEntry) {
    SCOPED_TRACE(bad.name);
    cs.server().respond("GET", "/v0\\.1/dentries/one", 200, bad.body);
    plat::Error error;
    EXPECT_FALSE(CSDentry::get("s", "one", &error));
    EXPECT_FALSE(error.empty());
    if (bad.reachesTheMapping) {
      EXPECT_EQ(error.domain, cs_model::kErrorDomain) << error;
    }
  }
  auto noList = support::answersThatAreNoList();
  noList.push_back({"an entry where a list is due", R"({"dentry_id": "a"})"});
  noList.push_back({"a uid past 64 bits", "{\"items\": [" + pastBits + "]}"});
  noList.push_back({"a type past 64 bits", std::string(R"({"items": [{"dentry_id": "a", "type": )") +
                                               support::kNumberPast64Bits + "}]}"});
  noList.push_back({"a negative uid", R"({"items": [{"dentry_id": "a", "uid": -1}]})"});
  for (const auto& bad : noList) {
    SCOPED_TRACE(bad.name);
    cs.server().respond("GET", "/v0\\.1/dentries", 200, bad.body);
    plat::Error error;
    EXPECT_FALSE(CSDentry::list("s", "d", "", "", "", 0, &error));
    EXPECT_FALSE(error.empty());
    if (bad.reachesTheMapping) {
      EXPECT_EQ(error.domain, cs_model::kErrorDomain) << error;
    }
  }
  cs.server().respond("GET", "/v0\\.1/dentries", 200, R"({"items": []})");
  plat::Error error;
  const auto none = CSDentry::list("s", "d", "", "", "", 0, &error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->empty());
}

TEST_F(CSEntryOperationsTest, ResultsAreMapped) {
  cs.server().respond("GET", "/v0\\.1/dentries", 200,
                      R"({"items": [{"dentry_id": "a", "type": 2}, {"dentry_id": "b"}]})");
  cs.server().respond("PATCH", "/v0\\.1/dentries", 200,
                      R"({"items": [{"dentry_id": "a"}, {"dentry_id": 7}, {"dentry_id": "c"}]})");
  cs.server().respond("GET", "/v0\\.1/dentries/one", 200, R"({"dentry_id": "one", "name": "n"})");
  cs.server().respond("GET", "/v0\\.1/dentries/one/actions/capacity", 200, R"({"used": 5})");
  cs.server().respond("PATCH", "/v0\\.1/dentries/actions/move", 200, R"({})");

  const auto listed = CSDentry::list("s", "d", "", "", "", 0);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0]->type, "2");

  plat::Error mapping;
  const auto several = CSDentry::multiGet("s", "", kIds, std::nullopt, &mapping);
  ASSERT_TRUE(several);
  ASSERT_EQ(several->size(), 2u);
  EXPECT_EQ((*several)[1]->dentryId, "c");
  EXPECT_FALSE(mapping.empty());

  const auto one = CSDentry::get("s", "one");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->name, "n");
  EXPECT_EQ(CSDentry::getCapacity("s", "one")["used"], Value(5));
  EXPECT_TRUE(CSDentry::multiMove("s", "p", "t", kIds));

  cs.server().respond("PATCH", "/v0\\.1/dentries", 200, R"({"total": 0})");
  const auto none = CSDentry::multiGet("s", "", kIds, std::nullopt);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST_F(CSEntryOperationsTest, ValuesBoundIntoTheAddressAreEscaped) {
  answerEverything(200, R"({"dentry_id": "x"})");
  CSDentry::get("s/1&x=y", "a/b?c");
  const auto requests = cs.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].target.starts_with("/v0.1/dentries/a%2Fb%3Fc?")) << requests[0].target;
  EXPECT_EQ(requests[0].params, (Query{{"session", "s/1&x=y"}}));
}

TEST_F(CSEntryOperationsTest, InvalidArgumentsSendNothing) {
  auto entry = [](std::function<void(CSDentry&)> fill) { return entryWith(std::move(fill)); };
  const std::vector<std::pair<std::string, Call>> refused = {
      {"create without session",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
         })->create("", 0, 0, e);
       }},
      {"create without place",
       [&](plat::Error* e) { entry([](CSDentry& d) { d.name = "n"; })->create("s", 0, 0, e); }},
      {"create without name",
       [&](plat::Error* e) { entry([](CSDentry& d) { d.path = "/p"; })->create("s", 0, 0, e); }},
      {"create with scope 2",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
           d.scope = 2;
         })->create("s", 0, 0, e);
       }},
      {"edit without id", [&](plat::Error* e) { entry([](CSDentry&) {})->edit("s", e); }},
      {"capacity without id", [](plat::Error* e) { CSDentry::getCapacity("s", "", e); }},
      {"get without session", [](plat::Error* e) { CSDentry::get("", "d", e); }},
      {"multiple get without lists",
       [](plat::Error* e) { CSDentry::multiGet("s", "", std::nullopt, std::nullopt, e); }},
      {"move without destination", [](plat::Error* e) { CSDentry::move("s", "d", "", e); }},
      {"multiple move without ids",
       [](plat::Error* e) { CSDentry::multiMove("s", "p", "t", std::nullopt, e); }},
      {"add no hits", [](plat::Error* e) { CSDentry::addHits("d", 0, e); }},
      {"add hits to nothing", [](plat::Error* e) { CSDentry::addMultiHits(std::nullopt, Value(1), e); }},
      {"delete without id", [](plat::Error* e) { CSDentry::deleteWithSession("s", "", e); }},
      {"multiple delete without parent", [](plat::Error* e) { CSDentry::multiDelete("s", "", kIds, e); }},
      {"share with an empty password", [](plat::Error* e) { CSDentry::share("s", "d", "", e); }},
      {"unshare without session", [](plat::Error* e) { CSDentry::unShare("", "d", e); }},
      {"read a share without id", [](plat::Error* e) { CSDentry::getShare("", e); }},
      {"check a password without one", [](plat::Error* e) { CSDentry::checkPassword("", "d", e); }},
      {"list without id or path", [](plat::Error* e) { CSDentry::list("s", "", "", "", "", 0, e); }},
      {"recycle list with an empty filter",
       [](plat::Error* e) { CSRecycle::list("s", "/p", "d", "", "o", 0, e); }},
      {"recycle restore without ids", [](plat::Error* e) { CSRecycle::restore("s", std::nullopt, e); }},
      {"recycle delete without session", [](plat::Error* e) { CSRecycle::deleteWithSession("", kIds, e); }},
      {"recycle flush without session", [](plat::Error* e) { CSRecycle::flush("", e); }},
      {"quick upload without md5",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
         })->quickUploadByMd5("", "s", 0, e);
       }},
      {"quick upload of nothing",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
         })->quickUploadWithData({}, "s", 0, e);
       }},
      {"quick upload of a missing file",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
         })->quickUpload("/nonexistent/file", "s", 0, e);
       }},
      {"upload status with no chunks",
       [&](plat::Error* e) {
         entry([](CSDentry& d) {
           d.path = "/p";
           d.name = "n";
         })->uploadStatus("s", 0, e);
       }},
      {"pack without lists",
       [&](plat::Error* e) {
         entry([](CSDentry& d) { d.dentryId = "d"; })->asynPack("s", false, Value(), Value(), "", 0, e);
       }},
      {"pack without a place",
       [&](plat::Error* e) {
         entry([](CSDentry&) {})->pack("s", false, Value::dictionary(), Value(), "", 0, e);
       }},
      {"pack progress without id or path", [](plat::Error* e) { CSDentry().packProcess("s", "", "", e); }},
  };
  for (const auto& [name, call] : refused) {
    SCOPED_TRACE(name);
    plat::Error error;
    call(&error);
    EXPECT_EQ(error, cs_argumentError());
    call(nullptr);  // without a slot nothing else happens
  }
  EXPECT_TRUE(cs.requests().empty());
  EXPECT_TRUE(records().empty());
}

}  // namespace
