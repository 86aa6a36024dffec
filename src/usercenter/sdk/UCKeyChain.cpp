#include "usercenter/sdk/UCKeyChain.h"

#include <filesystem>
#include <functional>
#include <mutex>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Keychain.h"
#include "usercenter/sdk/DataEncryptionUtils.h"
#include "usercenter/sdk/UCKeyValueStore.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCText.h"

namespace {

struct StoreSlot {
  std::mutex mutex;
  std::shared_ptr<UCKeyValueStore> store;
};

StoreSlot& storeSlot() {
  static StoreSlot s;
  plat::ResetRegistry::addOnce<&UCKeyChain::reset>();
  return s;
}

std::optional<std::string> accountOrLast(const std::optional<std::string>& account) {
  if (account) return account;
  return UCKeyChain::lastLoginAccount();
}

// Runs a write on the writes' queue (in place on it) and answers what it answers.
bool onWriteQueue(const std::function<bool()>& write) {
  bool written = false;
  UCKeyChain::writeQueue()->sync([&] { written = write(); });
  return written;
}

std::optional<std::string> encryptedToken(const UCMacToken& token, const std::string& account) {
  const std::string json = zxu_jsonRepresentation(token.JSONDictionary());
  auto encrypted = json.empty() ? std::nullopt : DataEncryptionUtils::encryptBase64String(json);
  if (!encrypted) ZXU_LOG_ERROR("the token of {} cannot be encrypted", uc_maskedAccount(account));
  return encrypted;
}

}  // namespace

const std::shared_ptr<plat::DispatchQueue>& UCKeyChain::writeQueue() {
  static const auto queue = plat::DispatchQueue::serial("com.vqj.uc.keychain.writes");
  return queue;
}

std::string UCKeyChain::createDBPathDirectoryWithName(const std::string& name) {
  const auto sandbox = ZXUSandbox::sandboxWithDomain(std::string(kSandboxDomain), std::string(kSandboxUser));
  const std::string folder = sandbox ? sandbox->docPath() : ZXUSandbox::sharedInstance()->docPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (std::filesystem::path(folder) / name).string();
}

std::shared_ptr<UCKeyValueStore> UCKeyChain::keyValueStore() {
  auto& s = storeSlot();
  std::lock_guard lock(s.mutex);
  if (!s.store) {
    plat::Error error;
    s.store = UCKeyValueStore::open(createDBPathDirectoryWithName(kDatabaseName), &error);
    if (!s.store) {
      ZXU_LOG_ERROR("the user centre's store cannot be opened: {}", error.localizedDescription());
      return nullptr;
    }
    ZXU_LOG_IF_NOT_WRITTEN(s.store->createTableWithName(kTableName), "the store's reads and writes fail");
    ZXU_LOG_IF_NOT_WRITTEN(s.store->createTableWithName(kRevocationTableName),
                           "withdrawals due are kept until the process ends");
  }
  return s.store;
}

void UCKeyChain::reset() {
  auto& s = storeSlot();
  std::lock_guard lock(s.mutex);
  s.store.reset();
}

void UCKeyChain::setKeyValueStoreForTesting(std::shared_ptr<UCKeyValueStore> store) {
  auto& s = storeSlot();
  std::lock_guard lock(s.mutex);
  s.store = std::move(store);
}

bool UCKeyChain::setString(const std::string& value, const std::string& key) {
  return onWriteQueue([&] {
    const auto store = keyValueStore();
    return store && ZXU_LOG_IF_NOT_WRITTEN(store->putString(value, key, kTableName),
                                           "the value holds until the process ends");
  });
}

std::optional<std::string> UCKeyChain::stringForService(const std::string& service, const std::string& key) {
  const auto store = keyValueStore();
  if (store) {
    if (auto value = store->getString(key, kTableName)) return value;
  }
  plat::Error error;
  auto value = plat::Keychain::shared()->getString(service, key, &error);
  if (value) {
    if (store)
      ZXU_LOG_IF_NOT_WRITTEN(store->putString(*value, key, kTableName),
                             "the value is read from the keychain again");
    return value;
  }
  if (error && error.code != plat::Keychain::kItemNotFound)
    ZXU_LOG_DEBUG("读取 {} 失败, Error :{}", uc_maskedAccount(key), error.localizedDescription());
  return std::nullopt;
}

bool UCKeyChain::setMacToken(const std::shared_ptr<const UCMacToken>& token,
                             const std::optional<std::string>& account) {
  if (!token) return false;
  return onWriteQueue([&] {
    const auto name = accountOrLast(account);
    if (!name) return false;
    const auto encrypted = encryptedToken(*token, *name);
    if (!encrypted || !setString(*encrypted, *name)) return false;
    // Without the flag the row would be read as plain text: nothing of it.
    return setString("YES", kEncryptedFlagKey);
  });
}

