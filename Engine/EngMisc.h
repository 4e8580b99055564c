// Small engine helpers of the EngMisc family: calendar dates and clock times,
// values moved toward targets, throbbing and blending values, waits that keep
// the window alive, number, line and field parsers, colour conversions, the
// pointer speed, a few program and window conveniences, and the process's
// memory use. They keep no state apart from one static result buffer and are
// called from the main thread.
#pragma once
#include <cstddef>

#include "Engine/EngDate.h"
#include "Engine/EngGeometry.h"
#include "Engine/EngTypes.h"

struct EngMiscTime {
    EngInt32 hour;  // 0..23
    EngUInt8 minute;
    EngUInt8 second;
};

struct EngMiscDateAndTime {
    EngMiscDate date;
    EngInt32 hour;
    EngUInt8 minute;
    EngUInt8 second;
};

// A value that rises from its start to a high level, holds, falls to a low
// level, holds, and starts again. States 0..6.
struct EngMiscBlendVar {
    float speed_factor;  // <= 0 counts as 1
    float start_value;
    float low_value;
    float high_value;
    float rise_speed;  // per second
    float fall_speed;  // per second
    double wait_before_rising;
    double hold_at_high;
    double hold_at_low;
    EngUInt8 state;
    double timer;
    float current_value;
};

// A value that drifts to random targets at random speeds.
struct EngMiscChangeVarFloat2 {
    EngUInt8 setup;
    double min_pause;
    double max_pause;
    float min_value;
    float max_value;
    EngUInt8 random_sign;
    float angle;
    float angle_step;
    float min_speed;
    float max_speed;
    float current;
    EngUInt8 moving;
    double next_change_time;  // 0 = none planned
    float speed;
    float target;
};

struct EngMiscCursorSpeed {
    double trackpad_acceleration;
    double mouse_acceleration;
};

struct EngMiscGetLineFromDataInfo {
    const char* data;
    int position;
};

struct EngMiscGetFieldFromDataInfo {
    const char* data;
    char separator;
    int position;
};

// Dates and times (local time zone).
void EngMiscGetTodaysDate(EngMiscDate* d);
int EngMiscGetTodaysDayOfYear();
void EngMiscGetCurrentTime(int* h, int* m, int* s);
void EngMiscGetCurrentTime(EngMiscTime* t);
void EngMiscGetCurrentDateAndTime(EngMiscDateAndTime* dt);
int EngMiscGetNumberOfDaysInMonth(EngMiscMonth month, EngMiscYear year);
int EngMiscGetNumberOfDaysInMonth(EngMiscDate* d);
int EngMiscGetNumberOfDaysInThisMonth();
int EngMiscGetDayOfYearForDate(EngMiscDate* d);
void EngMiscGetNextDay(EngMiscDate* d);
void EngMiscGetPreviousDay(EngMiscDate* d);
void EngMiscGetNextHour(EngMiscDateAndTime* dt);
void EngMiscGetPreviousHour(EngMiscDateAndTime* dt);
char EngMiscDateAreDatesTheSame(EngMiscDate a, EngMiscDate b);
char EngMiscDateIsDateEarlierThanDate(EngMiscDate a, EngMiscDate b);
char EngMiscDateIsDateLaterThanDate(EngMiscDate a, EngMiscDate b);
void EngMiscCopyDate(EngMiscDate* dst, EngMiscDate src);
unsigned int EngMiscGetMinutesFromDateAndTime(EngMiscDateAndTime* dt);
char EngMiscSetDateAndTimeStructFromString(const char* s, EngMiscDateAndTime* dt);
void EngMiscGetTimeStringFromSeconds(EngUInt32 secs, char with_seconds, char* out, int n);
char EngMiscHasTimeRepeated(double* next, double period);

// Waiting.
char EngMiscSleep(double seconds);
void EngMiscSleepWithHang(double seconds);

