#pragma once
// Frame and scale animations that start from a given value: the begin value is set at once,
// then the platform animation takes the view to the end value with the duration and delay (in
// seconds) and no options. The completion goes to the platform animation as it is.

#include "platform/ui/View.h"

void zxu_animateWithFrameBeginValue(plat::View& view, const plat::Rect& begin, const plat::Rect& end,
                                    double duration, double delay,
                                    plat::View::Completion completion = nullptr);
// The transform goes from a uniform scale by `begin` to one by `end`.
void zxu_animateWithScaleBeginValue(plat::View& view, double begin, double end, double duration, double delay,
                                    plat::View::Completion completion = nullptr);
