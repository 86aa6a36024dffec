/*
 * Checks how values of two types are prepared for a column: an image goes into a blob and comes
 * back with the same pixels, while a date is stored as a string and gives no blob.
 */
#include <gtest/gtest.h>

#include "foundation/orm/ZXUObjectPersistence.h"

namespace {

TEST(ZXUObjectPersistence, ImagesGoIntoBlobsAsPNGAndDatesNever) {
  using Images = ZXUObjectPersistence<plat::Image>;
  using Dates = ZXUObjectPersistence<plat::Date>;
  EXPECT_TRUE(Images::canBeStoredInSQLite());
  EXPECT_TRUE(Images::shouldBeStoredInBlob());
  EXPECT_EQ(Images::columnTypeForObjectStorage(), "ZXUPropertyTypeData");
  EXPECT_TRUE(Dates::canBeStoredInSQLite());
  EXPECT_FALSE(Dates::shouldBeStoredInBlob());
  EXPECT_EQ(Dates::columnTypeForObjectStorage(), "ZXUPropertyTypeString");
  EXPECT_EQ(Dates::sqlBlobRepresentationOfSelf(plat::Date{5}), std::nullopt);

  // Two pixels of four bytes each. The 128 in the last byte makes the round trip prove that
  // in-between values survive, not just 0 and 255.
  const auto image = plat::Image::fromPixels(2, 1, plat::Data{255, 0, 0, 255, 0, 0, 255, 128});
  const auto blob = Images::sqlBlobRepresentationOfSelf(image);
  ASSERT_TRUE(blob);
  EXPECT_EQ(plat::Image::detectFormat(*blob), plat::Image::Format::PNG);
  const auto back = Images::objectWithSQLBlobRepresentation(*blob);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->samePixels(image));
  EXPECT_EQ(Images::sqlBlobRepresentationOfSelf(plat::Image()), std::nullopt);
  EXPECT_EQ(Images::objectWithSQLBlobRepresentation(plat::Data{1, 2, 3}), std::nullopt);
}

}  // namespace
