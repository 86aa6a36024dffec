#pragma once
// The platform's stand-in map: a plain map picture (ground, a park, water and a grid of roads
// that move with the centre) with a marker for each annotation at its place, the selected one
// with its callout (title over subtitle) open above it; a tap on a marker selects its annotation. Asked to
// show the user, it reports the platform's position to its delegate on the main queue, or fails when the
// device has none.
//
// Placement: the map's scale is the usual tiled one, kMetresPerPointAtZoom0 × cos(latitude) /
// 2^zoom metres a point, the centre coordinate at the view's middle, north up.

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "social/activity/ui/JWLBSMapKit.h"

class JWLBSDeviceMapView : public JWLBSMapView {
 public:
  static constexpr double kMetresPerPointAtZoom0 = 156543.03392;
  static constexpr double kMarkerSide = 16;
  static constexpr double kCalloutHeight = 44;

  std::string className() const override { return "JWLBSMapView"; }
  void setShowsUserLocation(bool on) override;
  void layoutSubviews() override;

  // Where a coordinate lies in the view's own coordinates.
  plat::Point pointOf(const JWLBSCoordinate& coordinate) const;
  // The callout on show (title and subtitle labels), null with none selected.
  const std::shared_ptr<plat::View>& callout() const { return callout_; }

 private:
  void build();
  std::shared_ptr<plat::View> markerFor(const std::shared_ptr<JWLBSPointAnnotation>& annotation,
                                        bool selected);

  bool built_ = false;
  std::string drawn_;  // what the drawing on show was made of
  std::shared_ptr<plat::View> ground_;
  std::vector<std::shared_ptr<plat::View>> roads_;
  std::vector<std::shared_ptr<plat::View>> markers_;
  std::shared_ptr<plat::View> callout_;
};
