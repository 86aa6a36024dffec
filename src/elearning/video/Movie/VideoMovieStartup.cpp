/*
 * Makes the movie screen and the quiz overlay creatable by class name through the shared factory.
 */
#include "elearning/video/Movie/VideoMovieStartup.h"

#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/Quiz/QuizView.h"
#include "platform/base/ClassFactory.h"

void elearningVideoMovieStartup() {
  plat::ClassFactory::shared().registerClass<MovieViewCtrl>("MovieViewCtrl");
  QuizView::registerClass();
}
