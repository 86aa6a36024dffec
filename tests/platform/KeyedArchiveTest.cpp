/*
 * Round-trips values through an archiver and an unarchiver, first in memory and then through a
 * file. The archive is itself a Value, so it can be nested in another archive or handed to
 * archiveRootObject, and reading wraps such a Value in a KeyedUnarchiver again. Reads that find
 * nothing suitable give an empty result instead of an error.
 */
#include "platform/files/KeyedArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>

#include "platform/base/Object.h"
#include "platform/files/AtomicFile.h"
#include "support/TempSandbox.h"

namespace {

using plat::KeyedArchiver;
using plat::KeyedUnarchiver;
using plat::Value;

TEST(KeyedArchive, KeysReadBackAsTheKindTheyWereWrittenAs) {
  KeyedArchiver coder;
  coder.encodeInt64(std::numeric_limits<std::int64_t>::min(), "id");
  coder.encodeBool(true, "on");
  coder.encodeDouble(2.5, "ratio");
  coder.encodeObject("Chess", "name");
  // Encoding a null value adds no key, so after decoding it cannot be told from a key that was
  // never written.
  coder.encodeObject(Value(), "nothing");
  KeyedArchiver nested;
  nested.encodeInt64(7, "id");
  coder.encodeObject(Value::array({nested.archive()}), "items");
  EXPECT_FALSE(coder.archive().contains("nothing"));

  const KeyedUnarchiver decoder(coder.archive());
  EXPECT_EQ(decoder.decodeInt64ForKey("id"), std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(decoder.decodeBoolForKey("on"));
  EXPECT_DOUBLE_EQ(decoder.decodeDoubleForKey("ratio"), 2.5);
  EXPECT_EQ(decoder.decodeStringForKey("name"), std::optional<std::string>("Chess"));
  // The nested archive has its own key space: its "id" is 7 while the outer "id" stays the
  // smallest 64-bit integer.
  EXPECT_EQ(KeyedUnarchiver(decoder.decodeObjectForKey("items")[0]).decodeInt64ForKey("id"), 7);

  // Absent keys and keys of another kind give the empty value of the kind asked for.
  EXPECT_FALSE(decoder.containsValueForKey("nothing"));
  EXPECT_TRUE(decoder.decodeObjectForKey("nothing").isNull());
  EXPECT_EQ(decoder.decodeInt64ForKey("name"), 0);
  // "id" holds a nonzero number and still reads as false, because numbers are not converted to
  // booleans.
  EXPECT_FALSE(decoder.decodeBoolForKey("id"));
  EXPECT_FALSE(decoder.decodeStringForKey("id"));
  // A root that is not a dictionary reads like an archive without keys.
  EXPECT_EQ(KeyedUnarchiver(Value("not an archive")).decodeInt64ForKey("id"), 0);
}

TEST(KeyedArchive, AFileHoldsOneRootArchiveAndAFailedWriteKeepsTheOldOne) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("Documents/store/archive.plist");
  KeyedArchiver coder;
  coder.encodeObject("first", "value");
  plat::Error error;
  ASSERT_TRUE(KeyedArchiver::archiveRootObject(coder.archive(), path, 0600, &error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // An object is nothing a property list holds: the write fails and the file stays.
  const Value unwritable = Value::dictionary({{"object", Value(std::make_shared<plat::Object>())}});
  EXPECT_FALSE(KeyedArchiver::archiveRootObject(unwritable, path, 0600, &error));
  EXPECT_TRUE(error);
  const auto stored = KeyedArchiver::unarchiveObjectWithFile(path);
  ASSERT_TRUE(stored);
  EXPECT_EQ(KeyedUnarchiver(*stored).decodeStringForKey("value"), std::optional<std::string>("first"));

  // A missing file and one that does not parse both give an empty result.
  EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile(sandbox.path("missing.plist")));
  ASSERT_TRUE(plat::AtomicFile::write(path, "not a property list"));
  EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile(path));
}

}  // namespace
