// The round avatar: one pending load per view (a newer load of any kind wins, a late answer of a
// cancelled load is dropped), empty addresses, the official-account address rule, and what a
// redraw paints.
#include <gtest/gtest.h>

#include <future>

#include "CommonTestSupport.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "support/Gate.h"
#include "support/ui/RecordingGraphicsContext.h"

namespace {

using namespace std::chrono_literals;

// Builds a solid opaque image of four bytes per pixel with green left at 0, so pixel(0, 255, 2, 1)
// holds 0, 0, 255, 255 twice. In the load tests blue marks the picture that must end up on show
// and red the one that must not.
plat::Image pixel(std::uint8_t red, std::uint8_t blue, int width = 1, int height = 1) {
  plat::Data rgba;
  for (int i = 0; i < width * height; ++i)
    rgba.insert(rgba.end(), {red, 0, blue, 255});
  return plat::Image::fromPixels(width, height, rgba);
}

// The encoded bytes go into a string because that is what the handlers assign to the response
// body.
std::string png(const plat::Image& image) {
  const plat::Data bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// Looks at the first pixel only, which is enough for the solid images made here. No image or an
// empty one gives false before a pixel is read, so this can be polled while a load is still
// running.
bool isBlue(const std::optional<plat::Image>& image) {
  return image && !image->isEmpty() && image->pixelAt(0, 0)[2] == 255 && image->pixelAt(0, 0)[0] == 0;
}

using Drawn = RecordingGraphicsContext;

// Calls drawRect directly while the recording context is in scope, so the result does not depend
// on the view being marked for redraw. The recorded operations are handed back by value.
Drawn draw(CircleAvatarView& view) {
  Drawn context;
  plat::GraphicsContext::Scope scope(context);
  view.drawRect(view.bounds());
  return context;
}

plat::Rect rect(double x, double y, double w, double h) {
  return plat::Rect{{x, y}, {w, h}};
}

class CircleAvatarViewTest : public CommonUITest {
 protected:
  // Every expected rectangle below is derived from this 40 by 40 size. As a member of the derived
  // fixture the view is destroyed before the base destructor starts to reset the shared state.
  std::shared_ptr<CircleAvatarView> view = std::make_shared<CircleAvatarView>(rect(0, 0, 40, 40));

  // The server path of a uid's avatar at the size the view asks.
  std::string uidPath(std::uint64_t uid) const {
    // Cuts off the server's base address in front and the query behind, since handlers are
    // registered by path alone. Without a '?' the length becomes npos minus the base length, which
    // is still past the end, so substr takes all that is left.
    const auto url = *UCEUserAvtarManager::getAvatarURLWithUid(uid, CircleAvatarView::kUidAvatarSize);
    return url.substr(server.baseUrl().size(), url.find('?') - server.baseUrl().size());
  }
  // Serves an image at the path once the gate it gives is opened.
  support::Gate serveLate(const std::string& path, const plat::Image& image) {
    // The handler and the caller hold copies of one gate, so opening the returned copy has to
    // release the wait in the handler.
    const support::Gate released;
    server.get(path,
               [body = png(image), released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 // The request is held here until the test opens the gate. Other paths must still
                 // be answered meanwhile, as the tests wait for a second picture while this one is
                 // held.
                 released.wait();
                 response.body = body;
                 response.contentType = "image/png";
               });
    return released;
  }
  // Encodes the image once at registration and answers every request to the path at once with the
  // same bytes.
  void serve(const std::string& path, const plat::Image& image) {
    server.get(path, [body = png(image)](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.body = body;
      response.contentType = "image/png";
    });
  }
};

TEST_F(CircleAvatarViewTest, AUidLoadFollowedAtOnceByAnAddressLoadLeavesOnlyTheAddressResult) {
  auto release = serveLate(uidPath(7), pixel(255, 0));
  serve("/agent/9.png", pixel(0, 255));
  auto agent = std::make_shared<IMSAgentUser>();
  agent->uri = "9";
  agent->setAvatarUrl(server.baseUrl() + "/agent/9.png");

  view->setImageWithUid(7);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kUserPlaceholder);
  // Waits until the uid request has reached the server, so that the next call replaces a load that
  // is really under way and not one that never started.
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  view->setAgentAvatarWith(agent);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kAgentPlaceholder);
  ASSERT_TRUE(support::runMainUntil([&] { return isBlue(view->image()); }));
  EXPECT_FALSE(view->isLoading());

