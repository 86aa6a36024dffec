// Cache access objects: reading their definitions and the common arguments.
#include <gtest/gtest.h>

#include "rest/cache/VXRCacheDao.h"

namespace {

using plat::Value;

class AreaDao : public VXRCacheDao {
 public:
  std::string resourceURI() const override { return "https://activity.example.com/areas"; }
  Value listDataSourceDefine() const override { return list; }
  Value detailDataSourceDefine() const override { return detail; }
  Value list =
      Value::dictionary({{"type", "cacheProxy"},
                         {"apiId", Value::dictionary({{"ns", "ActivitySDK"}, {"name", "ActivityArea"}})},
                         {"mode", "list"},
                         {"expire", 86400},
                         {"api", Value::dictionary({{"url", "${BaseUrl}/areas?filter=${filter}"}})}});
  Value detail;
};

TEST(VXRCacheDao, DefinitionsAreReadAnewAndGiveTheApiIdentity) {
  AreaDao dao;
  EXPECT_FALSE(dao.listApi()) << "nothing read yet";
  EXPECT_EQ(dao.getListApi(), VXRApi("ActivitySDK", "ActivityArea"));
  const Value written = VXRCacheDao::getMapFromDataSourceDefine(*dao.mListDefine());
  EXPECT_EQ(written["api"], Value("${BaseUrl}/areas?filter=${filter}"));
  EXPECT_EQ(written["expire"], Value(86400));

  dao.setListDataDefineIncrementMode(1);
  EXPECT_EQ(dao.mListDefine()->increment, 1);
  EXPECT_EQ(dao.getListDefine()->increment, 0) << "read again from the subclass";

  // No detail definition: every default; one that cannot be read: none.
  const auto detail = dao.getDetailDefine();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->expire, 600);
  EXPECT_FALSE(dao.detailApi());
  dao.detail = Value::dictionary({{"expire", "never"}});
  EXPECT_FALSE(dao.getDetailDefine());
  EXPECT_FALSE(dao.getDetailApi());
}

TEST(VXRCacheDao, CommonArgumentsAddAndRemoveByName) {
  VXRCacheDao::removeAllCommonBindParams();
  VXRCacheDao::addCommonBindParam("orgId", Value(7));
  VXRCacheDao::addCommonBindParam("lang", Value("en"));
  VXRCacheDao::addCommonBindParam("lang", Value());
  EXPECT_EQ(VXRCacheDao::commonBindParams(), Value::dictionary({{"orgId", 7}}));
  VXRCacheDao::removeAllCommonBindParams();
}

}  // namespace
