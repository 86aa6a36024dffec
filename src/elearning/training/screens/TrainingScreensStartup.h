#pragma once
// Registers by class name the training screens other modules open so: the exam ranking (from the
// exam information) and the training reminders (from the side drawer and the learner's page).

void trainingScreensStartup();
