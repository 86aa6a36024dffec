#pragma once
// The cipher of the stored tokens: AES-256 in CBC mode with an all-zero initialisation vector
// and PKCS#7 padding, under a key made from the key text (its first 32 UTF-8 bytes, padded with
// zero bytes). Base64 texts are broken into lines of 64 characters with CR LF.
//
// The key text is a setting; its default is the one earlier clients used, so that the tokens
// they stored stay readable.

#include <optional>
#include <string>

#include "platform/base/Value.h"

class DataEncryptionUtils {
 public:
  // Nothing when the cipher fails (a wrong key or damaged data): such a token counts as absent.
  static std::optional<plat::Data> encryptData(const plat::Data& data);
  static std::optional<plat::Data> decryptData(const plat::Data& data);
  // Encrypts the UTF-8 bytes and writes them as Base64 with a line break after every 64
  // characters; nothing for nothing.
  static std::optional<std::string> encryptBase64String(const std::optional<std::string>& text);
  // Reads Base64 while skipping every character outside its alphabet, decrypts and reads the
  // bytes as UTF-8; nothing for nothing and on any failure.
  static std::optional<std::string> decryptedBase64String(const std::optional<std::string>& text);

  // The key text in use: the one set, else the default.
  static std::string generatedKey();
  static void setGeneratedKey(std::string keyText);
  static void resetGeneratedKey();
};
