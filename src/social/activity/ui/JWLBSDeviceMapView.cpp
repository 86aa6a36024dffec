/*
 * Draws a schematic map out of plain views: roads, park strips and water as the ground, a pin for
 * each annotation and a callout for the selected one. All drawing happens in layoutSubviews, which
 * first compares a string describing the visible state with the last one drawn and stops if they
 * match. Places become view points through pointOf, which combines metresFrom and metresPerPoint.
 * A tap on a pin only changes the selection; the callout appears in a layout that runs after it.
 * The user's position takes a separate way, through the map delegate on the main queue.
 */
#include "social/activity/ui/JWLBSDeviceMapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/LocationManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kRoadSpacing = 70;  // points between roads on the picture
constexpr double kRoadWidth = 6;

const plat::Color kGround = plat::Color::rgb255(242, 239, 233);
const plat::Color kPark = plat::Color::rgb255(205, 230, 195);
const plat::Color kWater = plat::Color::rgb255(170, 211, 223);
const plat::Color kRoad = plat::Color::whiteColor();
const plat::Color kMarker = plat::Color::rgb255(224, 62, 54);
const plat::Color kUserMarker = plat::Color::rgb255(30, 140, 240);
const plat::Color kTitleInk = plat::Color::rgb255(34, 34, 34);
const plat::Color kSubtitleInk = plat::Color::rgb255(96, 96, 96);

// Each zoom level halves the result, and so does going from the equator to latitude 60, where the
// cosine is 0.5. Callers divide by it, and it shrinks towards zero at the poles, so the centre has
// to stay clear of them.
double metresPerPoint(double latitude, double zoom) {
  return JWLBSDeviceMapView::kMetresPerPointAtZoom0 * std::cos(latitude * std::numbers::pi / 180) /
         std::pow(2.0, zoom);
}

// Metres east and north of the origin, on the sphere's local plane.
plat::Point metresFrom(const JWLBSCoordinate& origin, const JWLBSCoordinate& point) {
  // Metres in one degree of arc. A degree of longitude is shorter away from the equator, hence the
  // extra cosine for x. The y result grows northwards, opposite to view coordinates.
  const double perDegree = plat::LocationManager::kEarthRadiusMetres * std::numbers::pi / 180;
  return {
      (point.longitude - origin.longitude) * perDegree * std::cos(origin.latitude * std::numbers::pi / 180),
      (point.latitude - origin.latitude) * perDegree};
}

std::shared_ptr<plat::View> block(plat::Rect frame, plat::Color color) {
  auto view = std::make_shared<plat::View>(frame);
  view->setBackgroundColor(color);
  // The pieces never become touch targets themselves; for a pin, the recognizer sits on the marker
  // that holds them.
  view->setUserInteractionEnabled(false);
  return view;
}

std::shared_ptr<plat::Label> line(const std::string& text, const plat::Font& font, plat::Color ink) {
  auto label = std::make_shared<plat::Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextColor(ink);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  return label;
}

}  // namespace

void JWLBSDeviceMapView::setShowsUserLocation(bool on) {
  // Read before the base class stores the new value. Switching on twice therefore reports once,
  // and switching off reports nothing.
  const bool starting = on && !showsUserLocation();
  JWLBSMapView::setShowsUserLocation(on);
  if (!starting) return;
  const std::weak_ptr<JWLBSDeviceMapView> weak =
      std::static_pointer_cast<JWLBSDeviceMapView>(shared_from_this());
  // Queued, so the delegate is not called from inside the setter. By the time the block runs the
  // map may be gone or the setting off again, so both are checked anew.
  plat::DispatchQueue::main()->async([weak] {
    auto self = weak.lock();
    if (!self || !self->showsUserLocation()) return;
    auto delegate = self->mapDelegate();
    if (!delegate) return;
    if (const auto position = plat::LocationManager::position())
      delegate->didUpdateUserLocation({position->latitude, position->longitude}, true);
    else
      delegate->didFailToLocateUserWithError(plat::Error("kCLErrorDomain", 0));
  });
}

