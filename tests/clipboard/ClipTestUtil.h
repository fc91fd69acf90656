// Helpers for the clipboard tests: a clean session, other programs' windows that fill the
// clipboard, and clip files written and read back.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modFileIO.h"
#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "clipboard/modClipboard.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Metafile.h"
#include "platform/Window.h"
#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

namespace cliptest {

inline platform::HGLOBAL MakeBlock(const std::string& bytes, std::size_t blockSize = 0)
{
    const std::size_t size = blockSize != 0 ? blockSize : bytes.size();
    platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, size);
    if (!bytes.empty()) {
        void* p = platform::GlobalLock(block);
        std::memcpy(p, bytes.data(), std::min(size, bytes.size()));
        platform::GlobalUnlock(block);
    }
    return block;
}

inline std::string BlockBytes(platform::HGLOBAL block)
{
    void* p = platform::GlobalLock(block);
    if (p == nullptr)
        return {};
    std::string bytes(static_cast<const char*>(p), platform::GlobalSize(block));
    platform::GlobalUnlock(block);
    return bytes;
}

struct Placement {
    platform::UINT id;
    platform::HANDLE data;
};

// Another program puts these formats on the clipboard.
inline platform::HWND FillClipboard(const std::vector<Placement>& formats, const std::string& title = "Fremd")
{
    platform::HWND window = platform::CreateWindow(title);
    EXPECT_TRUE(platform::OpenClipboard(window));
    platform::EmptyClipboard();
    for (const auto& f : formats)
        platform::SetClipboardData(f.id, f.data);
    platform::CloseClipboard();
    return window;
}

// Captures every format of the clipboard into file; the number of records written.
inline int CaptureTo(const std::string& file, platform::HWND opener)
{
    CClipBoard clipboard;
    EXPECT_TRUE(platform::OpenClipboard(opener));
    auto formats = clipboard.GetClipboardFormats();
    FILEHANDLE f = OpenClipFile(file, true, false);
    int written = 0;
    for (auto& format : *formats)
        written += format.LoadAndSaveFormat(f) ? 1 : 0;
    CloseClipFile(f);
    platform::CloseClipboard();
    return written;
}

using testing_support::FieldsOf;
using testing_support::HeadBytes;
using testing_support::Le16;
using testing_support::Le32;
using testing_support::Record;

// Each test starts in a fresh log-on with default options and a recording desktop.
class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::StartNewLogon();
        SetDefaultOptions();
        gTraceFormatQueries = false;
        gRenderFormats.reset();
        gRenderFile.clear();
        gClipBoard = std::make_unique<CClipBoard>();
    }
    void TearDown() override
    {
        gRenderFormats.reset();
        gRenderFile.clear();
        gClipBoard.reset();
        platform::StartNewLogon();
    }

    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
};

} // namespace cliptest
