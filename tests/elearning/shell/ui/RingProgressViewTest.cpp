// The progress ring paints the band it covers: from the top, clockwise, as thick as its ratio of
// the radius; through its picture, or in its colour when the bundle has no such picture.

#include "elearning/shell/ui/RingProgressView.h"

#include <gtest/gtest.h>

#include <numbers>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "support/ui/RecordingGraphicsContext.h"

namespace {

constexpr double kPi = std::numbers::pi;

class RingProgressViewTest : public TempSandboxTest {
 protected:
  RecordingGraphicsContext draw(RingProgressView& ring) {
    RecordingGraphicsContext drawn;
    plat::GraphicsContext::Scope scope(drawn);
    ring.drawRect(ring.bounds());
    return drawn;
  }
  TestResources resources{sandbox};
};

TEST_F(RingProgressViewTest, TheCoveredBandRunsFromTheTopClockwise) {
  RingProgressView ring({{0, 0}, {100, 100}});
  ring.setImageName("no_such_ring");
  ring.setThicknessRatio(0.04);
  struct Case {
    double progress;
    double endAngle;
  };
  // Both angles 90: a progress of 1 is half the circle, 2 (and more) all of it.
  for (const Case c : {Case{1.0, kPi / 2}, Case{2.0, 3 * kPi / 2}, Case{3.0, 3 * kPi / 2}}) {
    SCOPED_TRACE(c.progress);
    ring.setProgress(c.progress);
    const auto drawn = draw(ring);
    ASSERT_EQ(drawn.arcs.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn.arcs[0].radius, 50);
    EXPECT_DOUBLE_EQ(drawn.arcs[0].startAngle, -kPi / 2);
    EXPECT_NEAR(drawn.arcs[0].endAngle, c.endAngle, 1e-9);
    EXPECT_TRUE(drawn.arcs[0].clockwise);
    // Back along the inner edge, two points (0.04 of 50) in.
    EXPECT_DOUBLE_EQ(drawn.arcs[1].radius, 48);
    EXPECT_FALSE(drawn.arcs[1].clockwise);
    ASSERT_EQ(drawn.rectsOf(RecordingGraphicsContext::kFill).size(), 1u);
    EXPECT_EQ(drawn.ops[1].color, plat::Color::whiteColor());
  }
}

// Over a full hoop the ring covers the share its figure says, whatever its angles: 67 % of the
// circle for 0.67 at 50 and 230, all of it from 1.
TEST_F(RingProgressViewTest, ARingReadAsAShareCoversItsFigureOfTheCircle) {
  RingProgressView ring({{0, 0}, {100, 100}});
  ring.setStartAngle(50);
  ring.setEndAngle(230);
  ring.setReadsAsShare(true);
  for (const double share : {0.67, 1.0, 7.0 / 6}) {
    SCOPED_TRACE(share);
    ring.setProgress(share);
    EXPECT_NEAR(ring.coveredDegrees(), std::min(share, 1.0) * 360, 1e-9);
  }
  ring.setReadsAsShare(false);
  ring.setProgress(0.5);
  EXPECT_DOUBLE_EQ(ring.coveredDegrees(), 140);
}

TEST_F(RingProgressViewTest, NothingIsPaintedAtZeroAndThePictureFillsTheBandWhenThere) {
  resources.writeImage("elearning2Bundle.bundle/ring_picture.png", 10, 10);
  RingProgressView ring({{0, 0}, {80, 80}});
  ring.setImageName("ring_picture");
  EXPECT_TRUE(draw(ring).ops.empty());

  ring.setProgress(0.5);
  const auto drawn = draw(ring);
  EXPECT_EQ(drawn.rectsOf(RecordingGraphicsContext::kClip).size(), 1u);
  ASSERT_EQ(drawn.rectsOf(RecordingGraphicsContext::kImage).size(), 1u);
  EXPECT_EQ(drawn.rectsOf(RecordingGraphicsContext::kImage)[0], ring.bounds());
  EXPECT_TRUE(drawn.rectsOf(RecordingGraphicsContext::kFill).empty());
}

}  // namespace
