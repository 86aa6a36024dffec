#pragma once
// RSA public-key encryption of one block with PKCS#1 v1.5 padding (random, so two encryptions of
// one text differ). A key of k bytes takes at most k - 11 bytes of plain text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"

class OZBRSAEncryptor {
 public:
  // The PEM text of the key ("-----BEGIN PUBLIC KEY-----", the Base64 of the DER form in lines
  // of 64 characters, "-----END PUBLIC KEY-----") made from the Base64 of its DER form (blanks
  // and line breaks ignored).
  static std::string publicKeyPEM(const std::string& base64DER);
  // The encryptor of an RSA public key in PEM form; nothing when the text holds no RSA key.
  static std::unique_ptr<OZBRSAEncryptor> withPublicKeyPEM(const std::string& pem);

  ~OZBRSAEncryptor();
  OZBRSAEncryptor(const OZBRSAEncryptor&) = delete;
  OZBRSAEncryptor& operator=(const OZBRSAEncryptor&) = delete;

  // Bytes of one cipher block (the key's size).
  std::size_t blockSize() const;
  // The cipher block; nothing when the plain text does not fit one block, the key is smaller
  // than 8 bytes, or the cipher fails.
  std::optional<plat::Data> encrypt(const plat::Data& plain) const;

 private:
  struct Key;
  explicit OZBRSAEncryptor(std::unique_ptr<Key> key);
  std::unique_ptr<Key> key_;
};
