#pragma once
// The device store of sign-ins: the token of each account, encrypted, and the last account's
// name and type. It is a key-value table "uc_data_table" in the SQLite file "keychain" of the
// user centre's Documents folder (domain "com.vqj.uc", user "0"). Values an earlier version left
// in the system keychain are read when the table lacks them and copied into the table.
//
// A token row holds the sign-in answer's JSON text, encrypted (DataEncryptionUtils) and written
// as Base64 with CR LF after every 64 characters; "" once deleted. Account names are free text
// (login names, mobile numbers): they are never logged in the clear. May be used from any
// thread.
//
// Every write of a sign-in's rows runs on one serial queue (writeQueue), in the order asked:
// a sign-out's removal asked while a sign-in's write is queued or running is made after it, so
// the store never keeps a session signed out since. Writes resolve "the last account" on that
// queue, as the writes before them left it. A write called off that queue waits for it (keep it
// off the main thread); reads do not wait for it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class DispatchQueue;
}

class UCKeyValueStore;
class UCMacToken;
class UCLoginResponse;

// A token signed out whose withdrawal the server has not answered yet: kept only to be withdrawn,
// never to sign anybody in (it lives apart from the accounts' rows).
struct UCPendingRevocation {
  std::string accessToken;
  std::string macKey;
  // The user-centre environment whose server issued it.
  std::int64_t environment = 0;
  bool operator==(const UCPendingRevocation&) const = default;
};

class UCKeyChain {
 public:
  static constexpr const char* kDatabaseName = "keychain";
  static constexpr const char* kTableName = "uc_data_table";
  // The withdrawals due, apart from the sign-ins so that no account name can reach them.
  static constexpr const char* kRevocationTableName = "uc_revocation_table";
  static constexpr const char* kPendingRevocationsKey = "pending";
  static constexpr const char* kSandboxDomain = "com.vqj.uc";
  static constexpr const char* kSandboxUser = "0";

  static constexpr const char* kEncryptedFlagKey = "UCAccountKeyIsEncrypted";
  static constexpr const char* kLastLoginAccountKey = "UCAccountKeychainLastLoginnameAccount";
  static constexpr const char* kLastLoginAccountTypeKey = "UCAccountKeychainLastLoginAccountTypeKey";
  // Services of the entries an earlier version kept in the system keychain.
  static constexpr const char* kAccountService = "UCAccountKeychainService";
  static constexpr const char* kLastLoginAccountService = "UCAccountKeychainLastLoginnameService";
  static constexpr const char* kLastLoginAccountTypeService = "UCAccountKeychainLastLoginAccountTypeService";

  // The queue every write of the sign-ins' rows runs on, one after the other. Its tasks may call
  // the writes below, which then run in place.
  static const std::shared_ptr<plat::DispatchQueue>& writeQueue();

  // Without an account the last account is meant; with neither nothing happens. Writes the token
  // row, then the encrypted flag "YES". A token that cannot be encrypted is not written. Answers
  // whether the store took the token (false with no account to file it under).
  static bool setMacToken(const std::shared_ptr<const UCMacToken>& token,
                          const std::optional<std::string>& account = std::nullopt);
  // Files a sign-in in one transaction, all of it or nothing: "" as the token row of
  // `clearedAccount` (when given and another account), the token under `account` with the
  // encrypted flag, `account` as the last account and `type` as its type (none keeps the stored
  // one). Answers whether the store took it.
  static bool saveSignIn(const std::shared_ptr<const UCMacToken>& token, const std::string& account,
                         std::optional<std::int64_t> type, const std::optional<std::string>& clearedAccount);
  // The stored sign-in answer of the account (the last account without one); nothing when it is
  // missing, deleted or cannot be read. A row still in the earlier cipher form is rewritten in
  // the current one, later on the writes' queue, unless a write replaced it meanwhile.
  static std::shared_ptr<UCLoginResponse> macTokenForAccount(const std::optional<std::string>& account);
  // Writes "" as the account's token row (the last account's without one). Answers whether the
  // store took it (true with no account to clear in a store that can be read).
  static bool deleteMacTokenForAccount(const std::optional<std::string>& account);
  static std::shared_ptr<UCLoginResponse> lastLoginMacToken();

  static bool setLastLoginAccount(const std::string& account);
  static std::optional<std::string> lastLoginAccount();
  static bool setLastLoginAccountType(std::int64_t type);
  // 0 when none is stored.
  static std::int64_t lastLoginAccountType();
  // Only the last account name; empty when there is none.
  static std::vector<std::string> allAccounts();

  // The withdrawals due, kept encrypted as the tokens are; empty when none is kept, nothing
  // when the store cannot be read or its row cannot be decrypted.
  static std::optional<std::vector<UCPendingRevocation>> pendingRevocations();
  // Replaces them all (none removes the row); answers whether the store took it.
  static bool setPendingRevocations(const std::vector<UCPendingRevocation>& pending);

  // Answers whether the store took it.
  static bool setString(const std::string& value, const std::string& key);
  // The row's value, "" included; when there is no row, the keychain entry of `service` whose
  // account is `key`, which is then copied into the table.
  static std::optional<std::string> stringForService(const std::string& service, const std::string& key);

  // Opened once, on first use, with its table created; nullptr when the file cannot be opened.
  static std::shared_ptr<UCKeyValueStore> keyValueStore();
  // <Documents>/com.vqj.uc/0/<name>, its folders created.
  static std::string createDBPathDirectoryWithName(const std::string& name);

  // Closes the store; the next use opens the file of the then current sandbox (tests).
  static void reset();
  // Puts a double in the store's place until the next reset (tests).
  static void setKeyValueStoreForTesting(std::shared_ptr<UCKeyValueStore> store);
};
