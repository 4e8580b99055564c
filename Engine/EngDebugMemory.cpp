// Memory notes of the debug log: the program's memory use against a base.
#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"

// Reads the program's memory use and logs it with its percentage change from a shared base, which
// stays zero until it is set by hand or by the first display that gets a reading.
float cdebug_memory_base = 0.0f;

void DebugSetCurrentMemoryAsBase(const char* label) {
    float mb = 0.0f;
    if (!EngMiscGetProgramsMemoryUsageMB(&mb)) return;
    if (label) DebugInfo("[ Memory base: %.2f ] (%s)", mb, label);
    cdebug_memory_base = mb;
}

void DebugDisplayMemoryUsage(const char* a, const char* b) {
    float mb = 0.0f;
    if (!EngMiscGetProgramsMemoryUsageMB(&mb)) return;
    if (cdebug_memory_base == 0.0f) cdebug_memory_base = mb;
    char change[12] = "";
    if (cdebug_memory_base > 0.0f) {
        // With a base of 200 MB, a reading of 250 gives 125 and prints "+25.000%", while 150 gives
        // 75 and prints "-25.000%".
        float percent = mb * 100.0f / cdebug_memory_base;
        if (percent >= 100.0f) snprintf(change, sizeof(change), "+%.3f%%", percent - 100.0f);
        else snprintf(change, sizeof(change), "-%.3f%%", 100.0f - percent);
    }
    if (a && b) DebugInfo("[ Mem: %.3f (%s)  ] (%s - %s)", mb, change, a, b);
    else if (a) DebugInfo("[ Mem: %.3f (%s) ] (%s)", mb, change, a);
    else DebugInfo("[ Mem: %.3f (%s) ]", mb, change);
}

// The next time counts from now, not from the old *next, so periods missed in between are not made
// up.
char DebugDisplayMemoryUsagePeriodically(double* next, double period, const char* a, const char* b) {
    if (!next || eng_main_current_time < *next) return 0;
    DebugDisplayMemoryUsage(a, b);
    *next = eng_main_current_time + period;
    return 1;
}
