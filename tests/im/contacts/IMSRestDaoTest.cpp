/*
 * Checks mostly at compile time which argument types the IM access objects accept as an answer
 * declaration, using concepts that turn a call's validity into a bool for static_assert. The
 * single runtime test then checks that a declaration's member kinds decide whether an answer is
 * accepted.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSOfficialAccountsDao.h"
#include "im/sdk/contacts/IMSTagsDao.h"

namespace {

// Whether an IM access object takes this as a call's declaration: itself, through a cast to
// the request layer's access object, or naming that object's verb.
template <class Dao, class Declared>
concept GetsWith = requires(Dao dao, Declared declared) {
  dao.get(plat::Value(), declared);
};
template <class Dao, class Declared>
concept BaseGetsWith = requires(Dao dao, Declared declared) {
  // Both forms must compile for the concept to hold. They look get up in the base class, so an
  // overload hidden by the derived class would still be found.
  static_cast<VXRRestDao&>(dao).get(plat::Value(), declared);
  dao.VXRRestDao::get(plat::Value(), declared);
};
template <class Dao, class Declared>
concept PostsWith = requires(Dao dao, Declared declared) {
  // The other arguments stay fixed, so only the type of declared varies between checks.
  dao.postAsynchronous(plat::Value(), plat::Value(), declared, nullptr, nullptr);
};
template <class Dao, class Declared>
concept BasePostsWith = requires(Dao dao, Declared declared) {
  static_cast<VXRHTTPBaseDao&>(dao).postAsynchronous(plat::Value(), plat::Value(), declared, nullptr,
                                                     nullptr);
};
// Would become true if the declaration parameter ever gained a default argument.
template <class Dao>
concept GetsWithout = requires(Dao dao) {
  dao.get(plat::Value());
};

// A call that declares nothing, a null class or a class pointer does not compile, by any way in.
static_assert(std::is_same_v<ims_answer::Declaration, AnswerDeclaration>);
// The positive checks give the negated ones meaning: a concept that was false for an unrelated
// reason, such as a renamed method, would fail here.
static_assert(GetsWith<IMSTagsDao, ims_answer::Declaration>);
static_assert(BaseGetsWith<IMSTagsDao, ims_answer::Declaration>);
static_assert(!GetsWith<IMSTagsDao, std::nullptr_t>);
static_assert(!BaseGetsWith<IMSTagsDao, std::nullptr_t>);
static_assert(!GetsWith<IMSTagsDao, ModelClassPtr>);
static_assert(!BaseGetsWith<IMSTagsDao, ModelClassPtr>);
static_assert(!GetsWithout<IMSTagsDao>);
static_assert(PostsWith<IMSOfficialAccountsDao, ims_answer::Declaration>);
static_assert(BasePostsWith<IMSOfficialAccountsDao, ims_answer::Declaration>);
static_assert(!PostsWith<IMSOfficialAccountsDao, std::nullptr_t>);
static_assert(!BasePostsWith<IMSOfficialAccountsDao, std::nullptr_t>);
static_assert(!PostsWith<IMSOfficialAccountsDao, ModelClassPtr>);
static_assert(!BasePostsWith<IMSOfficialAccountsDao, ModelClassPtr>);

}  // namespace

TEST(IMSRestDaoTest, AnObjectDeclarationHoldsItsMembersKinds) {
  const ims_answer::Declaration declared = ims_answer::object("x", {{"n", ims_answer::Kind::Count}});
  plat::Error error;
  // The string "1" is not taken as a Count, so the result is no dictionary; the number 1 below
  // passes.
  EXPECT_FALSE(ModelJSONAdapter::answerOfClass(declared, plat::Value::fromJSON(R"({"n":"1"})"), false, &error)
                   .isDictionary());
  EXPECT_TRUE(ModelJSONAdapter::answerOfClass(declared, plat::Value::fromJSON(R"({"n":1})"), false, &error)
                  .isDictionary());
}