  // The cancelled uid load's answer arrives after all.
  release.open();
  // The cancelled load still puts its picture into the shared memory cache. Its appearance there
  // shows that the red answer was processed, so the last check does not pass merely because
  // nothing has arrived yet.
  const auto uidURL = *UCEUserAvtarManager::getAvatarURLWithUid(7, CircleAvatarView::kUidAvatarSize);
  ASSERT_TRUE(support::runMainUntil(
      [&] { return UCEImageCache::sharedImageCache()->imageFromMemoryCacheForKey(uidURL).has_value(); }));
  // Runs whatever the late answer left queued on the main loop; without this a red picture set a
  // moment later would go unseen.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(isBlue(view->image()));
}

// A row drawn ten times gives its avatar the same person or address ten times: the picture is
// asked for once, even when the server asks for it to be revalidated on every use; another
// person is asked for at once.
TEST_F(CircleAvatarViewTest, AnAvatarShownTenTimesIsAskedForOnce) {
  const auto revalidated = [&](const std::string& path, const plat::Image& image) {
    // The handler sends the full body for any request and never a 304, so each revalidation would
    // show up as one more request in the count.
    server.get(path, [body = png(image)](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.body = body;
      response.contentType = "image/png";
      response.headers.emplace("Cache-Control", "no-cache");
      response.headers.emplace("ETag", "\"1\"");
    });
  };
  revalidated(uidPath(7), pixel(0, 255));
  revalidated(uidPath(8), pixel(0, 255));
  revalidated("/group/5.png", pixel(0, 255));
  const std::string group = server.baseUrl() + "/group/5.png";
  struct Case {
    const char* what;
    std::function<void()> show;
    // A running total, not a figure per case: the server's count is never reset, so the address
    // case expects 2 (one for the uid and one for the address) and uid 8 later makes it 3.
    std::size_t asked;
  };
  const std::vector<Case> cases = {
      {"by uid", [&] { view->setImageWithUid(7); }, 1},
      {"by address",
       [&] {
         view->showImageFromURL(group, std::nullopt, UCEWebImageRefreshCached, CircleAvatarView::Progress(),
                                nullptr);
       },
       2},
  };
  for (const auto& c : cases) {
    for (int shown = 0; shown < 10; ++shown) {
      c.show();
      ASSERT_TRUE(support::runMainUntil([&] { return isBlue(view->image()) && !view->isLoading(); }))
          << c.what;
      // Lets a request started by the last repetition get going before the requests are counted.
      plat::RunLoop::runUntilIdle();
    }
    EXPECT_EQ(server.requestCount(), c.asked) << c.what;
  }
  view->setImageWithUid(8);
  // A different uid replaces the old picture by the placeholder at once, before the server has
  // answered, so the row does not show the previous person meanwhile.
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kUserPlaceholder);
  ASSERT_TRUE(support::runMainUntil([&] { return isBlue(view->image()); }));
  EXPECT_EQ(server.requestCount(), 3u);
  // A reused row is emptied before it is filled: the same person or address then shows again
  // rather than being taken for one already on show.
  for (const auto& c : cases) {
    // Clearing the picture must also make the view forget which person or address it shows. Only
    // the returning picture is checked in this loop, not how many requests it takes.
    view->setImage(std::nullopt);
    c.show();
    EXPECT_TRUE(support::runMainUntil([&] { return isBlue(view->image()) && !view->isLoading(); })) << c.what;
  }
}

TEST_F(CircleAvatarViewTest, TheCompletionOfACancelledAddressLoadIsNeverCalled) {
  auto release = serveLate("/late.png", pixel(255, 0));
  serve("/now.png", pixel(0, 255));
  std::vector<std::string> completed;
  // Writes down the address of each completed load, so the final comparison shows both which load
  // completed and how often. It refers to the local vector and is only valid while the test body
  // runs.
  const auto record = [&](const std::optional<plat::Image>&, const plat::Error&, UCEImageCacheType,
                          const std::string& url) { completed.push_back(url); };

  view->showImageFromURL(server.baseUrl() + "/late.png", record);
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  view->showImageFromURL(server.baseUrl() + "/now.png", record);
  ASSERT_TRUE(support::runMainUntil([&] { return !completed.empty(); }));
  release.open();
  // The late picture reaches the cache although its completion is dropped. Waiting for it proves
  // that the silence comes from the cancellation and not from a missing answer.
  ASSERT_TRUE(support::runMainUntil([&] {
    return UCEImageCache::sharedImageCache()
        ->imageFromMemoryCacheForKey(server.baseUrl() + "/late.png")
        .has_value();
  }));
  plat::RunLoop::runUntilIdle();

  // Comparing the whole list covers two rules at once: the newer load completes exactly once and
  // the cancelled one not at all.
  EXPECT_EQ(completed, std::vector<std::string>{server.baseUrl() + "/now.png"});
  EXPECT_TRUE(isBlue(view->image()));
}

