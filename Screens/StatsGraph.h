// The figures of the statistics screen: the won and lost percentages of the
// pie, and the points of the history graph worked out from the per-day
// records (day 0 today, day n the n-th day before).
#pragma once
#include "Game/Stats.h"

enum { STATS_GRAPH_MAX_POINTS = 31, STATS_GRAPH_BUCKETS = 30, STATS_GRAPH_DAYS_PER_POINT_LIMIT = 30 };

enum StatsGraphKind { STATS_GRAPH_PERCENTAGE = 0, STATS_GRAPH_TIMES = 1 };

// Percentages of won and lost games, each rounded to the nearest integer
// with an exact half rounded towards zero; played must be 1 or more.
void StatsPiePercentages(int played, int won, int* won_percent, int* lost_percent);

// A day's percentage won (0 when nothing was played) and average time in
// hundredths of a second (0 when nothing was played).
float StatsDayPercentage(const StatsDay& day);
int StatsDayTime(const StatsDay& day);

struct StatsGraphPoints {
    int count;  // D + 1 for D up to 30, else up to 30 buckets
    double values[STATS_GRAPH_MAX_POINTS];
    double maximum;  // percentages: at least 100; times: one hour when all are 0
    char file_error;  // the first recorded day (day N) holds no games
};

// The graph over the last d days of a history of n previous days (days
// holds n + 1 records). 0 when there is no graph (n below 1, d below 1 or
// above n).
char StatsBuildGraph(const StatsDay* days, int n, int d, StatsGraphKind kind, StatsGraphPoints* out);
