#include "usercenter/sdk/DataEncryptionUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "foundation/categories/ZXUDataCodec.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kLineWidth = 64;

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

std::array<unsigned char, 32> keyBytes() {
  std::array<unsigned char, 32> key{};
  const std::string text = DataEncryptionUtils::generatedKey();
  const std::size_t n = std::min<std::size_t>(text.size(), key.size());
  std::copy_n(reinterpret_cast<const unsigned char*>(text.data()), n, key.begin());
  return key;
}

std::optional<plat::Data> run(const plat::Data& input, bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto key = keyBytes();
  const std::array<unsigned char, 16> iv{};
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return std::nullopt;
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
  return run(data, true);
}

std::optional<plat::Data> DataEncryptionUtils::decryptData(const plat::Data& data) {
  return run(data, false);
}

std::optional<std::string> DataEncryptionUtils::encryptBase64String(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto encrypted = encryptData(plat::Data(text->begin(), text->end()));
  if (!encrypted) return std::nullopt;
  return zxu_base64EncodedStringWithWrapWidth(*encrypted, kLineWidth);
}

std::optional<std::string> DataEncryptionUtils::decryptedBase64String(
    const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto bytes = zxu_dataWithBase64EncodedString(*text);
  if (!bytes) return std::nullopt;
  const auto decrypted = decryptData(*bytes);
  if (!decrypted) return std::nullopt;
  std::string result(decrypted->begin(), decrypted->end());
  if (!plat::text::isValidUTF8(result)) return std::nullopt;
  return result;
}

std::string DataEncryptionUtils::generatedKey() {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  return s.keyText ? *s.keyText : defaultKeyText();
}

void DataEncryptionUtils::setGeneratedKey(std::string keyText) {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  s.keyText = std::move(keyText);
}

void DataEncryptionUtils::resetGeneratedKey() {
  auto& s = keySetting();
  std::lock_guard lock(s.mutex);
  s.keyText.reset();
}
