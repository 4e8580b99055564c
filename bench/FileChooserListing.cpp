// Listing a folder of 10,000 files (and 100 folders) in the file chooser:
// reading the folder, telling folders from files, filtering, sorting and
// handing the items to the file list. The toolkit runs without a device.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/MWin/GetFile.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "bench/BenchReport.h"

namespace fs = std::filesystem;

namespace {

// Times a file chooser listing a throwaway folder, which lasts as long as its Folder object does.
// Listing wires a chooser to a window's buttons, starts it on that folder and times only the
// repeated UpdateFiles calls; the two benchmarks differ just in the extension passed. An empty
// path means the folder could not be made.
struct Folder {
    std::string path;
    Folder() {
        char tmpl[] = "/tmp/vellamy-bench-listing-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
        for (int i = 0; i < 10000 && !path.empty(); i++) {
            char name[64];
            // 7919 shares no factor with 10000, so each number comes up once but out of order: 0,
            // 7919, 5838. Every third file, 3334 in all, is a png.
            std::snprintf(name, sizeof(name), "/Card picture %05d.%s", (i * 7919) % 10000, i % 3 ? "jpg" : "png");
            if (FILE* f = std::fopen((path + name).c_str(), "w")) std::fclose(f);
        }
        for (int i = 0; i < 100 && !path.empty(); i++) fs::create_directory(path + "/Folder " + std::to_string(i));
    }
    ~Folder() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

void Listing(benchmark::State& state, const char* extension) {
    Folder folder;
    MWin mwin(nullptr);
    mwin.Startup();
    MWinWindowCreateInfo info = {};
    info.w = 640;
    info.h = 480;
    MWinWindow* w = mwin.GetDesktop()->AddCollection("Chooser")->AddWindow("MainWin", &info);
    MWinButton* files = w->AddButton("Files", MWIN_BUTTON_PANEL, MWIN_TEXBUT_NONE, nullptr, 100, 90, 420, 310);
    MWinButton* ok = w->AddButton("Ok", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Ok", 232, 410, 75, 35);
    MWinButton* cancel = w->AddButton("Cancel", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Cancel", 450, 410, 75, 35);
    GetFile chooser;
    chooser.SetupButtons(nullptr, nullptr, nullptr, files, ok, cancel, nullptr);
    chooser.SetFileExtensionsToSearchFor(extension);
    chooser.SetStartDir(folder.path.c_str());
    // The empty path is tested first, so Start is not called without a folder.
    if (folder.path.empty() || !chooser.Start()) {
        state.SkipWithError("no folder");
        return;
    }
    for (auto _ : state) chooser.UpdateFiles();
    // Read before Stop, while the chooser still runs.
    state.counters["items"] = chooser.GetNumFiles();
    chooser.Stop();
}

void BM_ListFolderOf10000Files(benchmark::State& state) { Listing(state, nullptr); }
BENCHMARK(BM_ListFolderOf10000Files)->Unit(benchmark::kMillisecond);

void BM_ListFolderOf10000FilesFiltered(benchmark::State& state) { Listing(state, "png"); }
BENCHMARK(BM_ListFolderOf10000FilesFiltered)->Unit(benchmark::kMillisecond);

}  // namespace

VBENCH_MAIN();
