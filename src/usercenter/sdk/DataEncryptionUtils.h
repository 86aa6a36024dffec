#pragma once
// The cipher of the stored tokens. A record is written as
//
//   version byte 0x01 | 12-byte random nonce | AES-256-GCM ciphertext | 16-byte tag
//
// under this installation's own random 256-bit key, kept in the keychain stand-in (made on first
// use); the version byte is authenticated too, so a changed byte anywhere makes the record
// unreadable. Base64 texts are broken into lines of 64 characters with CR LF.
//
// Records of earlier clients (AES-256-CBC with an all-zero initialisation vector and PKCS#7
// padding, under a key made from the key text: its first 32 UTF-8 bytes, padded with zero bytes)
// are still read; callers write such a record again in the current form. The key text is a
// setting whose default is the one earlier clients used.

#include <optional>
#include <string>

#include "platform/base/Value.h"

class DataEncryptionUtils {
 public:
  static constexpr unsigned char kRecordVersion = 0x01;
  // Where the installation's key lives in the keychain stand-in.
  static constexpr const char* kKeyService = "UCDataEncryptionKeyService";
  static constexpr const char* kKeyAccount = "UCDataEncryptionKey";

  // Nothing when the cipher fails (no key can be had, or damaged data): such a token counts as
  // absent. decryptData reads the current form only.
  static std::optional<plat::Data> encryptData(const plat::Data& data);
  static std::optional<plat::Data> decryptData(const plat::Data& data);
  // The earlier clients' form (deterministic and unauthenticated: only ever read, or made to
  // show what such a record holds); nothing on any failure.
  static std::optional<plat::Data> legacyEncryptData(const plat::Data& data);
  static std::optional<plat::Data> legacyDecryptData(const plat::Data& data);

  // Encrypts the UTF-8 bytes in the current form and writes them as Base64 with a line break
  // after every 64 characters; nothing for nothing.
  static std::optional<std::string> encryptBase64String(const std::optional<std::string>& text);
  // Reads Base64 while skipping every character outside its alphabet, decrypts (current form,
  // else the earlier clients' form) and reads the bytes as UTF-8; nothing for nothing and on any
  // failure. `legacy` tells whether the record was in the earlier form.
  static std::optional<std::string> decryptedBase64String(const std::optional<std::string>& text,
                                                          bool* legacy = nullptr);

  // The key text of the earlier form in use: the one set, else the default.
  static std::string generatedKey();
  static void setGeneratedKey(std::string keyText);
  static void resetGeneratedKey();
};
