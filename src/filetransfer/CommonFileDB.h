#pragma once
// The three statements on a user's records: save, delete and query by record key. Each runs on
// the source's action queue, then on its database queue, and completes on the main queue.
// Statements of one user run one at a time, in the order they were issued.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filetransfer/CommonFileInfo.h"

class ICommonFileDbDataSource;

class CommonFileDB : public std::enable_shared_from_this<CommonFileDB> {
 public:
  static constexpr const char* kTableName = "tb_imcommonfile";
  static constexpr const char* kErrorDomain = "CommonFileDBDomain";
  using ErrorCompletion = std::function<void(const plat::Error&)>;
  using ListCompletion = std::function<void(const std::vector<CommonFileInfo>&)>;

  explicit CommonFileDB(std::shared_ptr<ICommonFileDbDataSource> source)
      : databaseSource_(std::move(source)) {}

  // Keeps only the key, the state and the MD5, as they are at the call.
  void saveCommonFile(const CommonFileInfo& file, ErrorCompletion completion = nullptr);
  // Deleting a missing key succeeds.
  void deleteCommonFileWithDbDentryId(const std::string& dbDentryId, ErrorCompletion completion = nullptr);
  // Records of the stored keys in the database's order, with only key, state and MD5 filled;
  // empty for no keys or a failed query.
  void queryCommonFileListWithDbDentryIdList(const std::vector<std::string>& keys, ListCompletion completion);

  const std::shared_ptr<ICommonFileDbDataSource>& databaseSource() const { return databaseSource_; }

 private:
  void runUpdate(std::string sql, std::vector<plat::Value> args, ErrorCompletion completion);

  std::shared_ptr<ICommonFileDbDataSource> databaseSource_;
};
