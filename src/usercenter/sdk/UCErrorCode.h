#pragma once
// The user centre's error codes: the server's code texts, each with a localised description
// from the user centre's resource bundle (the code text itself when the bundle has none).
// Server codes arrive with a service prefix ("UC/AUTH_TOKEN_EXPIRED"); the client compares them
// by their end.
//
// The 47 entries are process-wide constants. Their descriptions are read from the bundle once,
// on the first description asked for (or by load() at start-up).

#include <span>
#include <string>

#include "platform/base/Error.h"

inline constexpr const char* kUCErrorDomain = "UCErrorDomain";

class UCErrorCode {
 public:
  // A free-standing entry with its own description.
  static UCErrorCode errorCodeWithCode(std::string code, std::string description);

  // Reads the descriptions of the 47 constants from the resource bundle, once per process.
  static void load();
  // Forgets the descriptions read; the next one asked for reads the bundle again (tests that
  // change the bundle or the language).
  static void reset();

  const std::string& code() const { return code_; }
  // The entry's description; for a constant the bundle's text of its code.
  std::string descriptionString() const;

  // A constant of the table (its description comes from the bundle).
  explicit UCErrorCode(const char* tableCode) : code_(tableCode), fromTable_(true) {}

 private:
  UCErrorCode(std::string code, std::string description)
      : code_(std::move(code)), description_(std::move(description)) {}

  std::string code_;
  std::string description_;
  bool fromTable_ = false;
};

inline const UCErrorCode UCnoneCode{"NO_CODE"};
inline const UCErrorCode UCrequireArgument{"UC/REQUIRE_ARGUMENT"};
inline const UCErrorCode UCinvalidArgument{"UC/INVALID_ARGUMENT"};
inline const UCErrorCode UCsmsSendFailure{"UC/SMS_SEND_FAILURE"};
inline const UCErrorCode UCsmsTypeInvalid{"UC/SMS_TYPE_INVALID"};
inline const UCErrorCode UCsmsExpired{"UC/SMS_EXPIRED"};
inline const UCErrorCode UCsmsInvalid{"UC/SMS_INVALID"};
inline const UCErrorCode UCphoneNumberFormatInvalid{"UC/PHONE_NUMBER_FORMAT_INVALID"};
inline const UCErrorCode UCuserNameInvalid{"UC/USERNAME_INVALID"};
inline const UCErrorCode UCphoneHasRegisted{"UC/PHONE_HAS_REGISTER"};
inline const UCErrorCode UCaccountNotExist{"UC/ACCOUNT_NOT_EXIST"};
inline const UCErrorCode UCpasswordNotCorrect{"UC/PASSWORD_NOT_CORRECT"};
inline const UCErrorCode UCloginFailure{"UC/LOGIN_FAILURE"};
inline const UCErrorCode UCnonceInvalid{"UC/NONCE_INVALID"};
inline const UCErrorCode UCauthInvalidToken{"UC/AUTH_INVALID_TOKEN"};
inline const UCErrorCode UCauthTokenExpired{"UC/AUTH_TOKEN_EXPIRED"};
inline const UCErrorCode UCauthDenied{"UC/AUTH_DENIED"};
inline const UCErrorCode UCauthInvalidTimestamp{"UC/AUTH_INVALID_TIMESTAMP"};
inline const UCErrorCode UCmacSignInvalid{"UC/MAC_SIGN_INVALID"};
inline const UCErrorCode UCtokenRefreshFailure{"UC/TOKEN_REFRESH_FAILURE"};
inline const UCErrorCode UClogoutFailure{"UC/LOGOUT_FAILURE"};
inline const UCErrorCode UCpasswordInvalid{"UC/PASSWORD_INVALID"};
inline const UCErrorCode UCpasswordSame{"UC/PASSWORD_SAME"};
inline const UCErrorCode UCorgUserCodeHasExist{"UC/ORG_USER_CODE_HAS_EXIST"};
inline const UCErrorCode UCroleNotExist{"UC/ROLE_NOT_EXIST"};
inline const UCErrorCode UCbindRoleFailure{"UC/BIND_ROLE_FAILURE"};
inline const UCErrorCode UCorgNotExist{"UC/ORG_NOT_EXIST"};
inline const UCErrorCode UCorgOtherError{"UC/ORG_OTHER_ERROR"};
inline const UCErrorCode UCparentNodeNotExist{"UC/PARENT_NODE_NOT_EXIST"};
inline const UCErrorCode UCnodeAddFailure{"UC/NODE_ADD_FAILURE"};
inline const UCErrorCode UCnodeNotExiste{"UC/NODE_NOT_EXIST"};
inline const UCErrorCode UCinvalidAttributeValue{"UC/INVALID_ATTRIBUTE_VALUE"};
inline const UCErrorCode UCtargetNodeNotExist{"UC/TARGET_NODE_NOT_EXIST"};
inline const UCErrorCode UCnodeMoveFailure{"UC/NODE_MOVE_FAILURE"};
inline const UCErrorCode UCnodeNameExist{"UC/NODE_NAME_EXIST"};
inline const UCErrorCode UCtargetNodeInvalid{"UC/TARGET_NODE_INVALID"};
inline const UCErrorCode UCnodeRemoveFailure{"UC/NODE_REMOVE_FAILURE"};
inline const UCErrorCode UCuserNotExist{"UC/USER_NOT_EXIST"};
inline const UCErrorCode UCaddRoleFailure{"UC/ADD_ROLE_FAILURE"};
inline const UCErrorCode UCroleNameExisted{"UC/ROEL_NAME_EXISTED"};
inline const UCErrorCode UCupdateRoleFailure{"UC/UPDATE_ROLE_FAILURE"};
inline const UCErrorCode UCdeleteRoleFailure{"UC/DELETE_ROLE_FAILURE"};
inline const UCErrorCode UCgetRealmRolesFailure{"UC/GET_REALM_ROLES_FAILURE"};
inline const UCErrorCode UCroleBinded{"UC/ROLE_BINDED"};
inline const UCErrorCode UCroleNotBinded{"UC/ROLE_NOT_BINDED"};
inline const UCErrorCode UCremoveRoleFailure{"UC/ROMOVE_ROLE_FAILURE"};
inline const UCErrorCode UCgetAccountRolesFailure{"UC/GET_ACCOUNT_ROLES_FAILURE"};

// The 47 constants in table order.
std::span<const UCErrorCode* const> uc_errorCodeTable();

// The client's own errors: domain kUCErrorDomain, code 0, the description of
// UC/REQUIRE_ARGUMENT, UC/INVALID_ARGUMENT, UC/AUTH_INVALID_TOKEN or UC/LOGIN_FAILURE. Nothing
// happens for a null pointer.
void uc_requireArgumentError(plat::Error* error);
void uc_invalidArgumentError(plat::Error* error);
// Fills the require-argument error and answers false: the early return of an operation missing an argument.
bool uc_missingArgument(plat::Error* error);
void uc_invalidTokenError(plat::Error* error);
// A sign-in answer that holds no sign-in (no user id, no token).
void uc_loginFailureError(plat::Error* error);
