#pragma once
// Keyed hashes (HMAC, RFC 2104) over the UTF-8 bytes of a content and a key, one class per hash
// function, and the context that runs whichever strategy it holds. Every strategy answers
// nothing for an empty content or key. The algorithm numbers are the platform's HMAC numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"

enum VXRHMACAlgorithm : std::uint32_t {
  VXRHMACAlgorithmSHA1 = 0,
  VXRHMACAlgorithmMD5 = 1,
  VXRHMACAlgorithmSHA256 = 2,
  VXRHMACAlgorithmSHA384 = 3,
  VXRHMACAlgorithmSHA512 = 4,
  VXRHMACAlgorithmSHA224 = 5,
};

class VXRHMACEncryptStrategy {
 public:
  virtual ~VXRHMACEncryptStrategy() = default;
  // The digest bytes, or nothing when the content or the key is empty.
  virtual std::optional<plat::Data> encryptHMACWithContent(const std::string& content,
                                                           const std::string& key) const = 0;
  // The strategy for an algorithm number, or none for a number outside 0 to 5.
  static std::shared_ptr<VXRHMACEncryptStrategy> strategyForAlgorithm(std::uint32_t algorithm);
};

// One strategy per hash function; `Hash` picks the function.
class VXRHMACEncryptStrategyWithHash : public VXRHMACEncryptStrategy {
 public:
  explicit VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithm algorithm) : algorithm_(algorithm) {}
  std::optional<plat::Data> encryptHMACWithContent(const std::string& content,
                                                   const std::string& key) const override;
  VXRHMACAlgorithm algorithm() const { return algorithm_; }

 private:
  VXRHMACAlgorithm algorithm_;
};

struct VXRHMACEncryptStrategySHA1 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategySHA1() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmSHA1) {}
};
struct VXRHMACEncryptStrategyMD5 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategyMD5() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmMD5) {}
};
struct VXRHMACEncryptStrategySHA256 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategySHA256() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmSHA256) {}
};
struct VXRHMACEncryptStrategySHA384 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategySHA384() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmSHA384) {}
};
struct VXRHMACEncryptStrategySHA512 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategySHA512() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmSHA512) {}
};
struct VXRHMACEncryptStrategySHA224 : VXRHMACEncryptStrategyWithHash {
  VXRHMACEncryptStrategySHA224() : VXRHMACEncryptStrategyWithHash(VXRHMACAlgorithmSHA224) {}
};

class VXRHMACEncryptContext {
 public:
  explicit VXRHMACEncryptContext(std::shared_ptr<VXRHMACEncryptStrategy> strategy = nullptr)
      : strategy_(std::move(strategy)) {}
  const std::shared_ptr<VXRHMACEncryptStrategy>& strategy() const { return strategy_; }
  void setStrategy(std::shared_ptr<VXRHMACEncryptStrategy> strategy) { strategy_ = std::move(strategy); }
  // The strategy's answer; nothing without a strategy.
  std::optional<plat::Data> encryptHMACWithContent(const std::string& content, const std::string& key) const {
    return strategy_ ? strategy_->encryptHMACWithContent(content, key) : std::nullopt;
  }

 private:
  std::shared_ptr<VXRHMACEncryptStrategy> strategy_;
};
