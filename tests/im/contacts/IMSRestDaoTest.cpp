#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSOfficialAccountsDao.h"
#include "im/sdk/contacts/IMSTagsDao.h"

namespace {

// Whether an IM access object takes this as a call's declaration.
template <class Dao, class Declared>
concept GetsWith = requires(Dao dao, Declared declared) {
  dao.get(plat::Value(), declared);
};
template <class Dao, class Declared>
concept PostsWith = requires(Dao dao, Declared declared) {
  dao.postAsynchronous(plat::Value(), plat::Value(), declared, nullptr, nullptr);
};
template <class Dao>
concept GetsWithout = requires(Dao dao) {
  dao.get(plat::Value());
};

// A call that declares nothing, a null class or a bare class does not compile.
static_assert(!std::is_default_constructible_v<ims_answer::Declaration>);
static_assert(!std::is_constructible_v<ims_answer::Declaration, std::nullptr_t>);
static_assert(!std::is_convertible_v<ModelClassPtr, ims_answer::Declaration>);
static_assert(GetsWith<IMSTagsDao, ims_answer::Declaration>);
static_assert(!GetsWith<IMSTagsDao, std::nullptr_t>);
static_assert(!GetsWith<IMSTagsDao, ModelClassPtr>);
static_assert(!GetsWithout<IMSTagsDao>);
static_assert(PostsWith<IMSOfficialAccountsDao, ims_answer::Declaration>);
static_assert(!PostsWith<IMSOfficialAccountsDao, std::nullptr_t>);
static_assert(!PostsWith<IMSOfficialAccountsDao, ModelClassPtr>);

}  // namespace

TEST(IMSRestDaoTest, ADeclarationMadeFromNoClassIsRefused) {
  EXPECT_THROW(ims_answer::Declaration{ModelClassPtr{}}, std::invalid_argument);
  const ims_answer::Declaration declared = ims_answer::object("x", {{"n", ims_answer::Kind::Count}});
  ASSERT_TRUE(declared.modelClass());
  plat::Error error;
  EXPECT_FALSE(ModelJSONAdapter::answerOfClass(declared.modelClass().get(),
                                               plat::Value::fromJSON(R"({"n":"1"})"), false, &error)
                   .isDictionary());
  EXPECT_TRUE(ModelJSONAdapter::answerOfClass(declared.modelClass().get(),
                                              plat::Value::fromJSON(R"({"n":1})"), false, &error)
                  .isDictionary());
}
