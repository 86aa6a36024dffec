/*
 * Looks up the lottery's texts, images and colours, and turns ranks, counts and errors into
 * display text. Text lookups go through localizedString and so through one resource bundle, while
 * images and colours are asked from the skin by component id. The functions keep no state in this
 * class.
 */
#include "social/lottery/ui/LTUtil.h"

#include <array>
#include <filesystem>

#include "container/KQPSkin.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRErrorText.h"

namespace {

// The position in the table is the rank, so the order must not change: 0 is the special prize and
// 10 the tenth.
constexpr std::array<const char*, 11> kRankKeys = {
    "Lottery_Label_Text_SpecialPrize", "Lottery_Label_Text_FirstPrize",   "Lottery_Label_Text_SecondPrize",
    "Lottery_Label_Text_ThirdPrize",   "Lottery_Label_Text_FourthPrize",  "Lottery_Label_Text_FifthPrize",
    "Lottery_Label_Text_SixthPrize",   "Lottery_Label_Text_SeventhPrize", "Lottery_Label_Text_EighthPrize",
    "Lottery_Label_Text_NinthPrize",   "Lottery_Label_Text_TenthPrize"};

}  // namespace

std::string LTUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string LTUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle(), "");
}

plat::Image LTUtil::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::optional<plat::Color> LTUtil::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

std::string LTUtil::localizedImageName(const std::string& name) {
  // The language is read from the path of the table found. A table at
  // "LotteryComponentBundle.bundle/en.lproj/Localizable.strings" gives "en.lproj", and the name
  // "a.png" becomes "LotteryComponentBundle.bundle/en.lproj/a.png". Images thus follow the same
  // language as the texts.
  const std::string table = plat::LocalizedStrings::pathForTable("Localizable", resourceBundle());
  const std::string language = std::filesystem::path(table).parent_path().filename().string();
  return std::string(kBundleName) + ".bundle/" + language + "/" + name;
}

plat::Image LTUtil::localizedImageNamed(const std::string& name) {
  return plat::Image::named(localizedImageName(name));
}

std::string LTUtil::decodeRankToString(std::uint64_t rank) {
  // The bound is checked before indexing: rank 10 reads the last entry, and 11 or more gives the
  // memento text.
  return localizedString(rank < kRankKeys.size() ? kRankKeys[rank] : "Lottery_Label_Text_MementoPrize");
}

std::string LTUtil::decodePersonCountToString(std::uint64_t count) {
  if (count == 0) return localizedString("LTLotteryRcord_No_Lottery");
  // Counts 1 to 99 are put into the text; from 100 on, the fixed text is used and the number is
  // not shown.
  if (count < 100) return plat::formatText(localizedString("LTLotteryRcord_Some"), {std::to_string(count)});
  return localizedString("LTLotteryRcord_MoreThan_Ninety_Nine");
}

std::string LTUtil::parseError(const plat::Error& error) {
  // The shared error conversion gets this component's key lookup, its two fallback keys, its
  // out-of-service codes and a logger for codes.
  return vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                               kNoNetworkKey,
                               kUnknownErrorKey,
                               {"LOTTERY/OUT_OF_SERVICE", "PACK/OUT_OF_SERVICE"},
                               [](const std::string& code) { ZXU_LOG_ERROR(kUnknownCodeLine, code); },
                               true});
}

// An empty optional stands for a failure without error details, such as a request that returned
// neither a result nor an error.
std::string LTUtil::parseError(const std::optional<plat::Error>& error) {
  return error ? parseError(*error) : localizedString(kNoNetworkKey);
}
