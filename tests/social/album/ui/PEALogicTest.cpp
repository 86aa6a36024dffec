// The album's shared rules: the error texts and the photo addresses.
#include <gtest/gtest.h>

#include "platform/webimage/WebImageManager.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/album/sdk/PEASessionManager.h"
#include "social/album/ui/AlbumFixture.h"
#include "support/ShippedTexts.h"

#include <thread>

#include "platform/base/TextFormat.h"

using plat::Value;

namespace {

// Every error made here has the same domain and the same -1011, so the cases differ only in the
// server's code and message, which travel in the info object under kVXRErrorResponseKey. A message
// left out is an empty string.
plat::Error serverError(const std::string& code, const std::string& message = "") {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error(kVXRErrorDomain, -1011, Value::dictionary({{kVXRErrorResponseKey, Value(info)}}));
}

class PEALogicTest : public AlbumTest {};

TEST_F(PEALogicTest, ErrorsBecomeTheirTexts) {
  // Any failure without words of its own reads as the request failing, never as its code.
  const std::string failed = "请求失败，请稍后再试";
  EXPECT_EQ(text("PEA_ErrorMsg_RequestFailed"), failed);
  // The argument is ignored on purpose: it names the code that must not show up in the text, while
  // the result is the general failure text for each such row.
  const auto filled = [&](const std::string&) { return failed; };
  struct Case {
    plat::Error error;
    std::string shown;
  };
  // The whole code decides, prefix included: ALBUMS/ALBUM_NO_AUTH has its own text, while
  // ALBUM/ALBUM_NO_AUTH falls back to the general one. OUT_OF_SERVICE shows the server's message
  // when there is one and the general text otherwise. The empty text for INVALID_ARGUMENT means
  // that the user is told nothing.
  const std::vector<Case> cases = {
      {plat::Error("NSURLErrorDomain", -1009), text("PEA_ErrorMsg_NoNetwork")},
      {plat::Error("NSURLErrorDomain", -1005), text("PEA_ErrorMsg_NoNetwork")},
      {plat::Error("NSURLErrorDomain", -1004), text("PEA_ErrorMsg_NoNetwork")},
      {plat::Error("NSURLErrorDomain", -1003), text("PEA_ErrorMsg_NoNetwork")},
      // A time-out is not a network failure: without a server body it takes the fallback.
      {plat::Error("NSURLErrorDomain", -1001), filled("-1001")},
      {serverError("ALBUM/INVALID_ARGUMENT"), ""},
      {serverError("ALBUMS/ALBUM_NO_AUTH"), text("PEA_ErrorMsg_ALBUM_NO_AUTH")},
      {serverError("ALBUM/ALBUM_NO_AUTH"), filled("ALBUM/ALBUM_NO_AUTH")},
      {serverError("ALBUM/USER_NOT_LOGIN"), text("PEA_ErrorMsg_USER_NOT_LOGIN")},
      {serverError("ALBUM/ACCESS_DENIED"), text("PEA_ErrorMsg_ACCESS_DENIED")},
      {serverError("ALBUM/SERVICE_NOT_FOUND"), text("PEA_ErrorMsg_SERVICE_NOT_FOUND")},
      {serverError("ALBUM/OUT_OF_SERVICE", "back at noon"), "back at noon"},
      {serverError("ALBUM/OUT_OF_SERVICE"), filled("ALBUM/OUT_OF_SERVICE")},
      // A server code that looks like a format is filled in as plain text.
      {serverError("X/%@%d"), filled("X/%@%d")},
      // The content service's refusals of a delete.
      {serverError("CS/DENTRY_NOT_FOUND"), failed},
      {serverError("CS/NOT_FOUND"), failed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PEALogic::errorText(c.error), c.shown) << c.error;
    // Each case gets a view of its own, because toasts(view) must hold exactly this case's text
    // and none from the case before.
    auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 480}});
    window->addSubview(view);
    PEALogic::handlePeopleAlbumNetError(&c.error, view);
    // An empty text must give no toast at all, which is why the expected list is then empty and
    // does not hold one empty string.
    EXPECT_EQ(toasts(view), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown})
        << c.error;
    view->removeFromSuperview();
  }
  // No view, or no error: nothing shown and nothing breaks.
  const plat::Error error("NSURLErrorDomain", -1009);
  PEALogic::handlePeopleAlbumNetError(&error, nullptr);
  PEALogic::handlePeopleAlbumNetError(nullptr, window);
  // The first call had a real error but no view, so this also shows that the toast does not move
  // to the window instead.
  EXPECT_TRUE(toasts(window).empty());
}

