// Reading and writing the main window's settings in a profile that also holds
// a lot of other keys (argument: the profile's size in KB), beside a plain
// atomic replacement of a file of the same size (written, synced, renamed,
// folder synced) in the same temporary folder and the same run. A save writes
// the nine keys; a load reads them.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/datastore.h"
#include "data/settings.h"
#include "resources/ids.h"

namespace fs = std::filesystem;

namespace {

// The nine keys as the program writes them, then `kilobytes` of other keys.
std::string profileOf(std::size_t kilobytes) {
    std::string text =
        "[MainWin]\nMainWinXPos=100\nMainWinYPos=200\nMainWinXSize=640\nMainWinYSize=480\n\n"
        "[MainData]\nTabellenName=HAUSHALT.TAB\n\n"
        "[SetupData]\nStartMitTabelle=1\nStartMitMonat=0\nSortRichtung=0\nSortFeld=1\n\n"
        "[Andere]\n";
    for (int n = 0; text.size() < kilobytes * 1024; ++n)
        text += "Eintrag" + std::to_string(n) + "=Ein Wert wie viele andere " +
                std::to_string(n * 7) + "\n";
    return text;
}

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "vorelandix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        old = fs::current_path();
        fs::current_path(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::current_path(old, ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
    fs::path old;
};

void writeFile(const char* name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_SaveSettings(benchmark::State& state) {
    Folder folder;
    const std::string text = profileOf(static_cast<std::size_t>(state.range(0)));
    writeFile(names::kProfileFile, text);
    tableFileName = "HAUSHALT.TAB";
    int x = 100;
    for (auto _ : state) {
        if (!SaveMainSettings(++x, 200, 640, 480)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_LoadSettings(benchmark::State& state) {
    Folder folder;
    const std::string text = profileOf(static_cast<std::size_t>(state.range(0)));
    writeFile(names::kProfileFile, text);
    long run = 0;
    for (auto _ : state) {
        // A fresh time, as at a start: nothing parsed before may be reused.
        const timespec times[2] = {{1000000000 + ++run, 0}, {1000000000 + run, 0}};
        utimensat(AT_FDCWD, names::kProfileFile, times, 0);
        int x = 0, y = 0;
        if (!LoadMainSettings(x, y)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(x);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

// The reference: what one safe replacement of a file this size costs.
void BM_PlainAtomicWrite(benchmark::State& state) {
    Folder folder;
    const std::string text = profileOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const int fd = ::open("plain.tmp", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && std::rename("plain.tmp", "plain.ini") == 0;
        const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
        if (!ok) state.SkipWithError("plain write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_PlainAtomicWrite)->Arg(1)->Arg(5 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettings)->Arg(1)->Arg(5 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSettings)->Arg(1)->Arg(5 * 1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
