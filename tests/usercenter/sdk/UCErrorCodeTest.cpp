/*
 * Checks the table of server error codes, the text shown for a code and the client-side errors
 * built from it. A description is looked up in a strings table of the resource bundle and falls
 * back to the code itself. Bundle paths, error codes and strings are cached for the process, so a
 * test that changes the resources midway must clear all three before it reads again.
 */
#include "usercenter/sdk/UCErrorCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UCTestSupport.h"
#include "platform/files/Bundle.h"

namespace {

// Writes the strings tables into the test's sandbox, so descriptions can be checked without the
// app's real resources.
class UCErrorCodeTest : public UserCenterTest {
 protected:
  // A resources folder whose (sub-)folder holds a strings table for zh-Hans.
  void writeStrings(const std::string& folder, const std::string& entries) {
    const auto lproj = std::filesystem::path(sandbox.path(folder)) / "zh-Hans.lproj";
    std::filesystem::create_directories(lproj);
    // The stream is a temporary: it is closed at the end of the statement, so the entries are on
    // disk before any lookup. Writing to the same folder again replaces the earlier table.
    std::ofstream(lproj / "Localizable.strings") << entries;
  }
};

// Codes are compared letter for letter, including spellings such as "UC/ROEL_NAME_EXISTED";
// tidying one up on a single side fails the test.
TEST_F(UCErrorCodeTest, TableHoldsTheServerCodesInOrder) {
  const char* expected[] = {"NO_CODE",
                            "UC/REQUIRE_ARGUMENT",
                            "UC/INVALID_ARGUMENT",
                            "UC/SMS_SEND_FAILURE",
                            "UC/SMS_TYPE_INVALID",
                            "UC/SMS_EXPIRED",
                            "UC/SMS_INVALID",
                            "UC/PHONE_NUMBER_FORMAT_INVALID",
                            "UC/USERNAME_INVALID",
                            "UC/PHONE_HAS_REGISTER",
                            "UC/ACCOUNT_NOT_EXIST",
                            "UC/PASSWORD_NOT_CORRECT",
                            "UC/LOGIN_FAILURE",
                            "UC/NONCE_INVALID",
                            "UC/AUTH_INVALID_TOKEN",
                            "UC/AUTH_TOKEN_EXPIRED",
                            "UC/AUTH_DENIED",
                            "UC/AUTH_INVALID_TIMESTAMP",
                            "UC/MAC_SIGN_INVALID",
                            "UC/TOKEN_REFRESH_FAILURE",
                            "UC/LOGOUT_FAILURE",
                            "UC/PASSWORD_INVALID",
                            "UC/PASSWORD_SAME",
                            "UC/ORG_USER_CODE_HAS_EXIST",
                            "UC/ROLE_NOT_EXIST",
                            "UC/BIND_ROLE_FAILURE",
                            "UC/ORG_NOT_EXIST",
                            "UC/ORG_OTHER_ERROR",
                            "UC/PARENT_NODE_NOT_EXIST",
                            "UC/NODE_ADD_FAILURE",
                            "UC/NODE_NOT_EXIST",
                            "UC/INVALID_ATTRIBUTE_VALUE",
                            "UC/TARGET_NODE_NOT_EXIST",
                            "UC/NODE_MOVE_FAILURE",
                            "UC/NODE_NAME_EXIST",
                            "UC/TARGET_NODE_INVALID",
                            "UC/NODE_REMOVE_FAILURE",
                            "UC/USER_NOT_EXIST",
                            "UC/ADD_ROLE_FAILURE",
                            "UC/ROEL_NAME_EXISTED",
                            "UC/UPDATE_ROLE_FAILURE",
                            "UC/DELETE_ROLE_FAILURE",
                            "UC/GET_REALM_ROLES_FAILURE",
                            "UC/ROLE_BINDED",
                            "UC/ROLE_NOT_BINDED",
                            "UC/ROMOVE_ROLE_FAILURE",
                            "UC/GET_ACCOUNT_ROLES_FAILURE"};
  const auto table = uc_errorCodeTable();
  // Must stop the test on a mismatch: a longer table would make the loop read past the end of the
  // expected codes.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(table[i]->code(), expected[i]) << i;
  // Compares addresses, not text: the table points at the global objects themselves. Counting from
  // NO_CODE at 0, the expired token is entry 15.
  EXPECT_EQ(&UCauthTokenExpired, table[15]);
}

// A code without an entry is its own description, so a missing translation still yields something
// readable.
TEST_F(UCErrorCodeTest, DescriptionsComeFromTheBundleElseTheCode) {
  plat::Bundle::main().setResourcePath(sandbox.path("resources"));
  writeStrings("resources", "\"UC/SMS_EXPIRED\" = \"验证码已过期\";\n");
  EXPECT_EQ(UCsmsExpired.descriptionString(), "验证码已过期");
  EXPECT_EQ(UCsmsInvalid.descriptionString(), "UC/SMS_INVALID");

  // The sub-bundle, once there, is the user centre's bundle.
  writeStrings("resources/UCSDKBundle.bundle", "\"UC/SMS_INVALID\" = \"验证码错误\";\n");
  // Each call drops one remembered result of the lookups above: the sub-bundle paths, the error
  // codes' state and the parsed strings. The sub-bundle then replaces the main folder instead of
  // adding to it: UC/SMS_EXPIRED falls back to its code although the main table still translates
  // it.
  plat::Bundle::forgetSubBundlePaths();
  UCErrorCode::reset();
  plat::LocalizedStrings::clearCache();
  EXPECT_EQ(UCsmsInvalid.descriptionString(), "验证码错误");
  EXPECT_EQ(UCsmsExpired.descriptionString(), "UC/SMS_EXPIRED");

  // A code made with its own description returns that text and needs no entry in a strings table.
  const UCErrorCode own = UCErrorCode::errorCodeWithCode("X/OWN", "own words");
  EXPECT_EQ(own.code(), "X/OWN");
  EXPECT_EQ(own.descriptionString(), "own words");
}

// Pairs each maker function with the table entry whose description its error must carry.
TEST_F(UCErrorCodeTest, ClientErrorsCarryTheirCodesDescription) {
  const struct {
    void (*make)(plat::Error*);
    const UCErrorCode& entry;
  } cases[] = {{uc_requireArgumentError, UCrequireArgument},
               {uc_invalidArgumentError, UCinvalidArgument},
               {uc_invalidTokenError, UCauthInvalidToken}};
  for (const auto& c : cases) {
    plat::Error error;
    c.make(&error);
    EXPECT_EQ(error.domain, "UCErrorDomain");
    // The number is 0 for all three errors, so callers can tell them apart by description but not
    // by code.
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.localizedDescription(), c.entry.descriptionString());
    c.make(nullptr);  // nothing to fill
  }
}

}  // namespace
