// Collects the debug log's lines for a test: the log writes to a file in a
// fresh folder, starts empty, and every stored line is kept in Lines().
// Header only, for test binaries that link eng_core.
#pragma once
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "TestSupport.h"

namespace vtest {

class LogCapture {
public:
    LogCapture() : file_(dir_.File("LogFile.txt")) {
        Lines().clear();
        DebugSetLogFilename(file_.c_str(), 1);
        cdebug_first_time_file_open = 1;
        cdebug_exiting = 0;
        DebugClearLog();
        DebugSetExtraMessageLogCallback(&LogCapture::Collect);
    }
    ~LogCapture() {
        DebugSetExtraMessageLogCallback(nullptr);
        DebugSetLogFilename(nullptr, 0);
        Lines().clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& FilePath() const { return file_; }
    const TempDir& Dir() const { return dir_; }

    // Every line stored since the capture began, prefixes included.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // True when a stored line contains the text.
    static bool Contains(const std::string& text) {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static size_t Count() { return Lines().size(); }

private:
    static void Collect(char* line) { Lines().push_back(line); }

    TempDir dir_;
    std::string file_;
};

}  // namespace vtest
