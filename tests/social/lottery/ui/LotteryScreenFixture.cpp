/*
 * Builds the world a lottery screen test runs in and takes it down again. The constructor replaces
 * process-wide state (device size, service addresses, user manager, lottery and backpack services,
 * random source) with doubles the test holds, and the destructor puts it back, so tests must not
 * run side by side in one process. A test queues answers on the doubles, the screen calls them
 * through the shared managers, and each programmed call first records its arguments and then hands
 * out the next answer under the double's mutex.
 */
#include "LotteryScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ui/LocalizedStrings.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/lottery/ui/LTUtil.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Hands out answers from the front but keeps the last one, so a queue of {A, B} gives A, B, B and
// so on. An empty queue gives a default value (an empty list, or 0) without an error. A failed
// answer sets `error` and returns no value.
template <class T>
std::optional<T> take(std::mutex& mutex, std::deque<Answer<T>>& answers, plat::Error* error) {
  std::lock_guard lock(mutex);
  if (answers.empty()) return T{};
  Answer<T> answer = answers.front();
  if (answers.size() > 1) answers.pop_front();
  if (answer.error) plat::setError(error, *answer.error);
  return answer.value;
}

}  // namespace

// The code and message travel in an object under the user info key, which is where a screen has to
// look for them. The status is fixed at 400.
plat::Error serverError(const std::string& code, const std::string& message) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                     plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
}

std::optional<std::vector<LTJackpot>> FakeLotteryService::getJackpotWithLotteryType(std::uint64_t type,
                                                                                    plat::Error* error) {
  {
    // The inner block releases the lock before `take` locks the same mutex. `std::mutex` is not
    // recursive, so holding it across the call would hang the test.
    std::lock_guard lock(mutex);
    jackpotAsks.push_back(type);
  }
  return take(mutex, jackpots, error);
}
std::optional<std::vector<LTPrizeList>> FakeLotteryService::getPrizeListInJackPot(std::uint64_t jackpotId,
                                                                                  plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    prizeListAsks.push_back(jackpotId);
  }
  return take(mutex, prizeLists, error);
}
std::optional<LTPrize> FakeLotteryService::lotteryWithJackpotId(std::uint64_t jackpotId, std::uint64_t type,
                                                                plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    drawAsks.emplace_back(jackpotId, type);
  }
  // `take` is not used here because an empty queue must mean no prize at all. `take` would return
  // a default `LTPrize`, which the page would see as a win with zero ids.
  std::lock_guard lock(mutex);
  if (draws.empty()) return std::nullopt;
  auto answer = draws.front();
  if (draws.size() > 1) draws.pop_front();
  if (answer.error) plat::setError(error, *answer.error);
  return answer.value;
}
std::optional<LTLotteryRecord> FakeLotteryService::selectPrizeWithJackpotId(std::uint64_t jackpotId,
                                                                            std::uint64_t winningId,
                                                                            std::uint64_t cateId,
                                                                            std::uint64_t prizeId,
                                                                            plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    selectAsks.push_back({jackpotId, winningId, cateId, prizeId});
  }
  // As with draws, an empty queue gives no record instead of a default one, and the last answer
  // repeats.
  std::lock_guard lock(mutex);
  if (selections.empty()) return std::nullopt;
  auto answer = selections.front();
  if (selections.size() > 1) selections.pop_front();
  if (answer.error) plat::setError(error, *answer.error);
  return answer.value;
}
std::optional<std::vector<LTLotteryRecord>> FakeLotteryService::getLotteryRecordWithUserId(
    std::uint64_t userId, std::uint64_t time, std::uint64_t rank, std::uint64_t jackpotId,
    std::uint64_t offset, std::uint64_t limit, plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    recordAsks.push_back({userId, time, rank, jackpotId, offset, limit});
  }
  return take(mutex, records, error);
}
std::optional<std::vector<LTLotteryRecord>> FakeLotteryService::getLotteryRecordInMarqueeWithJackpotId(
    std::uint64_t jackpotId, plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    marqueeAsks.push_back(jackpotId);
  }
  return take(mutex, marquee, error);
}
std::optional<std::vector<LTRecentLotteryRecordList>> FakeLotteryService::getRecentLotteryRecordWithJackpotId(
    std::uint64_t jackpotId, plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    recentAsks.push_back(jackpotId);
  }
  return take(mutex, recent, error);
}

std::optional<BPItem> FakeItemService::getItemWithId(std::uint64_t itemId, plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    itemAsks.push_back(itemId);
  }
  // With nothing queued this returns a default `BPItem`, not an absent one.
  return take(mutex, items, error);
}
std::uint64_t FakeItemService::getMyItemCountWithTypeId(std::uint64_t typeId, plat::Error* error) {
  {
    std::lock_guard lock(mutex);
    countAsks.push_back(typeId);
  }
  // A failed answer comes back as 0 with `error` set, so only the error tells it from a true count
  // of 0.
  return take(mutex, counts, error).value_or(0);
}

// Looks only in `names`, so a test has to add a person before a screen asks for them. The second
// argument plays no part in the answer.
std::shared_ptr<UCUser> KnownPeople::getUserById(std::uint64_t uid, const std::string&, plat::Error* error) {
  const auto found = names.find(uid);
  if (found == names.end()) {
    plat::setError(error, plat::Error("UCErrorDomain", 404));
    return nullptr;
  }
  auto user = std::make_shared<UCUser>();
  user->setUid(uid);
  user->setNickName(found->second);
  return user;
}