// Moving values.
char EngMiscMoveFloatAtSpeed(float* v, float target, float step);
char EngMiscChangeVariableAtSpeedToDesiredAmount(float* v, float target, float speed);
char EngMiscChangeVariableAtSpeedToDesiredAmount(float* v, float target, float up, float down);
void EngMiscKeepInRangeFloat(float* v, float min, float max);
float EngMiscThrobEffect(float* phase, float step, char* cycled);
char EngMiscUpdateBlendVar(EngMiscBlendVar* b);
float EngMiscSetupChangeVarFloat(double min_pause, double max_pause, float min, float max, char random_sign,
                                 char angle, float angle_step, float min_speed, float max_speed, char randomise,
                                 EngMiscChangeVarFloat2* cv);
float EngMiscChangeVarFloatTick(EngMiscChangeVarFloat2* cv);

// Vectors moved toward targets; all axes arrive together.
char EngMiscMoveVectorAtSpeed(Vector3d* p, Vector3d* target, float speed, float* fraction);
char EngMiscMoveVectorAtSpeed2(Vector3d* p, Vector3d* target, float speed, float tolerance);
char EngMiscMoveVectorAtSpeed2D(Vector2d* p, Vector2d* target, float speed);

// Side of the line a-b that c lies on (by sign), in x-y or x-z.
float EngMiscGetSideOfLinePointIsOn2D(Vector2d* a, Vector2d* b, Vector2d* c);
float EngMiscGetSideOfLinePointIsOn2DXZ(Vector3d* a, Vector3d* b, Vector3d* c);
float EngMiscGetSideOfLinePointIsOn2DPerp(Vector2d* a, Vector2d* b, Vector2d* c);
float EngMiscGetSideOfLinePointIsOn2DPerpXZ(Vector3d* a, Vector3d* b, Vector3d* c);

// Numbers.
char EngMiscFloatsAreNearlyEqual(float a, float b);
unsigned int EngMiscGetClosestPowerOf2(unsigned int n);

// Parsers.
char EngMiscGetIntFromString(const char* s, int* out, int min, int max);
char EngMiscGetInt16FromString(const char* s, EngInt16* out, EngInt16 min, EngInt16 max);
char EngMiscGetUInt16FromString(const char* s, EngUInt16* out, EngUInt16 min, EngUInt16 max);
char EngMiscGetCharFromString(const char* s, char* out, char min, char max);
char EngMiscGetUCharFromString(const char* s, unsigned char* out, unsigned char min, unsigned char max);
char EngMiscGetLineFromData(EngMiscGetLineFromDataInfo* info, char* out, size_t n);
char EngMiscGetFieldFromData(EngMiscGetFieldFromDataInfo* info, char* out, size_t n);

// Colours.
float* EngMiscHexColourToRGB(unsigned int rgb);
void EngMiscRGB2HSV(float r, float g, float b, float* h, float* s, float* v);
ColourRGBA* EngMainSetColourRGBA(ColourRGBA* colour, float r, float g, float b, float a);

// Pointer speed. The eleven standard steps of an acceleration.
extern const double eng_misc_cursor_speed_steps[11];
char EngMiscGetCursorSpeed(EngMiscCursorSpeed* cs);
char EngMisChangeCursorSpeed(EngMiscCursorSpeed* cs, int steps);
char EngMiscSetCursorSpeed(EngMiscCursorSpeed cs);

// Program and window.
void EngMiscCloseProgram();
void EngMiscRenderAndSwapBuffers(char render, char recalc);
void EngMiscGetDesktopDimensions(int* x, int* y, int* w, int* h, char reduced);
char EngMiscMoveMainWindow(int x, int y);
char EngMiscGetProgramsMemoryUsageMB(float* mb);

// Stable insertion sort, ascending by cmp.
void EngMiscInsertionSort(void* base, unsigned long count, unsigned long size,
                          int (*cmp)(const void*, const void*));