TEST_F(PEALogicTest, OnlyPhotosThatAreNotPublicCarryTheCachedSession) {
  // The two photos differ only in scope, so a session found in one address and not in the other
  // can come from nothing else. Scope 1 is the public one.
  PEAPhoto open;
  open.dentry_id = "d1";
  open.scope = 1;
  PEAPhoto closed = open;
  closed.scope = 0;
  PEAPhoto none;
  // A photo without a dentry_id gives no address at all, not one with an empty id in it.
  EXPECT_FALSE(PEALogic::getPhotoURL(none, 160));

  // With nothing cached the address is still built, just without a session. The assertion comes
  // first because the next line dereferences the result.
  ASSERT_TRUE(PEALogic::getPhotoURL(closed, 160));
  EXPECT_EQ(PEALogic::getPhotoURL(closed, 160)->find("session"), std::string::npos) << "an empty cache";

  // The join makes sure the session has been fetched before the cache is read. The address takes
  // its session from that cache, so a fetch still running would leave closedURL without one.
  std::thread([] { PEASessionManager::currentManager()->getSessionNet(); }).join();
  ASSERT_TRUE(PEASessionManager::currentManager()->getSessionCache());
  const auto closedURL = *PEALogic::getPhotoURL(closed, 160);
  const auto openURL = *PEALogic::getPhotoURL(open, 960);
  EXPECT_NE(closedURL.find("session=s-1"), std::string::npos) << closedURL;
  EXPECT_NE(closedURL.find("size=160"), std::string::npos) << closedURL;
  EXPECT_EQ(openURL.find("session"), std::string::npos) << openURL;
  EXPECT_NE(openURL.find("dentryId=d1"), std::string::npos) << openURL;
  EXPECT_NE(openURL.find("size=960"), std::string::npos) << openURL;

  // The picture is cached under its address without the session: no session in the cache, and the
  // next sign-in's address finds the same picture.
  const auto manager = plat::WebImageManager::sharedManager();
  const std::string key = manager->cacheKeyForURL(closedURL);
  EXPECT_EQ(key.find("session"), std::string::npos) << key;
  EXPECT_NE(key.find("dentryId=d1"), std::string::npos) << key;
  EXPECT_NE(key.find("size=160"), std::string::npos) << key;
  std::string nextSignIn = closedURL;
  // The 11 is the length of "session=s-1". Only those characters change, so equal keys below prove
  // that the session's value plays no part in the key.
  nextSignIn.replace(nextSignIn.find("session=s-1"), 11, "session=s-2");
  EXPECT_EQ(manager->cacheKeyForURL(nextSignIn), key);
  // An address without a session is its own key, so making a key takes away the session and leaves
  // the rest alone.
  EXPECT_EQ(manager->cacheKeyForURL(openURL), openURL);
}

// The keys are listed by hand, so a key that a page starts to read is checked only once it is
// added here. The double underscore in PEA__Uploading belongs to the key.
TEST(PEAShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "PeopleAlbumComponentBundle.bundle",
      {"PEA_MyAlbum", "PEA_OtherAlbum", "PEA__Uploading", "PEA_UploadSucceed",
       "PEA_CameraCannotUse_alert_title", "PEA_CameraCannotUse_alert_msg", "PEA_Confirm",
       "PEA_Msg_MissionSelfieDone", "PEA_Msg_ReceivePoint", "PEA_ReceivePoint", "PEA_Cancel",
       "PEA_OpenSafari", "PEA_OpenSafariError", "PEA_ErrorMsg_NoNetwork", "PEA_ErrorMsg_ALBUM_NO_AUTH",
       "PEA_ErrorMsg_USER_NOT_LOGIN", "PEA_ErrorMsg_ACCESS_DENIED", "PEA_ErrorMsg_SERVICE_NOT_FOUND",
       "PEA_ErrorMsg_RequestFailed"});
}

}  // namespace
