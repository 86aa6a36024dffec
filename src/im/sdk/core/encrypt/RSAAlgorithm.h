#pragma once
// RSA public-key encryption with PKCS#1 v1.5 padding, for the sign-in data when body encryption
// is on. The server's public key is configuration: until one is set nothing can be encrypted.

#include <string>
#include <string_view>

class RSAAlgorithm {
 public:
  static constexpr unsigned long kDefaultExponent = 65537;

  // The server's key: the modulus as decimal digits and the public exponent. False (the key in
  // use unchanged) when the digits are no usable modulus.
  static bool setPublicKey(std::string_view decimalModulus, unsigned long exponent = kDefaultExponent);
  // Forgets the key.
  static void clearPublicKey();
  static bool hasPublicKey();

  // The Base64 text of the cipher bytes (as long as the modulus). Empty text when no key is set,
  // when the input is longer than the modulus length minus 11 bytes, or on any failure.
  static std::string encrypt(std::string_view bytes);
};
