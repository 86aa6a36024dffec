#pragma once
// The interface of a page and event protocol manager ("cmp" for component pages, "html" for web
// pages), and the narrower one of the web page agent that the "html" manager forwards to.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentEntry.h"
#include "platform/base/Value.h"

class KQPComponentBase;
class KQPPageUri;
class KQPPageWrapper;

// What a page opened with a result block may call back with.
using KQPGoPageResult = std::function<void(const plat::Value& result)>;

// The page and event operations every protocol manager, and the web page agent, answers.
class KQPPageEventProtocol {
 public:
  virtual ~KQPPageEventProtocol() = default;
  virtual void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) = 0;
  virtual void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                      KQPGoPageResult result) = 0;
  virtual std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) = 0;
  virtual void triggerEvent(const plat::Value& caller, const std::string& eventName,
                            const plat::Value& param) = 0;
  virtual void triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                 const plat::Value& param) = 0;
  // The handlers' answers as an array, or null when none answered.
  virtual plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                       const plat::Value& param) = 0;
};

class KQPResourceProtocol : public KQPPageEventProtocol {
 public:
  virtual void initialize(const std::vector<KQPComponentEntry>& entries) = 0;
  virtual void afterBuild(const std::vector<KQPComponentEntry>& entries) = 0;
  virtual bool registerComponent(const std::shared_ptr<KQPComponentBase>& component,
                                 const std::string& key) = 0;
  virtual void registerEvent(const std::string& eventName, const std::string& componentId,
                             const std::string& responseMethodName) = 0;
  virtual void registerEvent(const std::string& eventName, const std::string& componentId,
                             const std::string& responseMethodName, bool isSyn) = 0;
  virtual bool haveRegister(const std::string& componentId) = 0;
};
