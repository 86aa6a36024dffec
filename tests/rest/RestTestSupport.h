#pragma once
// Shared pieces of the REST framework's tests: access objects over a loopback server, a model,
// a log recorder, and a clean process state per test.

#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/ZXUJSONSerializing.h"
#include "foundation/ZXULog.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/app/Device.h"
#include "platform/base/Object.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "rest/VXRRestDao.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

// A model with a required integer "id" and text "name" that writes itself back as JSON.
struct TestItem : plat::Object, ZXUJSONSerializing {
  long long id = 0;
  std::string name;
  std::string className() const override { return "TestItem"; }
  plat::Value JSONDictionary() const override {
    return plat::Value::dictionary({{"id", id}, {"name", name}});
  }

  static std::shared_ptr<TestItem> make(long long id, std::string name) {
    auto item = std::make_shared<TestItem>();
    item->id = id;
    item->name = std::move(name);
    return item;
  }
  static std::shared_ptr<TestItem> fromJSONDictionary(const plat::Value& json, plat::Error* error) {
    if (!json["id"].isInteger() || !json["name"].isString()) {
      plat::setError(error, plat::Error::withDescription("TestItemErrorDomain", 1, "bad item"));
      return nullptr;
    }
    return make(json["id"].integerValue(), *json["name"].asString());
  }
};

inline AnswerDeclaration itemClass() {
  static const auto c = ModelClass::of<TestItem>("TestItem");
  return c;
}

inline std::vector<std::string> itemNames(const plat::Value& models) {
  if (auto item = models.as<TestItem>()) return {item->name};
  std::vector<std::string> out;
  for (const auto& model : models.arrayItems()) {
    if (auto item = model.as<TestItem>()) out.push_back(item->name);
  }
  return out;
}

// An access object whose template is whatever the test sets.
class TemplateDao : public VXRRestDao {
 public:
  explicit TemplateDao(std::string uri) : uri_(std::move(uri)) {}
  std::string resourceURI() const override { return uri_; }

 private:
  std::string uri_;
};

// Every test starts with no handlers, no URL protocols, the DNS optimiser at rest, the default
// device and a fresh shared REST manager (the test main runs every process-wide reset around each
// test).
class RestTest : public ::testing::Test {
 protected:
  ~RestTest() override { plat::RunLoop::runUntilIdle(); }
  std::shared_ptr<TemplateDao> dao(const std::string& path) {
    return std::make_shared<TemplateDao>(path.empty() ? path : server.baseUrl() + path);
  }

  LoopbackHttpServer server;
};
