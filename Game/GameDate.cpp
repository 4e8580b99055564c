// Today's date and calendar day numbers.
#include "Game/GameDate.h"

void GameGetTodaysDate(EngMiscDate* today) {
    if (today) EngMiscGetTodaysDate(today);
}

long GameDayNumber(const EngMiscDate& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) return -1;
    EngMiscDate d = date;
    if (date.day > EngMiscGetNumberOfDaysInMonth(&d)) return -1;
    // Years begin in March, so the leap day closes a year.
    const long year = (long)date.year - (date.month <= 2 ? 1 : 0);
    const long month = date.month > 2 ? date.month - 3 : date.month + 9;
    const long day_of_year = (153 * month + 2) / 5 + date.day - 1;
    return year * 365 + year / 4 - year / 100 + year / 400 + day_of_year;
}
