// The object-store access over the default mapper database of a fresh sandbox.
#include <gtest/gtest.h>

#include "foundation/orm/ZXUModel.h"
#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "rest/VXRORMDao.h"
#include "support/TempSandbox.h"

namespace {

struct Note : ZXUModel<Note> {
  std::int64_t ident = 0;
  std::optional<std::string> text;
  static ZXUClassBuilder<Note> describe() {
    return ZXUClassBuilder<Note>("VXRTestNote")
        .property("ident", &Note::ident)
        .property("text", &Note::text)
        .primaryKeys({"ident"});
  }
  static std::shared_ptr<Note> make(std::int64_t ident, std::string text) {
    auto note = Note::create();
    note->ident = ident;
    note->text = std::move(text);
    return note;
  }
};

class VXRORMDaoTest : public ::testing::Test {
 protected:
  TempSandbox sandbox;
};

TEST_F(VXRORMDaoTest, StoresUpdatesQueriesAndRemovesObjects) {
  auto first = Note::make(1, "one");
  ASSERT_TRUE(VXRORMDao::insert(first));
  ASSERT_TRUE(VXRORMDao::insert(Note::make(2, "two")));
  first->text = "uno";
  ASSERT_TRUE(VXRORMDao::update(first)) << "an existing row is updated, not doubled";
  EXPECT_EQ(VXRORMDao::queryForAll(Note::zxuClass()).dataArray().size(), 2u);

  ASSERT_TRUE(VXRORMDao::update(first, {{"text", plat::Value("eins")}}));
  const auto matched = VXRORMDao::query(
      Note::zxuClass(), ZXUPredicate::comparison("text", ZXUPredicate::EqualTo, plat::Value("eins")));
  ASSERT_EQ(matched.dataArray().size(), 1u);
  EXPECT_EQ(std::static_pointer_cast<Note>(matched.dataArray()[0])->ident, 1);

  // Values are bound, never spliced: a quote in a value is just a character.
  const auto rows =
      VXRORMDao::query("SELECT ident FROM VXRTestNote WHERE text = ?", {plat::Value("two' OR '1'='1")});
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  const auto two = VXRORMDao::query("SELECT text FROM VXRTestNote WHERE ident = ?", {plat::Value(2)});
  ASSERT_TRUE(two && two->size() == 1u);
  EXPECT_EQ(two->front()["text"], plat::Value("two"));

  ASSERT_TRUE(VXRORMDao::remove(first));
  EXPECT_EQ(VXRORMDao::queryForAll(Note::zxuClass()).dataArray().size(), 1u);
  EXPECT_FALSE(VXRORMDao::query("SELECT * FROM missing_table"));
  EXPECT_FALSE(VXRORMDao::insert(nullptr));
}

}  // namespace
