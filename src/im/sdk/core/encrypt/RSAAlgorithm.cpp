#include "im/sdk/core/encrypt/RSAAlgorithm.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <mutex>

#include "platform/base/Base64.h"

namespace {

using Key = std::shared_ptr<EVP_PKEY>;
using Number = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)>;
using Params = std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// PKCS#1 v1.5 padding takes at least 11 bytes of every block.
constexpr std::size_t kPaddingOverhead = 11;

std::mutex keyMutex;
Key publicKey;

Key currentKey() {
  std::lock_guard lock(keyMutex);
  return publicKey;
}

Key makeKey(std::string_view decimalModulus, unsigned long exponent) {
  if (decimalModulus.empty() || decimalModulus.find_first_not_of("0123456789") != std::string_view::npos) {
    return nullptr;
  }
  BIGNUM* n = nullptr;
  const std::string digits(decimalModulus);
  if (BN_dec2bn(&n, digits.c_str()) == 0) return nullptr;
  Number modulus(n, &BN_free);
  Number e(BN_new(), &BN_free);
  if (!e || BN_set_word(e.get(), exponent) != 1 || BN_num_bits(modulus.get()) < 512) return nullptr;

  ParamBuilder builder(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  if (!builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1) {
    return nullptr;
  }
  Params params(OSSL_PARAM_BLD_to_param(builder.get()), &OSSL_PARAM_free);
  KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) return nullptr;
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) return nullptr;
  return Key(key, &EVP_PKEY_free);
}

}  // namespace

bool RSAAlgorithm::setPublicKey(std::string_view decimalModulus, unsigned long exponent) {
  Key key = makeKey(decimalModulus, exponent);
  if (!key) return false;
  std::lock_guard lock(keyMutex);
  publicKey = std::move(key);
  return true;
}

void RSAAlgorithm::clearPublicKey() {
  std::lock_guard lock(keyMutex);
  publicKey.reset();
}

bool RSAAlgorithm::hasPublicKey() {
  return currentKey() != nullptr;
}

std::string RSAAlgorithm::encrypt(std::string_view bytes) {
  const Key key = currentKey();
  if (!key) return {};
  const int size = EVP_PKEY_get_size(key.get());
  if (size <= static_cast<int>(kPaddingOverhead) ||
      bytes.size() > static_cast<std::size_t>(size) - kPaddingOverhead) {
    return {};
  }
  KeyContext context(EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
  if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
    return {};
  }
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t length = 0;
  if (EVP_PKEY_encrypt(context.get(), nullptr, &length, input, bytes.size()) != 1) return {};
  plat::Data cipher(length);
  if (EVP_PKEY_encrypt(context.get(), cipher.data(), &length, input, bytes.size()) != 1) return {};
  cipher.resize(length);
  return plat::base64Encode(cipher);
}
