#include "im/sdk/conversation/IMSXMLDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `depth` nested <n> elements around a <leaf>.
std::string nestedBody(std::size_t depth) {
  std::string xml;
  for (std::size_t i = 0; i < depth; ++i)
    xml += "<n>";
  xml += "<leaf>x</leaf>";
  for (std::size_t i = 0; i < depth; ++i)
    xml += "</n>";
  return xml;
}

TEST(IMSXMLDocument, DeepBodiesAreReadWithinTheParsersBoundAndSearchedWithoutRecursion) {
  const auto shallow = IMSXMLDocument::parse(nestedBody(200));
  ASSERT_TRUE(shallow);
  EXPECT_EQ(shallow->root().findFirst("leaf").text(), "x");
  EXPECT_FALSE(shallow->root().findFirst("missing"));

  // A body nested past the parser's bound is no document; it neither crashes nor half-reads.
  EXPECT_EQ(IMSXMLDocument::parse(nestedBody(200000)), nullptr);

  // A document built deep in code is searched with a bounded stack, and only below the element
  // asked: a sibling after it is not found.
  IMSXMLDocument built("root");
  IMSXMLElement deepest = built.root().addChild("n");
  const IMSXMLElement top = deepest;
  built.root().addChild("after");
  for (int i = 0; i < 200000; ++i)
    deepest = deepest.addChild("n");
  deepest.addChild("leaf", "y");
  EXPECT_EQ(built.root().findFirst("leaf").text(), "y");
  EXPECT_FALSE(top.findFirst("after"));
  EXPECT_TRUE(built.root().findFirst("after"));
}

}  // namespace
