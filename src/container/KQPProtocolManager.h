#pragma once
// The registry of protocol managers by name ("cmp", "html").

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPResourceProtocol.h"
#include "platform/base/Object.h"

// The container's configuration object: it holds nothing and is handed to the protocol manager.
class KQPWendelConfig : public plat::Object {};

class KQPProtocolManager : public plat::Object {
 public:
  explicit KQPProtocolManager(std::shared_ptr<KQPWendelConfig> config) : config_(std::move(config)) {}

  // NO when the manager is missing or the name is taken (the first registration stays).
  bool addProtocol(std::shared_ptr<KQPResourceProtocol> manager, const std::string& key);
  std::shared_ptr<KQPResourceProtocol> getProtocol(const std::string& key) const;
  bool existProtocol(const std::string& key) const { return getProtocol(key) != nullptr; }
  // The same operation of every registered manager, in name order.
  void initialize(const std::vector<KQPComponentEntry>& entries);
  void afterBuild(const std::vector<KQPComponentEntry>& entries);

  const std::map<std::string, std::shared_ptr<KQPResourceProtocol>>& protocols() const { return protocols_; }
  const std::shared_ptr<KQPWendelConfig>& config() const { return config_; }

 private:
  std::shared_ptr<KQPWendelConfig> config_;
  std::map<std::string, std::shared_ptr<KQPResourceProtocol>> protocols_;
};
