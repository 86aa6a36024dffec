// Every REST verb, of the request layer and of each layer's access objects, takes the answer's
// declaration as an AnswerDeclaration, which has no empty state: a call with no declaration, with
// nullptr or with a (possibly null) class pointer does not compile, nor does one made through a
// cast to a base access object.

#include <cstddef>
#include <string>
#include <type_traits>

#include "contentservice/CSDaos.h"
#include "contentservice/CSRestCall.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXURestRequestOperationManager.h"
#include "rest/VXRHTTPBaseDao.h"
#include "rest/VXRRestDao.h"
#include "rest/cache/VXRCacheDao.h"
#include "rest/cache/VXRIncrementCacheDao.h"
#include "social/activity/sdk/ActivityDaos.h"
#include "social/backpack/sdk/BackpackDaos.h"
#include "social/flower/sdk/SFDaos.h"
#include "social/forum/sdk/ForumVXRRestDaoAdapter.h"
#include "social/interaction/CmtIrtRestDaoAdapter.h"
#include "social/lottery/sdk/LotteryDaos.h"
#include "social/microblog/service/MicroblogRestDaoAdapter.h"
#include "usercenter/sdk/UCServiceDao.h"

namespace {

using plat::Value;
using Success = VXRHTTPBaseDao::Success;
using Failure = VXRHTTPBaseDao::Failure;

// Each verb called with `D` as its declaration, and with none (Without).
template <class Dao, class D>
concept GetsAsync = requires(Dao& dao, D d, plat::Error* e) {
  // Nothing in a requires block is executed: the concept is true when the call would compile and
  // false when it would not, so no server, object or answer is involved. The access object comes
  // in as a reference, which lets a class be checked even where it could not be constructed.
  dao.getAsynchronous(Value(), d, Success(), Failure());
};
template <class Dao>
concept GetsAsyncWithout = requires(Dao& dao, plat::Error* e) {
  // The success block stands where the declaration would be. This turns true if an overload leaves
  // the declaration out, or if a declaration could be made from a block.
  dao.getAsynchronous(Value(), Success(), Failure());
};
template <class Dao, class D>
concept Gets = requires(Dao& dao, D d, plat::Error* e) {
  dao.get(Value(), d, e);
};
template <class Dao>
concept GetsWithout = requires(Dao& dao, plat::Error* e) {
  // Here the error pointer lands in the declaration's place, so a declaration that could be built
  // from a plat::Error* would show up as well.
  dao.get(Value(), e);
};
template <class Dao, class D>
concept GetsNoError = requires(Dao& dao, D d, plat::Error* e) {
  dao.get(Value(), d);
};
template <class Dao>
concept GetsNoErrorWithout = requires(Dao& dao, plat::Error* e) {
  // Were the declaration given a default argument, get with the parameters alone would compile and
  // this would turn true.
  dao.get(Value());
};
template <class Dao, class D>
concept GetsTemplate = requires(Dao& dao, D d, plat::Error* e) {
  // This form has a string ahead of the parameters and so one argument more than the plain get. A
  // check of the plain form says nothing about it.
  dao.get(std::string(), Value(), d, e);
};
template <class Dao>
concept GetsTemplateWithout = requires(Dao& dao, plat::Error* e) {
  dao.get(std::string(), Value(), e);
};
template <class Dao, class D>
concept ListsAsync = requires(Dao& dao, D d, plat::Error* e) {
  dao.listAsynchronous(Value(), d, Success(), Failure());
};
template <class Dao>
concept ListsAsyncWithout = requires(Dao& dao, plat::Error* e) {
  dao.listAsynchronous(Value(), Success(), Failure());
};
template <class Dao, class D>
concept Lists = requires(Dao& dao, D d, plat::Error* e) {
  dao.list(Value(), d, e);
};
template <class Dao>
concept ListsWithout = requires(Dao& dao, plat::Error* e) {
  dao.list(Value(), e);
};
template <class Dao, class D>
concept PostsAsync = requires(Dao& dao, D d, plat::Error* e) {
  // Post, put and patch pass two Values before the declaration, where list and delete pass one, so
  // the declaration is the third argument here.
  dao.postAsynchronous(Value(), Value(), d, Success(), Failure());
};
template <class Dao>
concept PostsAsyncWithout = requires(Dao& dao, plat::Error* e) {
  dao.postAsynchronous(Value(), Value(), Success(), Failure());
};
template <class Dao, class D>
concept Posts = requires(Dao& dao, D d, plat::Error* e) {
  dao.post(Value(), Value(), d, e);
};
template <class Dao>
concept PostsWithout = requires(Dao& dao, plat::Error* e) {
  dao.post(Value(), Value(), e);
};
template <class Dao, class D>
concept PutsAsync = requires(Dao& dao, D d, plat::Error* e) {
  dao.putAsynchronous(Value(), Value(), d, Success(), Failure());
};
template <class Dao>
concept PutsAsyncWithout = requires(Dao& dao, plat::Error* e) {
  dao.putAsynchronous(Value(), Value(), Success(), Failure());
};
template <class Dao, class D>
concept Puts = requires(Dao& dao, D d, plat::Error* e) {
  dao.put(Value(), Value(), d, e);
};
template <class Dao>
concept PutsWithout = requires(Dao& dao, plat::Error* e) {
  dao.put(Value(), Value(), e);
};
template <class Dao, class D>
concept PatchesAsync = requires(Dao& dao, D d, plat::Error* e) {
  dao.patchAsynchronous(Value(), Value(), d, Success(), Failure());
};
template <class Dao>
concept PatchesAsyncWithout = requires(Dao& dao, plat::Error* e) {
  dao.patchAsynchronous(Value(), Value(), Success(), Failure());
};
template <class Dao, class D>
concept Patches = requires(Dao& dao, D d, plat::Error* e) {
  dao.patch(Value(), Value(), d, e);
};
template <class Dao>
concept PatchesWithout = requires(Dao& dao, plat::Error* e) {
  dao.patch(Value(), Value(), e);
};
template <class Dao, class D>
concept DeletesAsync = requires(Dao& dao, D d, plat::Error* e) {
  dao.deleteAsynchronous(Value(), d, Success(), Failure());
};
template <class Dao>
concept DeletesAsyncWithout = requires(Dao& dao, plat::Error* e) {
  dao.deleteAsynchronous(Value(), Success(), Failure());
};
template <class Dao, class D>
concept Deletes = requires(Dao& dao, D d, plat::Error* e) {
  // The delete that takes an error pointer is called deleteClass, unlike its asynchronous partner.
  // A name the access object does not have raises no error here, it only makes the concept false.
  dao.deleteClass(Value(), d, e);
};
template <class Dao>
concept DeletesWithout = requires(Dao& dao, plat::Error* e) {
  dao.deleteClass(Value(), e);
};

// Whether every verb of the access object takes `D` as its declaration; whether any does.
template <class Dao, class D>
constexpr bool everyVerbTakes() {
  // Joined with &&, so a single verb that refuses the type makes the whole result false. This is
  // the form for the type that has to be accepted.
  return GetsAsync<Dao, D> && Gets<Dao, D> && GetsNoError<Dao, D> && GetsTemplate<Dao, D> &&
         ListsAsync<Dao, D> && Lists<Dao, D> && PostsAsync<Dao, D> && Posts<Dao, D> && PutsAsync<Dao, D> &&
         Puts<Dao, D> && PatchesAsync<Dao, D> && Patches<Dao, D> && DeletesAsync<Dao, D> && Deletes<Dao, D>;
}
template <class Dao, class D>
constexpr bool anyVerbTakes() {
  // Joined with ||, because the negation of everyVerbTakes would be too weak for the forbidden
  // types: if thirteen of the fourteen calls took nullptr and one refused it, "not every verb"
  // would still hold. "Not any verb" fails as soon as one call accepts it.
  return GetsAsync<Dao, D> || Gets<Dao, D> || GetsNoError<Dao, D> || GetsTemplate<Dao, D> ||
         ListsAsync<Dao, D> || Lists<Dao, D> || PostsAsync<Dao, D> || Posts<Dao, D> || PutsAsync<Dao, D> ||
         Puts<Dao, D> || PatchesAsync<Dao, D> || Patches<Dao, D> || DeletesAsync<Dao, D> || Deletes<Dao, D>;
}
template <class Dao>
constexpr bool anyVerbTakesNone() {
  // The same reasoning for calls with no declaration: one verb that compiles without it is enough
  // to make this true. A new verb belongs in all three lists, or it goes unchecked.
  return GetsAsyncWithout<Dao> || GetsWithout<Dao> || GetsNoErrorWithout<Dao> || GetsTemplateWithout<Dao> ||
         ListsAsyncWithout<Dao> || ListsWithout<Dao> || PostsAsyncWithout<Dao> || PostsWithout<Dao> ||
         PutsAsyncWithout<Dao> || PutsWithout<Dao> || PatchesAsyncWithout<Dao> || PatchesWithout<Dao> ||
         DeletesAsyncWithout<Dao> || DeletesWithout<Dao>;
}

// An access object whose verbs take a declaration, and neither nothing nor what can be empty.
template <class Dao>
constexpr bool declaresEveryAnswer() {
  // The first condition also gives the negative ones their meaning. A renamed or inaccessible verb
  // makes its concepts false, which alone would look like a proper refusal; requiring the same
  // verbs to accept a real declaration turns that into a build error. The pointer types are tried
  // one by one, since a shared pointer, a raw pointer and nullptr can each match a different
  // overload.
  return everyVerbTakes<Dao, const AnswerDeclaration&>() && !anyVerbTakesNone<Dao>() &&
         !anyVerbTakes<Dao, std::nullptr_t>() && !anyVerbTakes<Dao, ModelClassPtr>() &&
         !anyVerbTakes<Dao, const ModelClass*>();
}

// The request layer's roots and every layer's access objects, each as itself (a cast to a base
// is one of these).
static_assert(declaresEveryAnswer<VXRHTTPBaseDao>());
// Each class needs its own line although many verbs may be inherited: a verb declared in a derived
// class hides the base overloads of that name, so what holds for the base need not hold for the
// subclass. A failed assertion stops the build, so there is no test to run.
static_assert(declaresEveryAnswer<VXRRestDao>());
static_assert(declaresEveryAnswer<VXRCacheDao>());
static_assert(declaresEveryAnswer<VXRIncrementCacheDao>());
static_assert(declaresEveryAnswer<ForumVXRRestDaoAdapter>());
static_assert(declaresEveryAnswer<MicroblogRestDaoAdapter>());
static_assert(declaresEveryAnswer<CmtIrtRestDaoAdapter>());
static_assert(declaresEveryAnswer<SFRestDao>());
static_assert(declaresEveryAnswer<SFThankMessageDao>());
static_assert(declaresEveryAnswer<LTRestDao>());
static_assert(declaresEveryAnswer<BPRestDao>());
static_assert(declaresEveryAnswer<BPItemTypeDao>());
static_assert(declaresEveryAnswer<ActivityDao>());
static_assert(declaresEveryAnswer<ActivityMemberDao>());
static_assert(declaresEveryAnswer<UCServiceDao>());
static_assert(declaresEveryAnswer<CSBaseDao>());
static_assert(declaresEveryAnswer<CSListDao>());

// The cache's forced detail read.
template <class D>
concept ForcedGets = requires(VXRCacheDao& dao, D d) {
  // The extra flag makes this a call of four arguments, which the concepts above do not reach. D
  // is a template parameter, so a type that does not fit gives false rather than a compile error.
  dao.get(Value(), d, nullptr, true);
};
static_assert(ForcedGets<const AnswerDeclaration&>);
// The concept holds a single call, so its plain negation is enough and no "any" variant is needed.
static_assert(!ForcedGets<std::nullptr_t> && !ForcedGets<ModelClassPtr>);

// The content service's calls.
template <class D>
concept CSCalls = requires(D d, plat::Error* e) {
  // The access object type is named explicitly, because it appears in none of the arguments and
  // could not be deduced from them.
  cs_rest::call<CSGetDao>(cs_rest::Verb::Get, Value(), Value(), d, e);
};
template <class D>
concept CSSends = requires(const std::shared_ptr<VXRRestDao>& dao, D d, plat::Error* e) {
  // Unlike call, send is handed an existing access object, so both entry points are checked with
  // the same types.
  cs_rest::send(dao, cs_rest::Verb::Get, Value(), Value(), d, e);
};
static_assert(CSCalls<const AnswerDeclaration&> && CSSends<const AnswerDeclaration&>);
static_assert(!CSCalls<std::nullptr_t> && !CSSends<std::nullptr_t>);
static_assert(!CSCalls<ModelClassPtr> && !CSSends<ModelClassPtr>);
template <class Dao>
concept CSCallsWithout = requires(plat::Error* e) {
  // The access object is a template parameter here only so that a call that does not compile
  // yields false. Written directly with CSGetDao, nothing would depend on a template and the
  // compiler would reject the file instead.
  cs_rest::call<Dao>(cs_rest::Verb::Get, Value(), Value(), e);
};
static_assert(!CSCallsWithout<CSGetDao>);

// The REST manager's verbs (its plain HTTP verbs, which read no answer, take no declaration).
using Manager = ZXURestRequestOperationManager;
using Before = Manager::BeforeRequestHandler;
template <class D>
concept ManagerAsync = requires(Manager& m, D d) {
  // All calls in one requires block must compile together, so this is the manager's counterpart of
  // everyVerbTakes.
  m.GET("", Value(), Before(), d, Manager::Success(), Manager::Failure());
  m.POST("", Value(), Before(), d, Manager::Success(), Manager::Failure());
  m.PUT("", Value(), Before(), d, Manager::Success(), Manager::Failure());
  m.PATCH("", Value(), Before(), d, Manager::Success(), Manager::Failure());
  m.DELETE("", Value(), Before(), d, Manager::Success(), Manager::Failure());
  // POST has a second form with a body constructor before the declaration, which is checked apart
  // from the plain one.
  m.POST("", Value(), Before(), Manager::ConstructingBody(), d, Manager::Success(), Manager::Failure());
  m.HTTPRequestOperationWithRequest(plat::URLRequest(), d, Manager::Success(), Manager::Failure());
};
template <class D>
concept ManagerAnyAsync = requires(Manager& m, D d) {
  // One requires block per call, joined with ||, since calls listed in a single block would be
  // combined as "and". With that, a manager where only GET took a null pointer would pass
  // unnoticed.
  m.GET("", Value(), Before(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.POST("", Value(), Before(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.PUT("", Value(), Before(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.PATCH("", Value(), Before(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.DELETE("", Value(), Before(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.POST("", Value(), Before(), Manager::ConstructingBody(), d, Manager::Success(), Manager::Failure());
}
|| requires(Manager& m, D d) {
  m.HTTPRequestOperationWithRequest(plat::URLRequest(), d, Manager::Success(), Manager::Failure());
};
template <class D>
concept ManagerSync = requires(Manager& m, D d, Value* o, plat::Error* e) {
  // The synchronous verbs take a Value pointer and an error pointer in place of the two blocks, so
  // they are separate functions that need their own check.
  m.GETSynchronous("", Value(), Before(), d, o, e);
  m.POSTSynchronous("", Value(), Before(), d, o, e);
  m.PUTSynchronous("", Value(), Before(), d, o, e);
  m.PATCHSynchronous("", Value(), Before(), d, o, e);
  m.DELETESynchronous("", Value(), Before(), d, o, e);
  m.POSTSynchronous("", Value(), Before(), Manager::ConstructingBody(), d, o, e);
};
template <class D>
concept ManagerAnySync = requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.GETSynchronous("", Value(), Before(), d, o, e);
}
|| requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.POSTSynchronous("", Value(), Before(), d, o, e);
}
|| requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.PUTSynchronous("", Value(), Before(), d, o, e);
}
|| requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.PATCHSynchronous("", Value(), Before(), d, o, e);
}
|| requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.DELETESynchronous("", Value(), Before(), d, o, e);
}
|| requires(Manager& m, D d, Value* o, plat::Error* e) {
  m.POSTSynchronous("", Value(), Before(), Manager::ConstructingBody(), d, o, e);
};
// As with the access objects, the positive assertion comes along with the negative ones so that a
// misspelt verb cannot pass for a refusal.
static_assert(ManagerAsync<const AnswerDeclaration&> && ManagerSync<const AnswerDeclaration&>);
static_assert(!ManagerAnyAsync<std::nullptr_t> && !ManagerAnySync<std::nullptr_t>);
static_assert(!ManagerAnyAsync<ModelClassPtr> && !ManagerAnySync<ModelClassPtr>);

// A declaration is made only from a class: never empty, never from a pointer.
static_assert(!std::is_default_constructible_v<AnswerDeclaration>);
// is_constructible asks about direct initialisation, so even an explicit constructor from a
// pointer would break these assertions.
static_assert(!std::is_constructible_v<AnswerDeclaration, std::nullptr_t>);
static_assert(!std::is_constructible_v<AnswerDeclaration, ModelClassPtr>);
static_assert(!std::is_constructible_v<AnswerDeclaration, const ModelClass*>);
// is_convertible asks about the implicit conversion, which is the one a function argument goes
// through.
static_assert(!std::is_convertible_v<ModelClassPtr, AnswerDeclaration>);

}  // namespace
