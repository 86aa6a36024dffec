/*
 * Encrypts and decrypts stored texts in two record forms with separate keys. The current form runs
 * through encryptData and decryptData under a random key from the keychain; the earlier one runs
 * through runLegacy under a key derived from a replaceable key text. The Base64 functions sit on
 * top: writing uses the current form, reading tries it first and then falls back. Each key source
 * has its own mutex, and a failed cipher step gives nothing instead of partial output.
 */
#include "usercenter/sdk/DataEncryptionUtils.h"
#include "platform/base/ResetRegistry.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "foundation/categories/ZXUDataCodec.h"
#include "platform/base/Text.h"
#include "platform/files/Keychain.h"

namespace {

constexpr std::size_t kLineWidth = 64;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every early return; the pointer can be null when allocation
// fails, so callers test it before use.
CipherContext newContext() {
  return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// Serialises making the installation key, so two first uses cannot make two.
std::mutex installKeyMutex;

// The installation's key from the keychain stand-in; made and stored there when `create` and
// there is none yet. Nothing when it cannot be had.
std::optional<plat::Data> installKey(bool create) {
  std::lock_guard lock(installKeyMutex);
  const auto keychain = plat::Keychain::shared();
  // A stored key of any size other than 32 bytes counts as missing: with `create` a new key is
  // then made, without it the call gives nothing.
  if (auto key = keychain->get(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount);
      key && key->size() == kKeySize)
    return key;
  if (!create) return std::nullopt;
  plat::Data key(kKeySize);
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  // A key that could not be stored is not handed out, since records written under it could not be
  // read again later.
  if (!keychain->set(DataEncryptionUtils::kKeyService, DataEncryptionUtils::kKeyAccount, key))
    return std::nullopt;
  return key;
}

struct KeySetting {
  std::mutex mutex;
  std::optional<std::string> keyText;
};

KeySetting& keySetting() {
  static KeySetting s;
  return s;
}

// The text earlier clients built at run time from a fixed pattern and the class's name.
std::string defaultKeyText() {
  return std::string("jw.uc.") + "DataEncryptionUtils" + ".vqj";
}

// A text shorter than 32 bytes leaves zero bytes at the end (20 bytes leave 12), and a longer one
// is cut at 32.
std::array<unsigned char, 32> keyBytes() {
  std::array<unsigned char, 32> key{};
  const std::string text = DataEncryptionUtils::generatedKey();
  const std::size_t n = std::min<std::size_t>(text.size(), key.size());
  std::copy_n(reinterpret_cast<const unsigned char*>(text.data()), n, key.begin());
  return key;
}

std::optional<plat::Data> runLegacy(const plat::Data& input, bool encrypt) {
  const auto ctx = newContext();
  if (!ctx) return std::nullopt;
  const auto key = keyBytes();
  const std::array<unsigned char, 16> iv{};
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds at most one 16-byte block, hence the spare room. Encrypting 20 bytes writes 16 in
  // the update and 16 in the final call, 32 in all; decrypting those 32 gives 16 and then 4. The
  // final call also fails on bad padding.
  plat::Data output(input.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    return std::nullopt;
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) return std::nullopt;
  output.resize(static_cast<std::size_t>(written + tail));
  return output;
}

}  // namespace

std::optional<plat::Data> DataEncryptionUtils::encryptData(const plat::Data& data) {
  const auto key = installKey(true);
  if (!key) return std::nullopt;
  // GCM does not pad, so the size is known beforehand: 5 bytes of data give a 34-byte record with
  // the nonce at 1, the ciphertext at 13 and the tag at 18.
  plat::Data record(1 + kNonceSize + data.size() + kTagSize);
  record[0] = kRecordVersion;
  unsigned char* nonce = record.data() + 1;
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;
  const auto ctx = newContext();
  int written = 0;
  int tail = 0;
  // The order matters: the update without an output buffer feeds in the version byte as
  // authenticated data and must precede the ciphertext, and the tag can be fetched only after the
  // final call. No nonce length is set because 12 bytes is the GCM default; another kNonceSize
  // would need one.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &written, record.data(), 1) != 1 ||
      EVP_EncryptUpdate(ctx.get(), body, &written, data.data(), static_cast<int>(data.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), body + written, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + data.size()) !=
          1)
    return std::nullopt;
  return record;
}