TEST_F(CircleAvatarViewTest, AnEmptyAddressShowsThePlaceholderStartsNothingAndNeverCompletes) {
  int completions = 0;
  const auto count = [&](const auto&, const plat::Error&, UCEImageCacheType, const std::string&) {
    ++completions;
  };
  // Blue, so that isBlue can tell this placeholder from the view's own.
  const plat::Image placeholder = pixel(0, 255);

  view->showImageFromURL(std::nullopt, placeholder, count);
  EXPECT_TRUE(isBlue(view->image()));
  // An empty string is handled like a missing address. With no placeholder given, the blue picture
  // from the call before has to go.
  view->showImageFromURL(std::string(), count);
  EXPECT_FALSE(view->image().has_value());  // no placeholder clears the picture

  // A group without an address, and a gid whose address is empty (no content service here).
  view->setGrpAvatarWith(nullptr);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kGroupPlaceholder);
  // Removes the group placeholder left by the previous call, so that the next check can only be
  // met by the gid call itself.
  view->setImage(std::nullopt);
  view->setGrpAvatarWithGid(5);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kGroupPlaceholder);
  view->setOfficialAccountAvatarWithAvatarUrl(std::nullopt, 120);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kOfficialAccountPlaceholder);

  // The zero counts below mean something only after queued work has had its chance to run.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(view->isLoading());
}

