// Views bound to a uid: reused views ignore late answers for an earlier uid, uid 0 shows the
// placeholder and asks for nothing, labels show names and signatures, the circle view's drawing
// geometry, and an avatar that failed offline shows once the network is back.
#include <gtest/gtest.h>

#include <future>

#include "UCAvatarTestSupport.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "support/Gate.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

plat::Image pixel(std::uint8_t red, std::uint8_t blue) {
  return plat::Image::fromPixels(1, 1, plat::Data{red, 0, blue, 255});
}

// Copies the encoded bytes by range, so zero bytes inside the PNG stay in the string. A
// constructor taking a C string would stop at the first one.
std::string png(const plat::Image& image) {
  const plat::Data bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// The empty check comes first, so pixelAt is asked only of an image that has pixels. Index 0 is
// the red channel and index 2 the blue one, in the order pixel() writes them.
bool isRed(const plat::Image& image) {
  return !image.isEmpty() && image.pixelAt(0, 0)[0] == 255;
}
bool isBlue(const plat::Image& image) {
  return !image.isEmpty() && image.pixelAt(0, 0)[2] == 255;
}

class UCEAvatarViewTest : public UCAvatarServerTest {
 protected:
  // The server path of a uid's static avatar.
  std::string avatarPath(std::uint64_t uid) const {
    // The address is dereferenced without a check, so call this only for a uid that has one. The
    // tests here pass uids from 1 up.
    const auto url = *UCEUserAvtarManager::getAvatarURLWithUid(uid, 80);
    // Cuts off the base address in front and the query behind. With a base of 22 characters and
    // the '?' at index 50, substr(22, 28) remains. Without a '?' the count is huge and substr
    // simply takes the rest.
    return url.substr(server.baseUrl().size(), url.find('?') - server.baseUrl().size());
  }
  void serve(std::uint64_t uid, const plat::Image& image) {
    // The PNG is encoded once, while the route is registered, and the handler owns the bytes. The
    // image passed in need not outlive this call.
    server.get(avatarPath(uid),
               [body = png(image)](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 response.body = body;
                 response.contentType = "image/png";
               });
  }
  // Answers the uid's avatar only once the gate it gives is opened.
  support::Gate serveLate(std::uint64_t uid, const plat::Image& image) {
    // The handler gets a copy of this gate and the caller another. Opening the caller's copy has
    // to wake the handler's, so the tests rely on copies sharing one state.
    const support::Gate released;
    server.get(avatarPath(uid),
               [body = png(image), released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 // Blocks this one request until the test opens the gate. Another uid's answer
                 // must get through meanwhile, so the tests also rely on the server handling
                 // requests side by side.
                 released.wait();
                 response.body = body;
                 response.contentType = "image/png";
               });
    return released;
  }
  static std::shared_ptr<UCUser> user(std::uint64_t uid, const std::string& nick,
                                      const std::string& signature) {
    auto u = std::make_shared<UCUser>();
    u->setUid(uid);
    u->setNickName(nick);
    // With an empty signature the extra information is left unset altogether, so such a user has
    // no signature entry at all instead of an entry holding an empty text.
    if (!signature.empty()) u->setRealmExInfo(Value::dictionary({{"uc.vqj.jw.signature", signature}}));
    return u;
  }
};

TEST_F(UCEAvatarViewTest, AReusedImageViewIgnoresTheLateAnswerForItsEarlierUid) {
  auto release = serveLate(1, pixel(255, 0));
  serve(2, pixel(0, 255));
  auto view = std::make_shared<plat::ImageView>();
  // Collects the uid of each success in order. A late success for uid 1 would be appended after
  // the 2 and break the final comparison.
  std::vector<std::uint64_t> succeeded;
  const auto success = [&](std::uint64_t uid, const plat::Image&) { succeeded.push_back(uid); };

  UCUserInterface::setAvatarWithUid(view, 1, std::nullopt, 80, success);
  // Waits until the first request has reached the server. Otherwise the second call could replace
  // the first before it was sent, and there would be no late answer to ignore.
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  UCUserInterface::setAvatarWithUid(view, 2, std::nullopt, 80, success);
  ASSERT_TRUE(support::runMainUntil([&] { return !succeeded.empty(); }));
  EXPECT_TRUE(isBlue(view->image()));

  // Opened only after the blue picture is in place, so the answer for uid 1 is sure to come
  // second.
  release.open();
  // The replaced download still ends up in the memory cache, and its arrival there proves that the
  // late answer was really processed. Without this wait the checks below could pass merely because
  // nothing had come yet.
  ASSERT_TRUE(support::runMainUntil([&] {
    return UCEImageCache::sharedImageCache()
        ->imageFromMemoryCacheForKey(*UCEUserAvtarManager::getAvatarURLWithUid(1, 80))
        .has_value();
  }));
  // Lets callbacks already queued on the main loop run, so a wrong update of the view would have
  // happened before the checks.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(isBlue(view->image()));
  EXPECT_EQ(succeeded, std::vector<std::uint64_t>{2});
  EXPECT_EQ(UCUserInterface::uid(*view), 2u);
}

TEST_F(UCEAvatarViewTest, AReusedCircleViewIgnoresTheLateAnswerForItsEarlierUid) {
  auto release = serveLate(1, pixel(255, 0));
  serve(2, pixel(0, 255));
  auto view = std::make_shared<UCECircleAvatarView>(plat::Rect{{0, 0}, {40, 40}});
  // Counts completions for both uids together. Any call made for uid 1, whether on being replaced
  // or on its late answer, would bring the count to 2 and fail the last check.
  int completions = 0;
  const auto completed = [&](const auto&, const plat::Error&, UCEImageCacheType, const auto&) {
    ++completions;
  };

  view->setAvatarWithUid(1, std::nullopt, 80, 0, completed);
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  view->setAvatarWithUid(2, std::nullopt, 80, 0, completed);
  ASSERT_TRUE(support::runMainUntil([&] { return completions == 1; }));
  release.open();
  ASSERT_TRUE(server.waitForRequests(2));
  ASSERT_TRUE(support::runMainUntil([&] {
    return UCEImageCache::sharedImageCache()
        ->imageFromMemoryCacheForKey(*UCEUserAvtarManager::getAvatarURLWithUid(1, 80))
        .has_value();
  }));
  plat::RunLoop::runUntilIdle();
  // The circle view may hold no image, unlike the plain image view, so presence is asserted before
  // the value is dereferenced.
  ASSERT_TRUE(view->image());
  EXPECT_TRUE(isBlue(*view->image()));
  EXPECT_EQ(completions, 1);
}

TEST_F(UCEAvatarViewTest, UidZeroShowsThePlaceholderAndAsksForNothing) {
  // The name identifies this image in the checks below. They compare names, not pixels, and so
  // also tell it apart from the default placeholder.
  const plat::Image placeholder = pixel(255, 255).withName("ph");
  auto imageView = std::make_shared<plat::ImageView>();
  auto circle = std::make_shared<UCECircleAvatarView>();
  auto button = std::make_shared<plat::Button>();
  auto label = std::make_shared<plat::Label>();
  bool labelDone = false;

  UCUserInterface::setAvatarWithUid(imageView, 0, placeholder);
  circle->setAvatarWithUid(0, placeholder);
  UCUserInterface::setAvatarForState(button, plat::kStateNormal, 0, placeholder);
  // The label gets no placeholder, so it falls back to the uid written as a number, here "0". Its
  // completion still runs, with an error and no user.
  UCUserInterface::setTextWithUid(label, 0, std::nullopt, [&](const auto& user, const plat::Error& error) {
    labelDone = true;
    EXPECT_FALSE(user);
    EXPECT_TRUE(error);
  });
  // Gives queued work a chance to run first, so the request count of zero below covers requests
  // made later from the main loop as well.
  plat::RunLoop::runUntilIdle();

  EXPECT_EQ(imageView->image().name(), "ph");
  EXPECT_EQ(circle->image()->name(), "ph");
  EXPECT_EQ(button->imageForState(plat::kStateNormal).name(), "ph");
  EXPECT_EQ(label->text(), "0");
  EXPECT_TRUE(labelDone);
  EXPECT_EQ(server.requestCount(), 0u);
  // Without a placeholder of its own a view shows the default one.
  UCUserInterface::setAvatarWithUid(imageView, 0);
  EXPECT_EQ(imageView->image().name(), UCUserInterface::kPlaceholderImageName);
}

TEST_F(UCEAvatarViewTest, AButtonShowsTwoPeopleInTwoStates) {
  serve(1, pixel(255, 0));
  serve(2, pixel(0, 255));
  auto button = std::make_shared<plat::Button>();
  // The two answers may come in either order, so the test counts them instead of expecting a
  // sequence.
  int done = 0;
  const auto success = [&](std::uint64_t, const plat::Image&) { ++done; };
  UCUserInterface::setAvatarForState(button, plat::kStateNormal, 1, std::nullopt, 80, success);
  UCUserInterface::setBackgroundAvatarForState(button, plat::kStateHighlighted, 2, std::nullopt, 80, success);
  ASSERT_TRUE(support::runMainUntil([&] { return done == 2; }));

  EXPECT_TRUE(isRed(button->imageForState(plat::kStateNormal)));
  EXPECT_TRUE(isBlue(button->backgroundImageForState(plat::kStateHighlighted)));
  EXPECT_EQ(UCUserInterface::getAvatarUidForState(*button, plat::kStateNormal), 1u);
  EXPECT_EQ(UCUserInterface::getBackgroundAvatarUidForState(*button, plat::kStateHighlighted), 2u);
  // The highlighted state has a background uid of 2 but no image uid. Image and background are
  // bound separately for a state, and an unbound one reads as 0.
  EXPECT_EQ(UCUserInterface::getAvatarUidForState(*button, plat::kStateHighlighted), 0u);

  // The key is a prefix for image or background followed by the state's name. A value without a
  // name of its own, such as 3, leaves just the prefix.
  EXPECT_EQ(UCUserInterface::UCEUidKey(plat::kStateNormal, false), "AvatarUIControlStateNormal");
  EXPECT_EQ(UCUserInterface::UCEUidKey(0xff0000, true), "BackgroundAvatarUIControlStateApplication");
  EXPECT_EQ(UCUserInterface::UCEUidKey(3, false), "Avatar");
}

TEST_F(UCEAvatarViewTest, LabelsShowTheNameOrSignatureOfTheirUser) {
  const auto cache = UCEUserInfoCache::sharedUserInfoCache();
  // The users go into the shared cache because that is the one setTextWithUid reads.
  cache->updateUserInfo(user(5, "Five", "hello"), 5, false);
  cache->updateUserInfo(user(6, "Six", ""), 6, false);

  // Style 0 shows the name and style 1 the signature. User 6 has no signature, so its label stays
  // empty instead of falling back to "Six", and the completion still receives the user.
  const struct {
    long style;
    std::uint64_t uid;
    std::string text;
  } cases[] = {{0, 5, "Five"}, {1, 5, "hello"}, {1, 6, ""}};
  for (const auto& c : cases) {
    auto label = std::make_shared<plat::Label>();
    // Set before the text is asked for, since the style decides which field of the user is shown.
    UCUserInterface::setTextStyle(*label, c.style);
    bool completed = false;
    UCUserInterface::setTextWithUid(label, c.uid, std::nullopt, [&](const auto& user, const plat::Error&) {
      completed = user != nullptr;
    });
    // A user held in memory fills the label before the call returns.
    EXPECT_TRUE(completed) << c.text;
    EXPECT_EQ(label->text(), c.text);
  }

  // Until the name arrives a display-name label shows the uid; a signature label shows nothing.
  server.respond("GET", apiPath() + "/users/7", 200, R"({"user_id": 7})");
  auto pending = std::make_shared<plat::Label>();
  UCUserInterface::setTextWithUid(pending, 7);
  // Checked before the main loop runs again, so the label still shows what the call itself put
  // there.
  EXPECT_EQ(pending->text(), "7");
  UCUserInterface::setTextStyle(*pending, UCUserInterface::kTextStyleSignature);
  EXPECT_EQ(UCUserInterface::uce_placeholderString(*pending, 7), "");
  // Cancelling also unbinds the label: its uid reads 0 afterwards.
  UCUserInterface::cancelCurrentTextLoad(*pending);
  EXPECT_EQ(UCUserInterface::uid(*pending), 0u);
}

// A row that sizes its name label to the text, as the member and flower rows do.
class NameRow : public plat::TableViewCell {
 public:
  // The label is declared further down, but default member initialisers run before the constructor
  // body, so it already exists here.
  NameRow() { contentView()->addSubview(name); }
  void layoutSubviews() override {
    plat::TableViewCell::layoutSubviews();
    // The width is measured from the text at the time of layout. Text that changes later keeps the
    // old width until the row is laid out again.
    name->setFrame({{10, 0}, {plat::TextMetrics::width(name->text(), name->font()), 20}});
  }
  const std::shared_ptr<plat::Label> name = std::make_shared<plat::Label>();
};

TEST_F(UCEAvatarViewTest, ARowSizedToTheUidLaysOutAgainForTheNameThatArrives) {
  server.respond("GET", apiPath() + "/users/1001", 200, R"({"user_id": 1001, "nick_name": "Alice"})");
  const auto row = std::make_shared<NameRow>();
  row->setFrame({{0, 0}, {320, 44}});
  bool arrived = false;
  UCUserInterface::setTextWithUid(row->name, 1001, std::nullopt,
                                  [&](const auto& user, const plat::Error&) { arrived = user != nullptr; });
  // Sizes the label to "1001" and uses up the pending layout. Without this pass the later
  // layoutIfNeeded would run in any case and prove nothing.
  row->layoutIfNeeded();
  ASSERT_TRUE(support::runMainUntil([&] { return arrived; }));
  ASSERT_EQ(row->name->text(), "Alice");
  // Does its work only if the arriving name marked the row as needing layout. Otherwise the label
  // would keep the width of "1001".
  row->layoutIfNeeded();
  EXPECT_EQ(row->name->frame().size.width, plat::TextMetrics::width("Alice", row->name->font()));
}

TEST_F(UCEAvatarViewTest, TheCircleIsDrawnInsideItsEdgeAndPlacesTheImageByContentMode) {
  UCECircleAvatarView edged(plat::Rect{{0, 0}, {82, 82}});
  edged.setEdgeStyle(1);
  edged.setEdgeImage(pixel(1, 1));
  edged.setContentEdge({5, 5, 5, 5});
  edged.setBorderWidth(2);
  // The content edge of 5 and one further point are taken from each side: the outer ellipse starts
  // at 6 and measures 82 - 12 = 70. The border of 2 then takes 2 more from each side, giving 8 and
  // 66. The edge image keeps the full bounds.
  const auto drawing = edged.drawing();
  EXPECT_EQ(drawing.edgeImageRect, (plat::Rect{{0, 0}, {82, 82}}));
  EXPECT_EQ(drawing.outerEllipse, (plat::Rect{{6, 6}, {70, 70}}));
  EXPECT_EQ(drawing.innerEllipse, (plat::Rect{{8, 8}, {66, 66}}));

  const plat::Image wide = plat::Image::fromPixels(200, 100, plat::Data(200 * 100 * 4, 255));
  // The image area is 80 by 80 at (1, 1). Fit scales 200x100 by 0.4 to 80x40, with y = 1 + (80 -
  // 40) / 2 = 21. Fill scales by 0.8 to 160x80, with x = 1 + (80 - 160) / 2 = -39. Center keeps
  // the size, with x = 1 + (80 - 200) / 2 = -59 and y = 1 + (80 - 100) / 2 = -9. BottomLeft has y
  // = 1 + 80 - 100 = -19.
  const struct {
    plat::ContentMode mode;
    plat::Rect expected;
  } cases[] = {
      {plat::ContentMode::ScaleAspectFit, {{1, 21}, {80, 40}}},
      {plat::ContentMode::ScaleAspectFill, {{-39, 1}, {160, 80}}},
      {plat::ContentMode::ScaleToFill, {{1, 1}, {80, 80}}},
      {plat::ContentMode::BottomLeft, {{1, -19}, {200, 100}}},
      {plat::ContentMode::Center, {{-59, -9}, {200, 100}}},
  };
  for (const auto& c : cases) {
    UCECircleAvatarView view(plat::Rect{{0, 0}, {82, 82}});
    view.setImage(wide);
    view.setContentMode(c.mode);
    EXPECT_EQ(view.drawing().imageRect, c.expected) << static_cast<int>(c.mode);
  }
}

TEST_F(UCEAvatarViewTest, ACircleViewWithoutAddressReportsTheNilURL) {
  auto view = std::make_shared<UCECircleAvatarView>();
  plat::Error error;
  view->uce_setImageWithURL(std::nullopt, pixel(1, 2), 0,
                            [&](const auto& image, const plat::Error& e, UCEImageCacheType, const auto& url) {
                              EXPECT_FALSE(image);
                              EXPECT_FALSE(url);
                              error = e;
                            });
  // Read straight after the call with no run of the main loop, so the completion must be called
  // before uce_setImageWithURL returns.
  EXPECT_EQ(error.code, -1);
  EXPECT_EQ(error.localizedDescription(), UCECircleAvatarView::kNilURLDescription);
  // The placeholder is shown in the view even though the completion was given no image.
  EXPECT_TRUE(view->image());
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace

namespace {

// A row drawn again empties its picture before it asks for the same person: the person's
// picture comes back, without a second download.
TEST_F(UCEAvatarViewTest, ARedrawnRowThatEmptiedItsPictureShowsThePersonAgain) {
  serve(3, pixel(255, 0));
  auto view = std::make_shared<plat::ImageView>();
  UCUserInterface::setAvatarWithUid(view, 3, std::nullopt, 80);
  ASSERT_TRUE(support::runMainUntil([&] { return isRed(view->image()); }));
  // Remembers the count reached so far instead of assuming it, so the last check measures just the
  // redraws.
  const std::size_t asked = server.requestCount();

  // Drawn again as it is: nothing changes and nothing is asked.
  UCUserInterface::setAvatarWithUid(view, 3, std::nullopt, 80);
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(isRed(view->image()));

  // The view is still bound to uid 3 but its picture is gone. A repeated call may therefore not
  // stop at finding the same uid; it has to look at the picture too.
  view->setImage(plat::Image());
  UCUserInterface::setAvatarWithUid(view, 3, std::nullopt, 80);
  ASSERT_TRUE(support::runMainUntil([&] { return isRed(view->image()); }));
  // The count has not moved, so the picture came back from the cache.
  EXPECT_EQ(server.requestCount(), asked);
}

// An avatar that could not load while the device had no network shows once the network is back,
// on the row still showing it, with no redraw.
TEST_F(UCEAvatarViewTest, AnAvatarFailedOfflineShowsWhenTheNetworkIsBack) {
  serve(4, pixel(255, 0));
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // The policy makes the load fail, while the reachability status is what announces a change of
  // network. The test sets both, each time.
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  auto view = std::make_shared<plat::ImageView>();
  bool failed = false;
  UCUserInterface::setAvatarWithUid(view, 4, std::nullopt, 80, nullptr,
                                    [&](std::uint64_t, const plat::Error&) { failed = true; });
  // The load must have ended in failure before the network returns, or the picture could come from
  // the first attempt.
  ASSERT_TRUE(support::runMainUntil([&] { return failed; }));
  EXPECT_FALSE(isRed(view->image()));

  // Lifted before the status is reported, because the reload starts from the status change and
  // must already find the network usable.
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // The test makes no second setAvatarWithUid call, so a red picture here can come only from the
  // automatic reload.
  ASSERT_TRUE(support::runMainUntil([&] { return isRed(view->image()); }));
}

}  // namespace