std::optional<plat::Data> DataEncryptionUtils::decryptData(const plat::Data& data) {
  // The shortest record is 29 bytes (1 + 12 + 16) and decrypts to empty data, which is distinct
  // from nothing.
  if (data.size() < 1 + kNonceSize + kTagSize || data[0] != kRecordVersion) return std::nullopt;
  // Reading never makes a key, as a fresh one could not open an existing record.
  const auto key = installKey(false);
  if (!key) return std::nullopt;
  const unsigned char* nonce = data.data() + 1;
  const unsigned char* body = nonce + kNonceSize;
  const std::size_t size = data.size() - 1 - kNonceSize - kTagSize;
  plat::Data tag(body + size, body + size + kTagSize);
  plat::Data plain(size + 1);  // never empty, so data() is a real buffer
  const auto ctx = newContext();
  int written = 0;
  int tail = 0;
  // The version byte is fed in exactly as when encrypting, or the tag would not match. The final
  // call does the comparison, so `plain` must not be used before it succeeds.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &written, data.data(), 1) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &written, body, static_cast<int>(size)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &tail) != 1)
    return std::nullopt;  // a wrong key or a changed byte: the tag does not match
  plain.resize(size);
  return plain;
}

std::optional<plat::Data> DataEncryptionUtils::legacyEncryptData(const plat::Data& data) {
  return runLegacy(data, true);
}

std::optional<plat::Data> DataEncryptionUtils::legacyDecryptData(const plat::Data& data) {
  return runLegacy(data, false);
}

std::optional<std::string> DataEncryptionUtils::encryptBase64String(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto encrypted = encryptData(plat::Data(text->begin(), text->end()));
  if (!encrypted) return std::nullopt;
  return zxu_base64EncodedStringWithWrapWidth(*encrypted, kLineWidth);
}

std::optional<std::string> DataEncryptionUtils::decryptedBase64String(const std::optional<std::string>& text,
                                                                      bool* legacy) {
  if (legacy) *legacy = false;
  if (!text) return std::nullopt;
  const auto bytes = zxu_dataWithBase64EncodedString(*text);
  if (!bytes) return std::nullopt;
  // An earlier record that happens to begin with the version byte fails the tag check (but for
  // a chance of 2^-128) and is then read the earlier way.
  auto decrypted = decryptData(*bytes);
  if (!decrypted) {
    // This is also reached when a current record is damaged or its key is missing. CBC needs whole
    // 16-byte blocks, so a 34-byte current record fails here, while one of 32 bytes gets as far as
    // the padding check.
    decrypted = legacyDecryptData(*bytes);
    if (!decrypted) return std::nullopt;
    if (legacy) *legacy = true;
  }
  std::string result(decrypted->begin(), decrypted->end());
  // The earlier form has no tag, and a wrong key can still yield valid padding by chance; this
  // check turns away such output when it is not UTF-8. `legacy` may then already be true although
  // the result is nothing.
  if (!plat::text::isValidUTF8(result)) return std::nullopt;
  return result;
}

std::string DataEncryptionUtils::generatedKey() {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  return s.keyText ? *s.keyText : defaultKeyText();
}

// Takes effect from the next legacy call, because keyBytes asks for the text each time; earlier
// records made under another text then no longer decrypt properly.
void DataEncryptionUtils::setGeneratedKey(std::string keyText) {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  s.keyText = std::move(keyText);
  plat::ResetRegistry::addOnce<&DataEncryptionUtils::resetGeneratedKey>();
}

// Returns to the default key text; the installation key in the keychain is not touched.
void DataEncryptionUtils::resetGeneratedKey() {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  s.keyText.reset();
}