LotteryScreenTest::LotteryScreenTest() {
  // Without the variable no bundles are copied and screens find no shipped texts or skin. With it,
  // a missing bundle makes `copy` throw, which fails the test at once.
  if (const char* shipped = std::getenv("CAMPUS_RESOURCES"))
    for (const char* bundle : {"LotteryComponentBundle.bundle", "rar.od.irodov.lottery_skin.bundle",
                               "QYVPullRefreshViewBundle.bundle"})
      std::filesystem::copy(std::filesystem::path(shipped) / bundle,
                            std::filesystem::path(f.resources()) / bundle,
                            std::filesystem::copy_options::recursive);
  // Texts cached by an earlier test would hide the bundles just copied.
  plat::LocalizedStrings::clearCache();
  auto facts = plat::Device::current();
  facts.screenWidth = kWidth;
  facts.screenHeight = kHeight;
  plat::Device::set(facts);
  CSServerURLs urls = CSServerURLs::defaults();
  for (std::string* base :
       {&urls.CSServerDevelopURLKey, &urls.CSServerDebugURLKey, &urls.CSServerReleaseURLKey,
        &urls.CSServerDownReleaseURLKey, &urls.CSServerPreDebugURLKey, &urls.CSServerBetaURLKey,
        &urls.CSServerDownBetaURLKey, &urls.CSServerAWSURLKey, &urls.CSServerDownAWSURLKey,
        &urls.CSServerReserveURLKey, &urls.CSServerDownReserveURLKey})
    *base = kPictureBase;
  CSEnvironment::setConfiguredURLs(urls);
  for (auto kind :
       {UCEnvironmentKind::Development, UCEnvironmentKind::Debug, UCEnvironmentKind::PreProduction,
        UCEnvironmentKind::PressureTest, UCEnvironmentKind::Production, UCEnvironmentKind::ProductionB,
        UCEnvironmentKind::AWS, UCEnvironmentKind::Reserve})
    UCEnvironment::setAddresses(kind, {kPictureBase, kPictureBase, kPictureBase, kPictureBase, "cscommon"});
  // Users cached by an earlier test are dropped before the new manager goes in, so lookups start
  // from `people`.
  UCEUserInfoCache::resetSharedForTesting();
  UCUserInterface::resetForTesting();
  UCManager::injectManager(people);
  // One double serves both interfaces, so draws and jackpot requests share its mutex and are
  // recorded in one place.
  LotteryManager::currentManager()->setLotteryService(lottery);
  LotteryManager::currentManager()->setJackpotService(lottery);
  BackpackManager::currentManager()->setItemService(items);
  // The source reads this fixture's members, so it must be reset before they are destroyed. Once
  // the script runs out it gives 0: {7, 9} reads as 7, 9, 0, 0.
  plat::RandomSource::install(
      [this] { return nextRandom < randoms.size() ? randoms[nextRandom++] : std::uint32_t(0); });
  window->setFrame(plat::Rect{0, 0, kWidth, kHeight});
  window->makeKeyAndVisible();
}

// The screen is taken off the window and pending work is run while the doubles are still
// installed. Resetting the managers first could let late work reach a service the test did not set
// up.
LotteryScreenTest::~LotteryScreenTest() {
  ui.runAnimations();
  window->setRootViewController(nullptr);
  settle();
  plat::RandomSource::reset();
  UCManager::injectManager(nullptr);
  UCManager::setCurrentUser(nullptr);
  UCEUserInfoCache::resetSharedForTesting();
  UCUserInterface::resetForTesting();
  UCEnvironment::reset();
  CSEnvironment::resetForTesting();
  LotteryManager::resetShared();
  BackpackManager::resetShared();
  QYVToastHud::resetInstance();
}

void LotteryScreenTest::settle() {
  // A failed assertion only leaves this function. The calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(ui.settleAnimated()) << ui.describe();
}

plat::ProgressHUDPtr LotteryScreenTest::hudIn(const plat::ViewPtr& view) {
  if (!view) return nullptr;
  // The newest HUD that is still shown (one being hidden may linger under it).
  const auto& subs = view->subviews();
  // Later subviews lie on top, so the search runs from the end and takes the first HUD that is
  // neither hidden nor fully transparent.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(*it);
        hud && !hud->isHidden() && hud->alpha() > 0)
      return hud;
  return nullptr;
}

std::string LotteryScreenTest::hudText(const plat::ViewPtr& view) {
  const auto hud = hudIn(view);
  if (!hud) return "";
  // A shown HUD with no text also gives "", the same as no HUD.
  return hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText();
}

// The read position goes back to 0, so a second script starts at its first number wherever the
// previous one stopped.
void LotteryScreenTest::scriptRandom(std::vector<std::uint32_t> numbers) {
  randoms = std::move(numbers);
  nextRandom = 0;
}

// The picture id is derived from the prize id, so prize 61 gets "img61". Fields not set here keep
// their defaults.
std::shared_ptr<LTPrize> LotteryScreenTest::prize(std::uint64_t prizeId, const std::string& name,
                                                  std::uint64_t rank, std::int64_t type) {
  auto made = std::make_shared<LTPrize>();
  made->prizeId = prizeId;
  made->prizeName = name;
  made->rank = rank;
  made->type = type;
  made->imageFileId = "img" + std::to_string(prizeId);
  return made;
}

// The name comes from the prize id too, as in "prize 61". A test that compares names has to set
// its own afterwards.
LTLotteryRecord LotteryScreenTest::record(std::uint64_t recordId, std::uint64_t prizeId,
                                          const std::string& uid, std::int64_t status, std::uint64_t rank) {
  LTLotteryRecord made;
  made.recodeId = recordId;
  made.prizeId = prizeId;
  made.uid = uid;
  made.status = status;
  made.rank = rank;
  made.prizeName = "prize " + std::to_string(prizeId);
  made.imageFileId = "img" + std::to_string(prizeId);
  return made;
}
