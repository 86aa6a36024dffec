#include <gtest/gtest.h>

#include <filesystem>

#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "support/DamagedFile.h"
#include "support/TempSandbox.h"

namespace {

JWDownloadRecord record(const std::string& key) {
  JWDownloadRecord made;
  made.key = key;
  made.fileName = key + ".mp4";
  made.url = "http://127.0.0.1/" + key;
  made.status = 1;
  return made;
}

TEST(JWDownloadRecordTest, ASaveIsDoneOnlyWhenItsRowReadsBack) {
  TempSandbox sandbox;
  auto kept = record("1_7");
  ASSERT_TRUE(kept.save());
  ASSERT_TRUE(JWDownloadRecord::firstWithKey("1_7"));
  ASSERT_TRUE(JWDownloadRecord::deleteWithKey("1_7"));
  // Its row is gone: an update of it stores nothing.
  kept.status = 2;
  EXPECT_FALSE(kept.save());
  EXPECT_FALSE(JWDownloadRecord::firstWithKey("1_7"));
}

TEST(JWDownloadRecordTest, ADamagedFileIsSetAsideAndSavesWorkAgain) {
  for (const auto damage : kDamages) {
    SCOPED_TRACE(damageName(damage));
    TempSandbox sandbox;
    ASSERT_TRUE(JWDownloadRecord::firstWithKey("none") == std::nullopt);  // the tables are made
    ASSERT_TRUE(ZXUSQLiteORM::defaultORM()->inTransaction([](ZXUSQLiteORM&, bool&) {
      for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(record("old_" + std::to_string(i)).save());
    }));
    const std::string path = *ZXUSQLiteORM::defaultORMPath();
    ZXUSQLiteORM::resetForTesting();  // the file closes
    ASSERT_TRUE(damageFile(path, damage));

    auto fresh = record("new");
    EXPECT_TRUE(fresh.save());
    const auto back = JWDownloadRecord::firstWithKey("new");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->url, plat::Value("http://127.0.0.1/new"));
    // A damaged page these statements did not meet is met by the first that reads it; the store
    // then has the file set aside and rebuilt before its next unit of work, and saves work on.
    readEveryPage(*ZXUSQLiteORM::defaultORM());
    EXPECT_TRUE(record("after").save());
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
  }
}

}  // namespace