bool UCKeyChain::saveSignIn(const std::shared_ptr<const UCMacToken>& token, const std::string& account,
                            std::optional<std::int64_t> type,
                            const std::optional<std::string>& clearedAccount) {
  if (!token) return false;
  return onWriteQueue([&] {
    const auto encrypted = encryptedToken(*token, account);
    const auto store = encrypted ? keyValueStore() : nullptr;
    if (!store) return false;
    std::vector<std::pair<std::string, std::string>> rows;
    if (clearedAccount && *clearedAccount != account) {
      ZXU_LOG_ERROR("account：{} removed.", uc_maskedAccount(*clearedAccount));
      rows.emplace_back(*clearedAccount, "");
    }
    rows.emplace_back(account, *encrypted);
    rows.emplace_back(kEncryptedFlagKey, "YES");
    rows.emplace_back(kLastLoginAccountKey, account);
    if (type) rows.emplace_back(kLastLoginAccountTypeKey, std::to_string(*type));
    return ZXU_LOG_IF_NOT_WRITTEN(store->putStrings(rows, kTableName),
                                  "the sign-in is not kept: the store holds the one before");
  });
}

std::shared_ptr<UCLoginResponse> UCKeyChain::macTokenForAccount(const std::optional<std::string>& account) {
  const auto name = accountOrLast(account);
  if (!name) return nullptr;
  const auto flag = stringForService(kAccountService, kEncryptedFlagKey);
  const auto row = stringForService(kAccountService, *name);
  if (!row || row->empty()) return nullptr;
  bool legacy = false;
  const auto text = flag == "YES" ? DataEncryptionUtils::decryptedBase64String(*row, &legacy) : row;
  if (!text) return nullptr;
  const plat::Value json = zxu_jsonValue(*text);
  if (!json.isDictionary()) return nullptr;
  auto token = UCLoginResponse::fromJSONDictionary(json);
  // A record of the earlier form is written again in the current one, so it is read that way
  // from now on. Rewritten after the writes asked before, and only when none of them replaced the
  // row meanwhile; a read does not wait for them.
  if (token && legacy) {
    if (const auto current = DataEncryptionUtils::encryptBase64String(*text)) {
      writeQueue()->async([name = *name, read = *row, current = *current] {
        const auto store = keyValueStore();
        if (!store || store->getString(name, kTableName) != read) return;
        ZXU_LOG_IF_NOT_WRITTEN(store->putString(current, name, kTableName), "rewritten at the next read");
      });
    }
  }
  return token;
}

bool UCKeyChain::deleteMacTokenForAccount(const std::optional<std::string>& account) {
  return onWriteQueue([&] {
    const auto name = accountOrLast(account);
    // No account known: nothing to clear, unless the store that names it cannot be read.
    if (!name) return keyValueStore() != nullptr;
    ZXU_LOG_ERROR("account：{} removed.", uc_maskedAccount(*name));
    return setString("", *name);
  });
}

std::shared_ptr<UCLoginResponse> UCKeyChain::lastLoginMacToken() {
  return macTokenForAccount(lastLoginAccount());
}

bool UCKeyChain::setLastLoginAccount(const std::string& account) {
  return setString(account, kLastLoginAccountKey);
}

std::optional<std::string> UCKeyChain::lastLoginAccount() {
  return stringForService(kLastLoginAccountService, kLastLoginAccountKey);
}

bool UCKeyChain::setLastLoginAccountType(std::int64_t type) {
  return setString(std::to_string(type), kLastLoginAccountTypeKey);
}

std::int64_t UCKeyChain::lastLoginAccountType() {
  const auto text = stringForService(kLastLoginAccountTypeService, kLastLoginAccountTypeKey);
  if (!text) return 0;
  return plat::Value(*text).integerValue();
}

std::vector<std::string> UCKeyChain::allAccounts() {
  if (auto last = lastLoginAccount()) return {*last};
  return {};
}

std::optional<std::vector<UCPendingRevocation>> UCKeyChain::pendingRevocations() {
  const auto store = keyValueStore();
  if (!store) return std::nullopt;
  const auto row = store->getString(kPendingRevocationsKey, kRevocationTableName);
  if (!row || row->empty()) return std::vector<UCPendingRevocation>();
  const auto text = DataEncryptionUtils::decryptedBase64String(*row);
  if (!text) return std::nullopt;
  const plat::Value json = zxu_jsonValue(*text);
  if (!json.isArray()) return std::nullopt;
  std::vector<UCPendingRevocation> pending;
  for (const auto& item : json.arrayItems()) {
    const auto* access = item["access_token"].asString();
    const auto* key = item["mac_key"].asString();
    if (!access || access->empty() || !key) continue;
    pending.push_back({*access, *key, item["environment"].integerValue()});
  }
  return pending;
}

bool UCKeyChain::setPendingRevocations(const std::vector<UCPendingRevocation>& pending) {
  const auto store = keyValueStore();
  if (!store) return false;
  if (pending.empty())
    return ZXU_LOG_IF_NOT_WRITTEN(store->deleteObject(kPendingRevocationsKey, kRevocationTableName),
                                  "withdrawals done are tried once more at the next launch");
  plat::Value json = plat::Value::array();
  for (const auto& item : pending)
    json.push_back(plat::Value::dictionary({{"access_token", item.accessToken},
                                            {"mac_key", item.macKey},
                                            {"environment", static_cast<long long>(item.environment)}}));
  const auto encrypted = DataEncryptionUtils::encryptBase64String(zxu_jsonRepresentation(json));
  if (!encrypted) {
    ZXU_LOG_ERROR("the withdrawals due cannot be encrypted");
    return false;
  }
  return ZXU_LOG_IF_NOT_WRITTEN(store->putString(*encrypted, kPendingRevocationsKey, kRevocationTableName),
                                "withdrawals due are kept until the process ends");
}
