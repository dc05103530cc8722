// The main window's table load and save of a large year (100 rows, 100,000
// notes), end to end, each beside a plain read or write of the same bytes
// measured in the same run:
//   MainWindowLoad  - tableFileName set, MainWindow::loadTable, then the grid
//                     redraw, as "Laden" does once its file dialog returns;
//   MainWindowSave  - the save command (F2) through the window's dispatch: the
//                     atomic synced table write and the settings write;
//   PlainRead       - the same file read into memory in one go;
//   PlainWrite      - the same bytes written to a new file and synced;
//   PlainWriteAtomic- as PlainWrite, through a temporary file renamed over
//                     the target with the folder synced, as a save must.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/datastore.h"
#include "data/settings.h"
#include "data/tablefile.h"
#include "data/templatefile.h"
#include "mainwin/mainwindow.h"
#include "platform/window/iapplication.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNotes = 100000;
const char* const kTableName = "GROSS.TAB";

MainWindow* window = nullptr;
std::string tableBytes;

// 99 named rows with values in every month and 100,000 notes spread over
// their 1,188 cells; row 100 holds the sums.
void buildLargeYear() {
    MakeEmptyTable(rows, rowNotes);
    int made = 0;
    for (int r = 1; r <= kCategoryRows; ++r) {
        std::array<float, 12> months{};
        MonthNotes notes;
        for (int m = 1; m <= 12; ++m) {
            const int cell = (r - 1) * 12 + (m - 1);
            const int count = kNotes / 1188 + (cell < kNotes % 1188 ? 1 : 0);
            NoteList& list = notes.monthAt(m);
            for (int k = 0; k < count; ++k, ++made) {
                char amount[16], date[16], remark[48];
                std::snprintf(amount, sizeof amount, "%d.%02d", (made % 977) - 400, made % 100);
                std::snprintf(date, sizeof date, "%02d.%02d.2024", 1 + made % 28, m);
                std::snprintf(remark, sizeof remark, "Einkauf Nr. %d\r\nMarkt %d", made, r);
                list.addAsLast(NoteRecord(amount, date, remark));
            }
            months[static_cast<std::size_t>(m - 1)] = static_cast<float>(r * 10 + m);
        }
        char name[16];
        std::snprintf(name, sizeof name, "Konto %d", r);
        rows.replaceAtPosition(static_cast<std::size_t>(r), RowRecord(name, months, 0.0f));
        rowNotes.replaceAtPosition(static_cast<std::size_t>(r), notes);
    }
}

// One open, one read of the whole file, one close.
std::string readAll(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string();
    struct stat info {};
    ::fstat(fd, &info);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

void syncedWrite(const std::string& name, const std::string& bytes) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

void MainWindowLoad(benchmark::State& state) {
    for (auto _ : state) {
        tableFileName = kTableName;
        window->loadTable();
        window->refreshGrid();
    }
    if (rowNotes.elementAtPosition(99).monthAt(12).numberOfElements() == 0 ||
        tableFileName != IString(kTableName))
        state.SkipWithError("the table did not load");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableBytes.size()));
}

void MainWindowSave(benchmark::State& state) {
    for (auto _ : state) {
        tableModified = 1;
        window->sendCommand(ids::kSaveTable);
    }
    if (tableModified != 0 || readAll(kTableName) != tableBytes)
        state.SkipWithError("the save did not write the same bytes");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableBytes.size()));
}

void PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = readAll(kTableName);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableBytes.size()));
}

void PlainWrite(benchmark::State& state) {
    for (auto _ : state) syncedWrite("PLAIN.TAB", tableBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableBytes.size()));
}

void PlainWriteAtomic(benchmark::State& state) {
    for (auto _ : state) {
        syncedWrite("PLAIN.TAB.tmp", tableBytes);
        fs::rename("PLAIN.TAB.tmp", "PLAIN.TAB");
        const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableBytes.size()));
}

BENCHMARK(MainWindowLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteAtomic)->Unit(benchmark::kMillisecond);

// A working folder with the profile, an empty template file and the help
// library, so the window starts without a single message box.
fs::path prepareFolder(const char* argv0) {
    char pattern[] = "/tmp/vorelandix-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const fs::path dir = pattern;
    const fs::path exe = fs::canonical("/proc/self/exe").parent_path();
    for (const fs::path& help :
         {exe / "kelba3.hlp", exe.parent_path() / "mainwin" / "kelba3.hlp"}) {
        std::error_code ec;
        if (fs::exists(help, ec)) {
            fs::copy_file(help, dir / "kelba3.hlp", ec);
            break;
        }
    }
    fs::current_path(dir);
    tableFileName = names::kDefaultTable;
    startWithLastTable = 0;
    SaveMainSettings(10, 10, 600, 400);
    WriteTemplateFile(names::kTemplateFile, TemplateList());
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path dir = prepareFolder(argv[0]);
    IApplication application(argc, argv);
    LoadProgramResources();
    auto mainWindow = std::make_unique<MainWindow>(ids::kMainWindow);
    window = mainWindow.get();

    buildLargeYear();
    WriteTableFile(kTableName, tableProtection, rows, rowNotes, tablePasswordKey);
    tableBytes = readAll(kTableName);
    std::printf("table file: %zu bytes, %d notes\n", tableBytes.size(), kNotes);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    mainWindow.reset();
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(dir, ec);
    return 0;
}
