// System version, a character test, the CPU diagnostic and the resolution
// note in the log.
#include <dirent.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"

namespace {

const double kFrameRateCheckPeriod = 2.0;

// The processor share of one process since it started, in percent, read
// from /proc/PID/stat. The command name is given back too.
bool ReadProcessShare(const char* pid, std::string* command, double* share) {
    // The process may end at any moment, so a file that cannot be opened or read just gives false
    // and the caller moves on to the next process.
    char path[64];
    snprintf(path, sizeof(path), "/proc/%s/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) return false;
    char line[1024];
    bool ok = fgets(line, sizeof(line), f) != nullptr;
    fclose(f);
    if (!ok) return false;
    char* open = strchr(line, '(');
    // The command name may itself contain spaces and parentheses, so it runs from the first '(' to
    // the last ')'; splitting the whole line at spaces would shift the field numbers.
    char* close = strrchr(line, ')');
    if (!open || !close || close < open) return false;
    command->assign(open + 1, static_cast<size_t>(close - open - 1));
    // After the command: state, then fields 4.. ; utime and stime are fields
    // 14 and 15, starttime field 22.
    unsigned long long utime = 0, stime = 0, start = 0;
    // Splitting starts two characters past the ')', at the state, which is field 3.
    int field = 3;
    char* save = nullptr;
    for (char* tok = strtok_r(close + 2, " ", &save); tok; tok = strtok_r(nullptr, " ", &save), ++field) {
        if (field == 14) utime = strtoull(tok, nullptr, 10);
        if (field == 15) stime = strtoull(tok, nullptr, 10);
        if (field == 22) start = strtoull(tok, nullptr, 10);
    }
    // field ends one past the last one read, so 22 or less means the start time was never reached.
    if (field <= 22) return false;
    double uptime = 0.0;
    FILE* u = fopen("/proc/uptime", "r");
    if (!u) return false;
    int got = fscanf(u, "%lf", &uptime);
    fclose(u);
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    if (got != 1 || hz <= 0) return false;
    // The start time is in clock ticks since boot, like uptime's origin. With 100 ticks a second,
    // a start of 5000 and an uptime of 100 s, 50 s have passed; 500 ticks of processor time are 5
    // s, a share of 10 percent.
    const double elapsed = uptime - static_cast<double>(start) / hz;
    *share = elapsed > 0 ? 100.0 * static_cast<double>(utime + stime) / hz / elapsed : 0.0;
    return true;
}

}  // namespace

long EngMiscGetOsxVersion_LNX() {
    struct utsname info;
    if (uname(&info) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call to get version failed [%ld]", static_cast<long>(errno));
        return 0;
    }
    int major = 0, minor = 0, patch = 0;
    // Two numbers are enough: a release without a third part keeps patch at 0.
    if (sscanf(info.release, "%d.%d.%d", &major, &minor, &patch) < 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call to get version failed [%ld]", -1L);
        return 0;
    }
    // Each part must fit one decimal digit of the packed result, so larger ones are held at 9.
    // Release 5.15.0 gives 0x0590 and 6.8.12 gives 0x0689; only the major number gets two digits.
    auto digit = [](int v) { return static_cast<long>(v < 0 ? 0 : v > 9 ? 9 : v); };
    return (digit(major / 10 % 10) << 12) | (digit(major % 10) << 8) | (digit(minor) << 4) | digit(patch);
}

long EngUtilsGetOsxVersion_LNX() { return EngMiscGetOsxVersion_LNX(); }

// Letters and digits are ASCII only, independent of the locale; each flag admits one further
// character.
char EngMiscIsCharAlphaNumeric(char ch, char blank, char dot, char comma, char dash) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return 1;
    if ((blank && ch == ' ') || (dot && ch == '.') || (comma && ch == ',') || (dash && ch == '-')) return 1;
    return 0;
}

void EngMiscShowFrameRatePeriodically_LNX(const char* name) {
    static double next_check = 0.0;
    if (!name || eng_main_current_time < next_check) return;
    // Moved on before the scan, so a failed or fruitless search also waits out the period instead
    // of walking /proc on every call.
    next_check = eng_main_current_time + kFrameRateCheckPeriod;
    DIR* dir = opendir("/proc");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (!isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        std::string command;
        double share = 0.0;
        // The name matches anywhere in the command, and the first matching process in directory
        // order is the one logged.
        if (!ReadProcessShare(entry->d_name, &command, &share) || command.find(name) == std::string::npos) continue;
        char cpu[32];
        snprintf(cpu, sizeof(cpu), "%.1f", share);
        DebugInfo("CPU: %s   FR: %.2f", cpu, static_cast<double>(eng_main_frame_rate));
        break;
    }
    closedir(dir);
}

void CommonAddResolutionToLogfile(char n) {
    const char* dashes = "--------------------------------------------------------------------";
    DebugPlainText("%s", dashes);
    // n counts from 0, while the log counts from 1.
    DebugPlainText("RESOLUTION%d: [Windowed: %d  W:%d  H:%d  B:%d  F:%d  AA:%d]", n + 1, eng_main_window_windowed,
                   eng_main_window_width, eng_main_window_height, eng_main_window_bitdepth, eng_main_window_frequency,
                   eng_main_window_aa);
    DebugPlainText("%s", dashes);
}
