#pragma once
// The course home screen belongs to the course home's own module: the course screens make it
// through the class factory, by its class name, and hand it what it opens with by key ("taskId"
// text, "entity" the CourseEntity or null, "targetId" and "courseId" integers). Without a
// registered class there is no page.

#include <memory>

#include "platform/base/Value.h"

namespace plat {
class ViewController;
}

constexpr const char* kCourseMainViewControllerClass = "CourseMainViewController";

// The course home with these keys set (a dictionary); none when no such class is registered.
std::shared_ptr<plat::ViewController> makeCourseMainPage(const plat::Value& properties);
