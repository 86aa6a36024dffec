#pragma once
// Where the account client goes and what it encrypts with. These are deployment settings: the
// service's two base addresses and its RSA public key come from configuration, and tests point
// them at a loopback server and a key of their own. Set them before the client's shared state is
// first made (the cipher is prepared then).
//
// The service is sent tokens and secrets, so an address must be https (plain http only to a
// loopback host while plat::CredentialPolicy allows it); a request to any other address is
// refused before it is sent.

#include <string>

struct OZBSDKSettings {
  // Chosen by the debug flag of OZBSDK::registerAppID.
  std::string testBaseUrl;
  std::string productionBaseUrl;
  // The Base64 text of the DER form (X.509 SubjectPublicKeyInfo) of the service's RSA public key;
  // blanks and line breaks are ignored. The service's key is 512 bits; any size works.
  std::string publicKey;
  // The keychain service under which the token item "tokenObject" is kept.
  std::string keychainService = "com.jw.elearning.ozbsdk";

  // The settings in force (the defaults above until set).
  static OZBSDKSettings current();
  static void set(OZBSDKSettings settings);
  // Back to the defaults.
  static void reset();
};
