#pragma once
// The "html" protocol manager: an empty shell that hands every page request and every event to
// the one installed web page agent (the web page component installs itself at start), and
// nothing when none is installed. It keeps no components and no handlers.

#include <memory>
#include <string>

#include "container/KQPResourceProtocol.h"
#include "platform/base/Object.h"

// The process-wide holder of the web page agent.
class KQPHtmlPageManagerAgent {
 public:
  static KQPHtmlPageManagerAgent& sharedAgent();
  // Drops the installed agent (tests).
  static void resetSharedAgent();

  std::shared_ptr<KQPPageEventProtocol> htmlPageManagerAgent() const;
  // Installs the agent (a second installation replaces the first); NO, logged, for an empty name
  // or no agent.
  bool setHtmlPageManagerAgent(std::shared_ptr<KQPPageEventProtocol> agent, const std::string& name);
  // Does nothing: the installed agent stays.
  void clearHtmlPageManagerAgent() {}
};

class KQPHtmlPageManager : public plat::Object, public KQPResourceProtocol {
 public:
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void triggerEvent(const plat::Value& caller, const std::string& eventName,
                    const plat::Value& param) override;
  void triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                         const plat::Value& param) override;
  plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                               const plat::Value& param) override;
  void sendEvent(const plat::Value& caller, const std::string& eventName, const plat::Value& param);

  void initialize(const std::vector<KQPComponentEntry>&) override {}
  void afterBuild(const std::vector<KQPComponentEntry>&) override {}
  bool registerComponent(const std::shared_ptr<KQPComponentBase>&, const std::string&) override {
    return false;
  }
  void registerEvent(const std::string&, const std::string&, const std::string&) override {}
  void registerEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  bool haveRegister(const std::string&) override { return false; }
};
