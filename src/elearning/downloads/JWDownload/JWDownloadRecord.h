#pragma once
// The stored row of a download task, in the table "JWDownloadRecord" of the framework's shared
// database (the mapper's default database). Rows are found by `key`; the first row with a key is
// the task's row. Question packs keep what they need to go on after a restart in a side table
// ("JWQuestionDownloadRecord", one row per pack key).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

struct JWDownloadRecord {
  std::optional<std::int64_t> rowId;  // set once stored
  plat::Value key;
  plat::Value onlySeneque;
  plat::Value fileName;
  plat::Value url;
  plat::Value localPath;
  plat::Value downTempPath;
  plat::Value fileSize;
  plat::Value downSize;
  plat::Value urls;  // the URL list as a JSON array of texts
  plat::Value script1;
  plat::Value script2;
  plat::Value status;

  static std::optional<JWDownloadRecord> firstWithKey(const std::string& key);
  // Every row, in row order.
  static std::vector<JWDownloadRecord> allRecords();
  // Inserts or updates the row; sets rowId. Done only when the row reads back.
  [[nodiscard]] bool save();
  [[nodiscard]] static bool deleteWithKey(const std::string& key);
};

struct JWQuestionDownloadRecord {
  std::string key;
  plat::Value targetId;
  plat::Value courseId;
  std::int64_t curDownIndex = 0;

  static std::optional<JWQuestionDownloadRecord> withKey(const std::string& key);
  [[nodiscard]] bool save() const;
  [[nodiscard]] static bool deleteWithKey(const std::string& key);
};
