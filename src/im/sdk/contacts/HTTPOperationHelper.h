#pragma once
// The errors the contact facades make themselves. They look like server refusals: the error
// carries a server error body whose code is the given text, so callers and screens compare them
// exactly like the codes a server sends.

#include <string>

#include "platform/base/Error.h"

class HTTPOperationHelper {
 public:
  static constexpr const char* kErrorDomain = "AddressBookErrorDomain";
  static constexpr long long kErrorCode = 400;
  static constexpr const char* kAddressBookException = "IMSDK/ADDRESSBOOK_EXCEPTION";
  static constexpr const char* kGroupMemberNameNull = "IMSDK/GROUP_MEMBER_NAME_NULL";
  static constexpr const char* kInvalidArgument = "IMG/INVALID_ARGUMENT";

  // Domain kErrorDomain, code 400, the body (VXRExtraErrorInfo) under the server-body key.
  static plat::Error errorWithCode(const std::string& code);
  static plat::Error errorAddressBookException();
  // Server failures pass through unchanged.
  static plat::Error errorWith(const plat::Error& error) { return error; }
};