plat::Point JWLBSDeviceMapView::pointOf(const JWLBSCoordinate& coordinate) const {
  const auto size = bounds().size;
  // Without a centre the place itself serves as one and lands in the middle of the view.
  const JWLBSCoordinate centre = centerCoordinate().value_or(coordinate);
  const plat::Point metres = metresFrom(centre, coordinate);
  const double scale = metresPerPoint(centre.latitude, zoomLevel());
  // In a 200 x 100 view at 2 metres per point, a place 100 m east and 40 m north lands at 100 + 50
  // = 150 and 50 - 20 = 30. North is subtracted because y grows downwards.
  return {size.width / 2 + metres.x / scale, size.height / 2 - metres.y / scale};
}

// Called from the first layout only, guarded by built_. The ground is added before any marker or
// callout and so stays beneath them.
void JWLBSDeviceMapView::build() {
  built_ = true;
  setBackgroundColor(kGround);
  setClipsToBounds(true);
  ground_ = std::make_shared<plat::View>();
  ground_->setUserInteractionEnabled(false);
  addSubview(ground_);
}

void JWLBSDeviceMapView::layoutSubviews() {
  JWLBSMapView::layoutSubviews();
  if (!built_) build();
  // Adding the drawing asks for another layout: draw again only when what is shown changed.
  std::string drawing = std::to_string(bounds().width()) + "," + std::to_string(bounds().height()) + "," +
                        std::to_string(zoomLevel());
  const auto centreNow = centerCoordinate();
  if (centreNow)
    drawing += "," + std::to_string(centreNow->latitude) + "," + std::to_string(centreNow->longitude);
  // Whatever is to trigger a redraw has to be part of this string. to_string keeps six decimals,
  // so a shift below about a millionth of a degree, some 0.1 m, does not redraw.
  for (const auto& annotation : annotations())
    drawing += "|" + std::to_string(annotation->coordinate.latitude) + "," +
               std::to_string(annotation->coordinate.longitude) + "," + annotation->title + "," +
               annotation->subtitle + (annotation == selectedAnnotation() ? ",*" : "");
  if (drawing == drawn_) return;
  // Stored before any view is touched, so the layouts that the changes below ask for compare equal
  // and stop early.
  drawn_ = std::move(drawing);
  const auto size = bounds().size;
  ground_->setFrame(bounds());
  // A copy of the list, because each removal changes the ground's own list during the loop.
  const auto pieces = ground_->subviews();
  for (const auto& view : pieces)
    view->removeFromSuperview();
  for (const auto& view : markers_)
    view->removeFromSuperview();
  markers_.clear();
  if (callout_) callout_->removeFromSuperview();
  callout_.reset();

  // The picture moves with the centre: its roads, park and water are fixed to the ground.
  const JWLBSCoordinate centre = centerCoordinate().value_or(JWLBSCoordinate{});
  const double scale = metresPerPoint(centre.latitude, zoomLevel());
  const plat::Point origin = metresFrom({0, 0}, centre);
  // How far the centre lies into its road cell. At 250 points east the remainder is 250 - 3 * 70 =
  // 40, so columns start at -40, 30 and 100; 10 points further east they all move 10 to the left.
  const double phaseX = std::fmod(origin.x / scale, kRoadSpacing);
  const double phaseY = std::fmod(origin.y / scale, kRoadSpacing);
  for (double x = -phaseX; x < size.width + kRoadSpacing; x += kRoadSpacing) {
    const double left = x + kRoadSpacing * 0.3;
    // The strip starts 8 points after the road's left edge, 2 clear of its 6-point width, and
    // covers only the top 30% of the view.
    ground_->addSubview(block({left + 8, 0, kRoadSpacing * 0.5, size.height * 0.3}, kPark));
    ground_->addSubview(block({left, 0, kRoadWidth, size.height}, kRoad));
  }
  // Added between the two sets of roads: the water covers the upright ones, and the level ones
  // cross over it.
  ground_->addSubview(block({0, size.height * 0.78, size.width, size.height * 0.08}, kWater));
  // Starts at plus phaseY where the columns start at minus phaseX, since moving the centre north
  // shifts the picture down.
  for (double y = phaseY; y < size.height + kRoadSpacing; y += kRoadSpacing)
    ground_->addSubview(block({0, y, size.width, kRoadWidth}, kRoad));

  const auto selected = selectedAnnotation();
  for (const auto& annotation : annotations()) {
    auto marker = markerFor(annotation, annotation == selected);
    markers_.push_back(marker);
    addSubview(marker);
  }
  // The previous callout is already gone at this point, so clearing the selection leaves none on
  // show.
  if (!selected) return;
  const plat::Point at = pointOf(selected->coordinate);
  const plat::Font titleFont = plat::Font::boldSystemFont(14);
  const plat::Font subtitleFont = plat::Font::systemFont(12);
  // The wider line plus 24 points: texts of 100 and 130 give 154, and a 320-point view allows 300
  // at most.
  const double width =
      std::min(size.width - 20, std::max(plat::TextMetrics::width(selected->title, titleFont),
                                         plat::TextMetrics::width(selected->subtitle, subtitleFont)) +
                                    24);
  // Centred over the pin but kept 10 points from the sides: a pin at x = 40 with width 154 would
  // start at -37 and is moved to 10. The inner max keeps the upper bound from falling below the
  // lower one, which std::clamp requires.
  const double left = std::clamp(at.x - width / 2, 10.0, std::max(10.0, size.width - 10 - width));
  // The lower edge lies 2 points above the pin's head, whose top is at kMarkerSide + 8 over the
  // place. Near the top of the view the callout stops at 0 and may overlap the pin.
  const double top = std::max(0.0, at.y - kMarkerSide - 10 - kCalloutHeight);
  callout_ = std::make_shared<plat::View>(plat::Rect{left, top, width, kCalloutHeight});
  callout_->setBackgroundColor(plat::Color::whiteColor());
  callout_->layer().setCornerRadius(6);
  callout_->layer().setBorderColor(plat::Color::white(0.75));
  callout_->layer().setBorderWidth(1);
  auto title = line(selected->title, titleFont, kTitleInk);
  title->setFrame({6, 4, width - 12, 19});
  callout_->addSubview(title);
  auto subtitle = line(selected->subtitle, subtitleFont, kSubtitleInk);
  subtitle->setFrame({6, 23, width - 12, 17});
  callout_->addSubview(subtitle);
  // Added after the markers, so it lies over neighbouring pins.
  addSubview(callout_);
}

