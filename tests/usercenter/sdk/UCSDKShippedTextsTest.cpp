// Every text the user centre's SDK reads from its bundle (its error messages among them) ships in each
// language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from UCSDKBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kSdkKeys = {
    "NO_CODE",
    "UC/ACCOUNT_NOT_EXIST",
    "UC/ADD_ROLE_FAILURE",
    "UC/AUTH_DENIED",
    "UC/AUTH_INVALID_TIMESTAMP",
    "UC/AUTH_INVALID_TOKEN",
    "UC/AUTH_TOKEN_EXPIRED",
    "UC/BIND_ROLE_FAILURE",
    "UC/DELETE_ROLE_FAILURE",
    "UC/GET_ACCOUNT_ROLES_FAILURE",
    "UC/GET_REALM_ROLES_FAILURE",
    "UC/INVALID_ARGUMENT",
    "UC/INVALID_ATTRIBUTE_VALUE",
    "UC/LOGIN_FAILURE",
    "UC/LOGOUT_FAILURE",
    "UC/MAC_SIGN_INVALID",
    "UC/NODE_ADD_FAILURE",
    "UC/NODE_MOVE_FAILURE",
    "UC/NODE_NAME_EXIST",
    "UC/NODE_NOT_EXIST",
    "UC/NODE_REMOVE_FAILURE",
    "UC/NONCE_INVALID",
    "UC/ORG_NOT_EXIST",
    "UC/ORG_OTHER_ERROR",
    "UC/ORG_USER_CODE_HAS_EXIST",
    "UC/PARENT_NODE_NOT_EXIST",
    "UC/PASSWORD_INVALID",
    "UC/PASSWORD_NOT_CORRECT",
    "UC/PASSWORD_SAME",
    "UC/PHONE_HAS_REGISTER",
    "UC/PHONE_NUMBER_FORMAT_INVALID",
    "UC/REQUIRE_ARGUMENT",
    "UC/ROEL_NAME_EXISTED",
    "UC/ROLE_BINDED",
    "UC/ROLE_NOT_BINDED",
    "UC/ROLE_NOT_EXIST",
    "UC/ROMOVE_ROLE_FAILURE",
    "UC/SMS_EXPIRED",
    "UC/SMS_INVALID",
    "UC/SMS_SEND_FAILURE",
    "UC/SMS_TYPE_INVALID",
    "UC/TARGET_NODE_INVALID",
    "UC/TARGET_NODE_NOT_EXIST",
    "UC/TOKEN_REFRESH_FAILURE",
    "UC/UPDATE_ROLE_FAILURE",
    "UC/USERNAME_INVALID",
    "UC/USER_NOT_EXIST",
};
const std::map<std::string, std::vector<std::string>> kSdkFormats = {};

}  // namespace

TEST(UCSDKShippedTexts, EveryKeyTheSdkReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts("UCSDKBundle.bundle", kSdkKeys, kSdkFormats);
}
