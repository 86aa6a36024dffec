#pragma once
// The training views' start-up step, made once by the process entry (and by tests) after the
// framework's: registers the interface resources of the exam-ranking and train-learner rows in
// the component bundle.
void trainingViewsStartup();
