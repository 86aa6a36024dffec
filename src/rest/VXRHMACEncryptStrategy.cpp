/*
 * Computes HMAC digests through OpenSSL. The factory turns a number into a strategy object whose
 * constructor fixes its algorithm, and the shared encrypt method maps that algorithm to OpenSSL's
 * digest on each call. A new algorithm needs a case in both switches.
 */
#include "rest/VXRHMACEncryptStrategy.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

const EVP_MD* hashFunction(VXRHMACAlgorithm algorithm) {
  switch (algorithm) {
    case VXRHMACAlgorithmSHA1:
      return EVP_sha1();
    case VXRHMACAlgorithmMD5:
      return EVP_md5();
    case VXRHMACAlgorithmSHA256:
      return EVP_sha256();
    case VXRHMACAlgorithmSHA384:
      return EVP_sha384();
    case VXRHMACAlgorithmSHA512:
      return EVP_sha512();
    case VXRHMACAlgorithmSHA224:
      return EVP_sha224();
  }
  // Reached only by a value outside the enumerators, for instance one made by a cast;
  // encryptHMACWithContent then answers nothing.
  return nullptr;
}

}  // namespace

std::shared_ptr<VXRHMACEncryptStrategy> VXRHMACEncryptStrategy::strategyForAlgorithm(
    std::uint32_t algorithm) {
  switch (algorithm) {
    case VXRHMACAlgorithmSHA1:
      return std::make_shared<VXRHMACEncryptStrategySHA1>();
    case VXRHMACAlgorithmMD5:
      return std::make_shared<VXRHMACEncryptStrategyMD5>();
    case VXRHMACAlgorithmSHA256:
      return std::make_shared<VXRHMACEncryptStrategySHA256>();
    case VXRHMACAlgorithmSHA384:
      return std::make_shared<VXRHMACEncryptStrategySHA384>();
    case VXRHMACAlgorithmSHA512:
      return std::make_shared<VXRHMACEncryptStrategySHA512>();
    case VXRHMACAlgorithmSHA224:
      return std::make_shared<VXRHMACEncryptStrategySHA224>();
    default:
      return nullptr;
  }
}

std::optional<plat::Data> VXRHMACEncryptStrategyWithHash::encryptHMACWithContent(
    const std::string& content, const std::string& key) const {
  if (content.empty() || key.empty()) return std::nullopt;
  const EVP_MD* md = hashFunction(algorithm_);
  if (!md) return std::nullopt;
  // The buffer starts at the largest digest size because HMAC reports the real length only
  // afterwards; the resize then trims it, to 20 bytes for SHA-1 or 32 for SHA-256.
  plat::Data digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (!HMAC(md, key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(content.data()), content.size(), digest.data(), &length)) {
    return std::nullopt;
  }
  digest.resize(length);
  return digest;
}
