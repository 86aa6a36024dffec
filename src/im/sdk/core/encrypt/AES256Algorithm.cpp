#include "im/sdk/core/encrypt/AES256Algorithm.h"

#include <openssl/evp.h>

#include <array>
#include <limits>
#include <memory>

#include "im/sdk/core/encrypt/CppString.h"

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::array<unsigned char, 32> keyBytes(std::string_view key) {
  std::array<unsigned char, 32> out{};
  const std::string bytes = cpp_getstring(key);
  for (std::size_t i = 0; i < out.size() && i < bytes.size(); ++i)
    out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::optional<std::string> run(std::string_view bytes, std::string_view key, bool encrypting) {
  if (key.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 32)) {
    return std::nullopt;
  }
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  const auto k = keyBytes(key);
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, k.data(), nullptr, encrypting ? 1 : 0) !=
      1) {
    return std::nullopt;
  }
  std::string out(bytes.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), target + written, &last) != 1) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::optional<std::string> AES256Algorithm::encrypt(std::string_view bytes, std::string_view key) {
  return run(bytes, key, true);
}

std::optional<std::string> AES256Algorithm::decrypt(std::string_view bytes, std::string_view key) {
  if (bytes.empty() || bytes.size() % 16 != 0) return std::nullopt;
  return run(bytes, key, false);
}