std::shared_ptr<plat::View> JWLBSDeviceMapView::markerFor(
    const std::shared_ptr<JWLBSPointAnnotation>& annotation, bool selected) {
  const plat::Point at = pointOf(annotation->coordinate);
  // A round head on a short stem whose foot stands on the point.
  auto marker = std::make_shared<plat::View>(
      plat::Rect{at.x - kMarkerSide / 2, at.y - kMarkerSide - 8, kMarkerSide, kMarkerSide + 8});
  // Only one callout is open at a time: a tap on a pin opens its own, so each pin can be asked
  // what it stands for.
  const std::weak_ptr<JWLBSDeviceMapView> weakMap =
      std::static_pointer_cast<JWLBSDeviceMapView>(shared_from_this());
  // The map owns the marker and the marker its recognizer, so a strong capture of the map would be
  // a cycle. A tap on a pin whose annotation no longer exists does nothing.
  const std::weak_ptr<JWLBSPointAnnotation> weakAnnotation = annotation;
  marker->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakMap, weakAnnotation](plat::GestureRecognizer&) {
        const auto map = weakMap.lock();
        const auto tapped = weakAnnotation.lock();
        if (map && tapped) map->selectAnnotation(tapped);
      }));
  const plat::Color ink = annotation->isUserPosition ? kUserMarker : kMarker;
  // Starts 2 points inside the head, which is added later and hides the overlap, and ends at
  // kMarkerSide + 8, the marker's lower edge.
  auto stem = block({kMarkerSide / 2 - 1, kMarkerSide - 2, 2, 10}, ink);
  marker->addSubview(stem);
  auto head = block({0, 0, kMarkerSide, kMarkerSide}, ink);
  head->layer().setCornerRadius(kMarkerSide / 2);
  head->layer().setBorderColor(plat::Color::whiteColor());
  head->layer().setBorderWidth(selected ? 3 : 2);
  marker->addSubview(head);
  return marker;
}
