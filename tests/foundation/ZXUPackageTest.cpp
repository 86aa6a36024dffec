#include "foundation/ZXURootPackage.h"

#include <gtest/gtest.h>

#include "support/TempSandbox.h"

namespace {

// Stands for a service made with its plain constructor.
struct PlainService {
  int value = 7;
};

// Stands for the device module's system information, which has a shared instance.
struct FakeSystemInfo {
  static std::shared_ptr<FakeSystemInfo> sharedInstance() {
    static const auto info = std::make_shared<FakeSystemInfo>();
    return info;
  }
};

class ZXUPackageTest : public TempSandboxTest {
 protected:
  void TearDown() override {
    ZXUSandbox::resetShared();
    ZXUOperationManager::resetSharedInstance();
  }
};

TEST_F(ZXUPackageTest, SharedServicesAreTheSystemsOwnAndRegisteredOnce) {
  ZXURootPackage root;
  EXPECT_TRUE(root.loadedPackages().empty());
  const auto sandbox = root.sandbox();
  EXPECT_EQ(sandbox, root.sandbox());
  EXPECT_EQ(sandbox, ZXUSandbox::sharedInstance());
  EXPECT_EQ(root.thread(), ZXUOperationManager::sharedInstance());
  EXPECT_EQ(root.loadedPackages().size(), 2u);
  EXPECT_EQ(root.performance(), ZXUPerformance::sharedInstance());
  EXPECT_EQ(root.systemInfo<FakeSystemInfo>(), FakeSystemInfo::sharedInstance());
  EXPECT_NE(root.log(), nullptr);  // a plain object: every operation of ZXULog is static
  EXPECT_EQ(root.log(), root.log());

  std::vector<std::string> keys;
  for (const auto& [name, entry] : root.loadedPackageDictionary())
    keys.push_back(name);
  EXPECT_EQ(keys, (std::vector<std::string>{"(anonymous namespace)::FakeSystemInfo", "ZXULog",
                                            "ZXUOperationManager", "ZXUPerformance", "ZXUSandbox"}));
}

TEST_F(ZXUPackageTest, ClassesWithoutASharedInstanceGetOneObjectPerRegistry) {
  ZXUPackage first, second;
  const auto a = first.getPackage<PlainService>();
  EXPECT_EQ(a, first.getPackage<PlainService>());
  EXPECT_NE(a, second.getPackage<PlainService>());
  EXPECT_EQ(a->value, 7);
}

}  // namespace