TEST_F(CircleAvatarViewTest, OfficialAccountAvatarsAreAskedAtTheirSize) {
  struct Case {
    std::string url;
    std::string asked;
  };
  // The separator depends on how the address ends: after '?' or '&' the size is appended as it is,
  // an address with a query but no trailing separator gets '&' first, and one without a query gets
  // '?'. So "1.jpg?x=1" becomes "1.jpg?x=1&size=120".
  const std::vector<Case> cases = {
      {"http://h/a/1.jpg?", "http://h/a/1.jpg?size=120"},  // the SDK's form
      {"http://h/a/1.jpg?x=1&", "http://h/a/1.jpg?x=1&size=120"},
      {"http://h/a/1.jpg", "http://h/a/1.jpg?size=120"},  // no query yet
      {"http://h/a/1.jpg?x=1", "http://h/a/1.jpg?x=1&size=120"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CircleAvatarView::officialAccountAvatarURL(c.url, 120), c.asked) << c.url;

  serve("/oa/3.jpg", pixel(0, 255));
  view->setOfficialAccountAvatarWithAvatarUrl(server.baseUrl() + "/oa/3.jpg?", 120);
  EXPECT_EQ(view->image()->name(), CircleAvatarView::kOfficialAccountPlaceholder);
  ASSERT_TRUE(support::runMainUntil([&] { return isBlue(view->image()); }));
  ASSERT_EQ(server.requests().size(), 1u);
  // The handler was registered without a query, so the size is checked on the recorded target,
  // which keeps it.
  EXPECT_EQ(server.requests()[0].target, "/oa/3.jpg?size=120");
}

TEST_F(CircleAvatarViewTest, ABorderInsetsTheCircleAndNothingStrokesIt) {
  view->setBorderWith(3);
  view->setInnerBackgroundColor(plat::Color::whiteColor());
  view->setImage(pixel(0, 255, 10, 10));
  const auto drawn = draw(*view);

  // A border of 3 moves the circle in on each side, leaving 40 - 2 * 3 = 34. The picture is still
  // laid out over the full 40 by 40, and the clip does the trimming.
  EXPECT_EQ(drawn.rectsOf(Drawn::kFill), std::vector<plat::Rect>{rect(3, 3, 34, 34)});
  EXPECT_EQ(drawn.rectsOf(Drawn::kClip), std::vector<plat::Rect>{rect(3, 3, 34, 34)});
  EXPECT_EQ(drawn.rectsOf(Drawn::kImage), std::vector<plat::Rect>{rect(0, 0, 40, 40)});
  EXPECT_TRUE(drawn.rectsOf(Drawn::kStroke).empty());
  for (const auto& op : drawn.ops)
    if (op.kind == Drawn::kFill) {
      EXPECT_EQ(op.color, plat::Color::whiteColor());
    }
  // The clip has to lie between a save and a restore, otherwise it would also cut whatever is
  // drawn next in the same context.
  EXPECT_EQ(drawn.ops.front().kind, Drawn::kSave);
  EXPECT_EQ(drawn.ops.back().kind, Drawn::kRestore);
}

TEST_F(CircleAvatarViewTest, TheContentModePlacesLandscapeAndPortraitImages) {
  struct Case {
    plat::ContentMode mode;
    int width, height;
    plat::Rect placed;
  };
  using M = plat::ContentMode;
  // Fit takes the smaller scale: 20x10 has 40/20 = 2 and 40/10 = 4, so it becomes 40x20 and starts
  // at y = (40 - 20) / 2 = 10. Fill takes the larger, giving 80x40 at x = (40 - 80) / 2 = -20.
  // Center and BottomRight do not scale: 10x20 is centred at (15, 10) or ends in the corner from
  // (30, 20).
  const std::vector<Case> cases = {
      {M::ScaleAspectFit, 20, 10, rect(0, 10, 40, 20)},   {M::ScaleAspectFit, 10, 20, rect(10, 0, 20, 40)},
      {M::ScaleAspectFill, 20, 10, rect(-20, 0, 80, 40)}, {M::ScaleAspectFill, 10, 20, rect(0, -20, 40, 80)},
      {M::ScaleAspectFit, 10, 10, rect(0, 0, 40, 40)},    {M::Center, 10, 20, rect(15, 10, 10, 20)},
      {M::BottomRight, 10, 20, rect(30, 20, 10, 20)},     {M::ScaleToFill, 10, 20, rect(0, 0, 40, 40)},
  };
  for (const auto& c : cases) {
    view->setContentMode(c.mode);
    view->setImage(pixel(0, 255, c.width, c.height));
    EXPECT_EQ(draw(*view).rectsOf(Drawn::kImage), std::vector<plat::Rect>{c.placed})
        << static_cast<int>(c.mode) << " " << c.width << "x" << c.height;
  }
}

TEST_F(CircleAvatarViewTest, TheEdgeStyleDrawsTheFrameAndInsetsTheContent) {
  view->setImage(pixel(0, 255, 10, 10));
  view->setBorderWith(1);
  view->setEdgeImage(pixel(255, 0, 4, 4));
  view->setContentEdge({2, 4, 6, 8});  // top, left, bottom, right

  // Another edge style ignores both.
  auto drawn = draw(*view);
  EXPECT_EQ(drawn.rectsOf(Drawn::kImage), std::vector<plat::Rect>{rect(0, 0, 40, 40)});
  EXPECT_EQ(drawn.rectsOf(Drawn::kFill), std::vector<plat::Rect>{rect(1, 1, 38, 38)});

  // Style 1 draws the frame over the full bounds first and the picture second, inside the content
  // edge: x = 4, y = 2, width 40 - 4 - 8 = 28, height 40 - 2 - 6 = 32. The border of 1 then insets
  // the fill within that area to (5, 3) and 26 by 30.
  view->setEdgeStyle(1);
  drawn = draw(*view);
  EXPECT_EQ(drawn.rectsOf(Drawn::kImage), (std::vector<plat::Rect>{rect(0, 0, 40, 40), rect(4, 2, 28, 32)}));
  EXPECT_EQ(drawn.rectsOf(Drawn::kFill), std::vector<plat::Rect>{rect(5, 3, 26, 30)});
}

TEST_F(CircleAvatarViewTest, TheShadowPathFollowsTheRadiusAboveTheEpsilon) {
  // The radius must be strictly above the epsilon to get a path. The closing 0.0 follows a radius
  // that had one, so it checks that the path is taken away again and not just left unset.
  for (const auto& [radius, path] : std::vector<std::pair<double, bool>>{
           {0, false}, {CircleAvatarView::kShadowEpsilon, false}, {1e-6, true}, {0.0, false}}) {
    view->setShadowRadius(radius);
    // The path is looked at after a forced layout pass, so the result does not depend on whether
    // the setter asks for layout.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->shadowPath().has_value(), path) << radius;
    if (path) {
      EXPECT_EQ(*view->shadowPath(), rect(0, 0, 40, 40));
    }
    // The layer receives the exact radius in every case, including those too small for a path.
    EXPECT_EQ(view->layer().shadowRadius(), radius);
  }
}

TEST_F(CircleAvatarViewTest, OnlyAChangedValueAsksForARedraw) {
  // Clears the mark a new view may start with; otherwise needsDisplay could be true below for a
  // reason unrelated to the setters.
  view->displayIfNeeded();
  const auto redraws = view->drawCount();
  // These four calls set the values a new view already has, so none of them may ask for a redraw.
  view->setBorderWith(0);
  view->setContentEdge({});
  view->setInnerBackgroundColor(plat::Color::clearColor());
  view->setImage(std::nullopt);
  EXPECT_FALSE(view->needsDisplay());
  // A change in a single inset, here the right one from 0 to 1, is enough to count as a new value.
  view->setContentEdge({0, 0, 0, 1});
  EXPECT_TRUE(view->needsDisplay());
  view->displayIfNeeded();
  EXPECT_EQ(view->drawCount(), redraws + 1);
}

}  // namespace
