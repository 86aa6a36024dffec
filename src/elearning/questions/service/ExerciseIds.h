#pragma once
// The ids an exercise call is about, as the course and download screens hand them on (numbers
// or decimal texts; absent ones are left out of the form fields).

#include "platform/base/Value.h"

struct ExerciseIds {
  plat::Value targetId;
  plat::Value courseId;
  plat::Value catalogId;
  plat::Value unitResourceId;
  plat::Value exerciseType;
};
