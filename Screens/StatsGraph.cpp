// The pie's percentages and the history graph's points.
#include "Screens/StatsGraph.h"

#include <algorithm>

#include "Engine/Render/EngMath.h"

namespace {

// One hour in hundredths of a second: the times graph's top when every
// time is 0.
const double kOneHour = 360000;

// Turns the daily record, where index 0 is today, into graph points running from the oldest day to
// today. StatsBuildGraph checks the request, then plots one point per day for short periods or
// averages days into buckets for long ones. In both, a day or bucket without games repeats the
// value before it, so the line doesn't drop to 0.
double DayValue(const StatsDay& day, StatsGraphKind kind) {
    return kind == STATS_GRAPH_TIMES ? (double)StatsDayTime(day) : (double)StatsDayPercentage(day);
}

// The value that days without games repeat, before any day with games.
double FirstCarried(const StatsDay* days, int n, StatsGraphKind kind, StatsGraphPoints* out) {
    if (days[n].played <= 0) out->file_error = 1;
    const double v = DayValue(days[n], kind);
    return v < 0 ? 0 : v;
}

// The top is never 0: percentages reach at least 100, and times that are all 0 get one hour.
double Maximum(const double* values, int count, StatsGraphKind kind) {
    double m = 0;
    for (int i = 0; i < count; i++) m = std::max(m, values[i]);
    if (kind == STATS_GRAPH_PERCENTAGE) return std::max(m, 100.0);
    return m == 0 ? kOneHour : m;
}

// Gives d + 1 points, as today is added to the d earlier days. For d = 7, point 0 is days[7] and
// point 7 is days[0].
void DailyPoints(const StatsDay* days, int n, int d, StatsGraphKind kind, StatsGraphPoints* out) {
    double carried = FirstCarried(days, n, kind, out);
    double daily[STATS_GRAPH_MAX_POINTS];
    for (int p = 0; p <= d; p++) daily[p] = DayValue(days[d - p], kind);
    out->maximum = Maximum(daily, d + 1, kind);
    // The carried value comes from days[n], which may lie outside the period and above its
    // maximum, so it is cut to the top. Percentages need no cut, as their top is at least 100.
    if (kind == STATS_GRAPH_TIMES) carried = std::min(carried, out->maximum);
    for (int p = 0; p <= d; p++) {
        if (days[d - p].played > 0) carried = daily[p];
        out->values[p] = carried;
    }
    out->count = d + 1;
}

void BucketPoints(const StatsDay* days, int n, int d, StatsGraphKind kind, StatsGraphPoints* out) {
    double carried = FirstCarried(days, n, kind, out);
    const float step = (float)d / STATS_GRAPH_BUCKETS;
    float sum = 0;
    int previous_end = -1;
    int count = 0;
    while (count < STATS_GRAPH_BUCKETS) {
        sum += step;
        // The last bucket reaches today whatever the float sum made of it.
        int end = count == STATS_GRAPH_BUCKETS - 1 ? d : std::min(EngMathRound(sum), d);
        const int start = previous_end + 1;
        if (start > d) break;
        // Rounding brought no new day, so the next step is added without using up a bucket.
        if (end < start) continue;
        double total = 0;
        int with_games = 0;
        for (int offset = start; offset <= end; offset++) {
            const StatsDay& day = days[d - offset];
            if (day.played <= 0) continue;
            total += DayValue(day, kind);
            with_games++;
        }
        if (with_games > 0)
            carried = kind == STATS_GRAPH_TIMES ? (double)((long long)total / with_games) : total / with_games;
        // The average counts days, not games: 100% from one game and 50% from nine give 75.
        out->values[count++] = carried;
        previous_end = end;
    }
    out->count = count;
    out->maximum = Maximum(out->values, count, kind);
}

}  // namespace

// The two shares are rounded separately; no games gives 0 for both and avoids a division by 0.
void StatsPiePercentages(int played, int won, int* won_percent, int* lost_percent) {
    if (played <= 0) {
        *won_percent = *lost_percent = 0;
        return;
    }
    *won_percent = EngMathRound(won * 100.0f / played);
    *lost_percent = EngMathRound((played - won) * 100.0f / played);
}

float StatsDayPercentage(const StatsDay& day) { return day.played > 0 ? day.won * 100.0f / day.played : 0.0f; }

int StatsDayTime(const StatsDay& day) { return day.played > 0 ? (int)(day.time / (EngUInt32)day.played) : 0; }

// days must hold n + 1 entries, because days[n] is read. Returns 0 with an empty result when the
// period is under a day or longer than the record.
char StatsBuildGraph(const StatsDay* days, int n, int d, StatsGraphKind kind, StatsGraphPoints* out) {
    out->count = 0;
    out->maximum = 0;
    out->file_error = 0;
    if (!days || n < 1 || d < 1 || d > n) return 0;
    if (d <= STATS_GRAPH_DAYS_PER_POINT_LIMIT)
        DailyPoints(days, n, d, kind, out);
    else
        BucketPoints(days, n, d, kind, out);
    return 1;
}
