/*
 * Tests the photo library wrapper against albums written as files into a sandbox: listing and
 * sorting albums, looking up assets by address, comparing them and saving pictures. The library
 * answers through callbacks, so the helpers start a request, run the main loop until the answer
 * arrives, and then hand back plain values. Access permission is a global setting of the platform
 * library, which the tests switch to get refusals. A further concern is the number of answers,
 * since a listing or a save must call back exactly once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "platform/dispatch/DispatchQueue.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/picker/QYVAssetAdditions.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"

using media_test::addToAlbum;

namespace {

// Collects what the listing callback delivered. A refused listing leaves names empty, because the
// callback then brings no groups, and calls shows whether it answered more than once.
struct Listing {
  int calls = 0;
  std::vector<std::string> names;
  plat::Error error;
};

// The callback writes to a local through a reference, so the function must not return until the
// answer has come. It also checks that the answer arrives on the main thread.
Listing list(const std::shared_ptr<QYVAssetsLibrary>& library) {
  Listing result;
  library->assetsGroupsWithCompletion(
      [&](const std::vector<QYVAssetsGroupPtr>* groups, const plat::Error& error) {
        EXPECT_TRUE(plat::isMainThread());
        ++result.calls;
        result.error = error;
        if (groups)
          for (const auto& g : *groups)
            result.names.push_back(g->name());
      });
  EXPECT_TRUE(support::runMainUntil([&] { return result.calls > 0; }));
  // A second call would be queued by the listing's work, which has all run once this holds.
  EXPECT_TRUE(support::runMainUntil(support::nothingLeftToRun));
  return result;
}

// The done flag separates an answer of "no such asset" from no answer at all. Both a null asset
// and an error end the wait and give a null result.
QYVAssetPtr assetFor(const std::string& url) {
  QYVAssetPtr found;
  bool done = false;
  QYVAssetsLibrary::defaultAssetsLibrary()->assetForURL(
      url, [&](const QYVAssetPtr& asset) { found = asset, done = true; },
      [&](const plat::Error&) { done = true; });
  EXPECT_TRUE(support::runMainUntil([&] { return done; }));
  return found;
}

class AssetsLibraryTest : public TempSandboxTest {};

TEST_F(AssetsLibraryTest, ListsAlbumsWithMatchingAssetsInKindOrder) {
  // Albums are added out of order on purpose: Zeta comes before Alpha, and the saved photos come
  // fourth, so the expected order cannot come from the order of creation.
  addToAlbum("Zeta", "a.png");
  addToAlbum("Alpha", "b.png");
  addToAlbum("Photo Stream", "c.png");
  addToAlbum("Camera Roll", "d.png");
  addToAlbum("Clips", "movie.mp4");
  std::filesystem::create_directories(plat::AssetsLibrary::rootPath() + "/Empty");

  auto photos = std::make_shared<QYVAssetsLibrary>(QYVImagePickerControllerFilterTypePhotos);
  const auto listed = list(photos);
  EXPECT_EQ(listed.calls, 1);
  EXPECT_TRUE(listed.error.empty());
  // Saved photos (under the system's name in the device's language), then the photo stream, then
  // albums; video-only and empty albums are dropped.
  EXPECT_EQ(listed.names, (std::vector<std::string>{"相机胶卷", "Photo Stream", "Alpha", "Zeta"}));
  ASSERT_NE(photos->assetsGroups(), nullptr);
  EXPECT_EQ(photos->assetsGroups()->size(), 4u);

  // Without a filter the video album Clips appears as well, in alphabetical place among the
  // albums, while the empty one is still left out.
  auto all = std::make_shared<QYVAssetsLibrary>();
  EXPECT_EQ(list(all).names,
            (std::vector<std::string>{"相机胶卷", "Photo Stream", "Alpha", "Clips", "Zeta"}));
}

TEST_F(AssetsLibraryTest, SortingIsStableByKindAndPutsUnknownKindsLast) {
  auto group = [](unsigned type, const std::string& name) {
    return std::make_shared<plat::AssetsGroup>(type, name, name);
  };
  const auto b = group(2, "B"), a = group(2, "A"), saved = group(16, "S"), odd = group(64, "X"),
             stream = group(32, "P");
  // The second list ranks the kinds. The input kinds 2, 64, 2, 32, 16 get the ranks 2, last, 2, 1,
  // 0, giving saved, stream, b, a, odd. B stays ahead of A because equal kinds keep their input
  // order and names are not compared.
  const auto sorted = QYVAssetsLibrary::sortAssetsGroups({b, odd, a, stream, saved}, {16, 32, 2});
  EXPECT_EQ(sorted, (std::vector<QYVAssetsGroupPtr>{saved, stream, b, a, odd}));
}

TEST_F(AssetsLibraryTest, RefusedAccessAnswersOnceWithTheErrorAndKeepsTheLastListing) {
  addToAlbum("Camera Roll", "d.png");
  auto library = std::make_shared<QYVAssetsLibrary>();
  // This successful listing is the one that has to survive the refusal below.
  ASSERT_EQ(list(library).names.size(), 1u);

  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  const auto refused = list(library);
  EXPECT_EQ(refused.calls, 1);  // not once per album kind
  EXPECT_EQ(refused.error.domain, plat::AssetsLibrary::kErrorDomain);
  EXPECT_EQ(refused.error.code, plat::AssetsLibrary::kAccessUserDeniedError);
  EXPECT_TRUE(refused.names.empty());
  // The error goes to the callback, but the stored groups are not cleared.
  ASSERT_NE(library->assetsGroups(), nullptr);
  EXPECT_EQ(library->assetsGroups()->size(), 1u);
}

TEST_F(AssetsLibraryTest, AssetsAreEqualByAddressAndHashAlike) {
  addToAlbum("Camera Roll", "one.png");
  addToAlbum("Camera Roll", "two.png");
  const auto url = plat::AssetsLibrary::assetURLFor("Camera Roll", "one.png");
  // Two lookups of one address give two separate objects, which is why pointer comparison is not
  // enough and the qyv_ functions are needed.
  const auto first = assetFor(url), again = assetFor(url);
  const auto other = assetFor(plat::AssetsLibrary::assetURLFor("Camera Roll", "two.png"));
  ASSERT_TRUE(first && again && other);
  EXPECT_NE(first, again);
  EXPECT_TRUE(qyv_isEqual(first, again));
  EXPECT_EQ(qyv_hash(*first), qyv_hash(*again));
  EXPECT_FALSE(qyv_isEqual(first, other));
  EXPECT_FALSE(qyv_isEqual(*first, nullptr));
  // An object of another class must compare as unequal rather than be treated as an asset.
  const plat::AssetsGroup group(2, "x", "x");
  EXPECT_FALSE(qyv_isEqual(*first, &group));

  // Three pointers go in and two stay: the set needs both the custom hash and the custom equality
  // to see first and again as one asset.
  std::unordered_set<QYVAssetPtr, QYVAssetHash, QYVAssetEqual> set{first, again, other};
  EXPECT_EQ(set.size(), 2u);
  std::vector<QYVAssetPtr> selection{first, other};
  EXPECT_EQ(qyv_indexOfAsset(selection, again), 0);
  // Removes by address too: the list holds first, yet passing again takes it out.
  qyv_removeAsset(selection, again);
  EXPECT_EQ(selection, std::vector<QYVAssetPtr>{other});

  // The mark lives on the object: a never-marked object reads NO.
  EXPECT_FALSE(qyv_selected(*first));
  setQyv_selected(*first, true);
  EXPECT_TRUE(qyv_selected(*first));
  EXPECT_FALSE(qyv_selected(*again));
  // Two functions differ only in the case of one letter. qyv_adaptiveThumbnail returns what the
  // setter stored and is empty before that; qyv_adaptiveThumbNail makes the picture.
  EXPECT_TRUE(qyv_adaptiveThumbnail(*first).isEmpty());
  const auto thumb = qyv_adaptiveThumbNail(*first);
  EXPECT_EQ(thumb.pixelWidth(), plat::Asset::kThumbnailSide);
  setQyv_adaptiveThumbnail(*first, thumb);
  EXPECT_TRUE(qyv_adaptiveThumbnail(*first).samePixels(thumb));
}

TEST_F(AssetsLibraryTest, AddressesOutsideTheLibraryFindNothing) {
  media_test::writeFile(sandbox.path("Library/secret.png"), media_test::pngBytes(4, 4));
  addToAlbum("Camera Roll", "one.png");
  // Once the percent escapes are decoded, the first three ids contain a step to the parent folder;
  // for example %2E%2E/secret.png becomes ../secret.png. The last address has a different scheme
  // altogether.
  for (const std::string url :
       {"assets-library://asset/asset.PNG?id=..%2F/secret.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=%2E%2E/secret.png&ext=PNG",
        "assets-library://asset/asset.PNG?id=Camera%20Roll/..%2Fsecret.png&ext=PNG", "https://host/one.png"})
    EXPECT_EQ(assetFor(url), nullptr) << url;
  // A valid address still finds its asset, so the null results above do not come from lookups
  // failing in general.
  EXPECT_NE(assetFor(plat::AssetsLibrary::assetURLFor("Camera Roll", "one.png")), nullptr);
}

TEST_F(AssetsLibraryTest, SavingAlwaysAnswersOnce) {
  struct Case {
    const char* name;
    plat::Image image;
    bool denied;
    bool savesAsset;
    long long code;
  };
  const Case cases[] = {
      {"picture", media_test::solidImage(8, 6), false, true, 0},
      {"no picture", plat::Image(), false, false, QYVAssetsLibrary::kErrorNoAsset},
      {"refused", media_test::solidImage(8, 6), true, false, plat::AssetsLibrary::kAccessUserDeniedError},
  };
  for (const auto& c : cases) {
    // The permission is set in every round, also to Authorized, so no case depends on what the one
    // before it left behind.
    plat::AssetsLibrary::setAuthorizationStatus(c.denied
                                                    ? plat::AssetsLibrary::AuthorizationStatus::Denied
                                                    : plat::AssetsLibrary::AuthorizationStatus::Authorized);
    auto library = std::make_shared<QYVAssetsLibrary>();
    int calls = 0;
    QYVAssetPtr saved;
    plat::Error error;
    // The callback refers to this round's locals, so the wait below has to finish before the loop
    // body ends.
    library->writeImageToSavedPhotosAlbum(c.image, 0, [&](const QYVAssetPtr& asset, const plat::Error& e) {
      ++calls, saved = asset, error = e;
    });
    ASSERT_TRUE(support::runMainUntil([&] { return calls > 0; })) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(saved != nullptr, c.savesAsset) << c.name;
    EXPECT_EQ(error.code, c.code) << c.name;
    if (saved) {
      EXPECT_TRUE(std::filesystem::exists(saved->filePath()));
      // Comparing pixels shows that the saved file gives back the same picture, not merely that
      // some file was written.
      EXPECT_TRUE(saved->defaultRepresentation().fullResolutionImage().samePixels(c.image));
    }
  }
}

TEST_F(AssetsLibraryTest, OneSharedLibraryAsksForAccessOnceWhenMade) {
  const auto first = QYVAssetsLibrary::defaultAssetsLibrary();
  // Making the shared library is what issues the access request. The wrapper object created next
  // uses the same library, so the count must still be 1 at the end.
  EXPECT_EQ(plat::AssetsLibrary::writeRequestCount(), 1);
  EXPECT_EQ(QYVAssetsLibrary().alAssetsLibrary(), first);
  EXPECT_EQ(QYVAssetsLibrary::defaultAssetsLibrary(), first);
  EXPECT_EQ(plat::AssetsLibrary::writeRequestCount(), 1);
}

}  // namespace
