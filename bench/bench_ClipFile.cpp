// Clip file throughput: one format of 1 MB, 64 MB and 256 MB is captured from the clipboard into
// a clip file and its data read back into a memory block, against writing and reading the same
// bytes with plain POSIX write/read. The counter "ratio" is the clip file's throughput divided
// by the plain one (1.0 = no cost beyond the file I/O itself).
//
// Run:
//   cmake -S . -B build -G Ninja && cmake --build build --target bench_ClipFile
//   ./build/bench/bench_ClipFile --benchmark_counters_tabular=true
// The files go to a temporary directory under $TMPDIR (or /tmp); 256 MB needs about 1 GB of
// free memory and disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "app/modFileIO.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormat.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Another program's DIB of size bytes on the clipboard.
void FillClipboard(std::size_t size)
{
    platform::StartNewLogon();
    const platform::HWND other = platform::CreateWindow("Fremd");
    platform::OpenClipboard(other);
    platform::EmptyClipboard();
    const platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, size);
    auto* p = static_cast<unsigned char*>(platform::GlobalLock(block));
    for (std::size_t i = 0; i < size; ++i)
        p[i] = static_cast<unsigned char>(i * 31 + 7);
    platform::GlobalUnlock(block);
    platform::SetClipboardData(platform::CF_DIB, block);
    platform::CloseClipboard();
}

double ClipFileRoundTrip(const std::string& path, platform::HWND reader)
{
    const auto start = Clock::now();
    platform::OpenClipboard(reader);
    CFormat format;
    format.Get_ID_Name(platform::CF_DIB);
    FILEHANDLE out = OpenClipFile(path, true, false);
    const bool written = format.LoadAndSaveFormat(out);
    CloseClipFile(out);
    platform::CloseClipboard();

    FILEHANDLE in = OpenClipFile(path, false, true);
    CClipBoard clipboard;
    auto formats = clipboard.LoadFormatsByHandle(in, 1);
    const bool loaded = formats && formats->Count() == 1 && formats->Item(1)->LoadDataFromFile(in, true);
    if (loaded)
        formats->Item(1)->ReleaseGlobalData();
    CloseClipFile(in);
    if (!written || !loaded)
        return -1;
    return Seconds(start);
}

double PosixRoundTrip(const std::string& path, const unsigned char* bytes, std::size_t size)
{
    const auto start = Clock::now();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);

    std::unique_ptr<unsigned char[]> back(new unsigned char[size]);
    fd = ::open(path.c_str(), O_RDONLY);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, back.get() + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(back.get());
    back.reset(); // the clip file's reader gives its block back inside the measured time as well
    return done == size && got == size ? Seconds(start) : -1;
}

void BM_ClipFile(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    testing_support::TempDir dir;
    FillClipboard(size);
    const platform::HWND reader = platform::CreateWindow("Korbalo");

    platform::OpenClipboard(reader);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    std::memcpy(bytes.get(), platform::GlobalLock(platform::GetClipboardData(platform::CF_DIB)), size);
    platform::GlobalUnlock(platform::GetClipboardData(platform::CF_DIB));
    platform::CloseClipboard();

    double clipTotal = 0;
    double posixTotal = 0;
    for (auto _ : state) {
        const double clip = ClipFileRoundTrip(dir.file("C1.zvc"), reader);
        const double posix = PosixRoundTrip(dir.file("plain.bin"), bytes.get(), size);
        if (clip < 0 || posix < 0) {
            state.SkipWithError("write or read failed");
            break;
        }
        state.SetIterationTime(clip);
        clipTotal += clip;
        posixTotal += posix;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(2 * size) * state.iterations());
    state.counters["clip_MBps"] = 2.0 * state.range(0) * iterations / clipTotal;
    state.counters["posix_MBps"] = 2.0 * state.range(0) * iterations / posixTotal;
    state.counters["ratio"] = posixTotal / clipTotal;
}

BENCHMARK(BM_ClipFile)->Arg(1)->Arg(64)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
