// The data layer's shared types: the member holder, worker jobs and API identities.
#include <gtest/gtest.h>

#include <memory>

#include "datalayer/VXRActionCallBack.h"
#include "datalayer/VXRApi.h"
#include "datalayer/VXRMemberWrapper.h"

namespace {

class FixedMember : public VXRIMember {
 public:
  FixedMember(bool login, std::string seq) : login_(login), seq_(std::move(seq)) {}
  bool isLogin() const override { return login_; }
  std::string memberSeq() const override { return seq_; }

 private:
  bool login_;
  std::string seq_;
};

class MemberWrapperTest : public ::testing::Test {
 protected:
  void TearDown() override { VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr); }
};

TEST_F(MemberWrapperTest, AnswersNobodyUntilAMemberIsInstalledThenForwards) {
  auto& wrapper = VXRMemberWrapper::sharedInstance();
  EXPECT_FALSE(wrapper.isLogin());
  EXPECT_EQ(wrapper.memberSeq(), "");

  wrapper.setMemberInstance(std::make_shared<FixedMember>(true, "2107"));
  EXPECT_TRUE(wrapper.isLogin());
  EXPECT_EQ(wrapper.memberSeq(), "2107");

  wrapper.setMemberInstance(std::make_shared<FixedMember>(false, ""));
  EXPECT_FALSE(wrapper.isLogin());
}

TEST(VXRActionCallBack, CallsItsCallbackWithContextAndArgumentAndAnswersNullWithout) {
  EXPECT_TRUE(VXRActionCallBack().doAction("x").isNull());

  VXRActionCallBack job(
      [](const plat::Value& context, const plat::Value& argument) {
        return plat::Value(context.stringValue() + "/" + argument.stringValue());
      },
      "ctx");
  EXPECT_EQ(job.doAction("arg"), plat::Value("ctx/arg"));
  EXPECT_EQ(job.doAction(), plat::Value("ctx/"));
}

TEST(VXRApi, StartsEmptyAndReadsItsJSONMembers) {
  EXPECT_EQ(VXRApi(), VXRApi("", ""));
  const VXRApi api = VXRApi::fromJSONValue(plat::Value::fromJSON(R"({"ns":"im","name":"groups"})"));
  EXPECT_EQ(api, VXRApi::apiWithNameSpace("im", "groups"));
  EXPECT_EQ(VXRApi::fromJSONValue(api.toJSONValue()), api);
  EXPECT_EQ(VXRApi::fromJSONValue(plat::Value::fromJSON(R"({"ns":3})")), VXRApi());
}

}  // namespace
