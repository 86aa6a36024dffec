#pragma once
// Registers the ranking centre by class name and gives the train ranking screen its rank list.

void trainingRankingStartup();
