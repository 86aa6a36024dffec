#include "elearning/account/sdk/OZBRSAEncryptor.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cctype>

struct OZBRSAEncryptor::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

std::string OZBRSAEncryptor::publicKeyPEM(const std::string& base64DER) {
  std::string body;
  for (const char c : base64DER)
    if (!std::isspace(static_cast<unsigned char>(c))) body += c;
  std::string pem = "-----BEGIN PUBLIC KEY-----\n";
  for (std::size_t at = 0; at < body.size(); at += 64)
    pem += body.substr(at, 64) + "\n";
  pem += "-----END PUBLIC KEY-----\n";
  return pem;
}

std::unique_ptr<OZBRSAEncryptor> OZBRSAEncryptor::withPublicKeyPEM(const std::string& pem) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return nullptr;
  auto key = std::make_unique<Key>();
  key->pkey = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  if (key->pkey == nullptr || EVP_PKEY_base_id(key->pkey) != EVP_PKEY_RSA) return nullptr;
  return std::unique_ptr<OZBRSAEncryptor>(new OZBRSAEncryptor(std::move(key)));
}

OZBRSAEncryptor::OZBRSAEncryptor(std::unique_ptr<Key> key) : key_(std::move(key)) {}
OZBRSAEncryptor::~OZBRSAEncryptor() = default;

std::size_t OZBRSAEncryptor::blockSize() const {
  const int size = EVP_PKEY_get_size(key_->pkey);
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

std::optional<plat::Data> OZBRSAEncryptor::encrypt(const plat::Data& plain) const {
  constexpr std::size_t kPaddingBytes = 11;
  const std::size_t block = blockSize();
  if (block < 8 || plain.size() + kPaddingBytes > block) return std::nullopt;
  const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
      EVP_PKEY_CTX_new(key_->pkey, nullptr), &EVP_PKEY_CTX_free);
  if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
    return std::nullopt;
  plat::Data cipher(block);
  std::size_t length = cipher.size();
  if (EVP_PKEY_encrypt(context.get(), cipher.data(), &length, plain.data(), plain.size()) <= 0)
    return std::nullopt;
  cipher.resize(length);
  return cipher;
}
