// The clipboard of the session, with the guarantees the program relies on:
// - registered names get ids from 0xC000 on, the same name the same id for the whole log-on;
// - enumeration lists every present format once, in announcement order;
// - EmptyClipboard makes the opener the owner;
// - a format announced without data is rendered on request by a synchronous, re-entrant
//   WM_RENDERFORMAT to the owner, which places the data while the requester holds the clipboard;
// - the owner leaving gets WM_RENDERALLFORMATS;
// - every change notifies the head of the viewer chain with WM_DRAWCLIPBOARD.
#pragma once

#include <functional>
#include <string>

#include "platform/Win32Types.h"

namespace platform {

bool OpenClipboard(HWND window);
bool CloseClipboard();
bool EmptyClipboard();
UINT EnumClipboardFormats(UINT previous); // 0 first; 0 at the end
int CountClipboardFormats();
HANDLE GetClipboardData(UINT format);     // needs the clipboard open; 0 when absent or not rendered
HANDLE SetClipboardData(UINT format, HANDLE data); // data 0 announces the format for delayed rendering
bool IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
UINT GetClipboardSequenceNumber(); // one more for every change of the content
HWND GetOpenClipboardWindow();

UINT RegisterClipboardFormat(const std::string& name); // 0 for an empty or too long name
// For the desktop bridge: X targets are exact names, so a name differing only in letter case
// from a registered one gets an id of its own. Not a Windows call.
UINT RegisterExactClipboardFormat(const std::string& name);
// Copies the registered name of format into buffer (at most maxCount - 1 characters, zero
// terminated) and returns the number copied; 0 for predefined or unknown ids.
int GetClipboardFormatName(UINT format, char* buffer, int maxCount);
// The whole registered name of format, without the Windows buffer limit; empty for predefined or
// unknown ids. Not a Windows call.
std::string ClipboardFormatName(UINT format);

HWND SetClipboardViewer(HWND window); // returns the former head; sends WM_DRAWCLIPBOARD at once
bool ChangeClipboardChain(HWND remove, HWND next);
HWND GetClipboardViewer();

// For the desktop bridge: called after CloseClipboard when the content was changed, with the
// owner that made the change. Not a Windows call.
using ClipboardChangeHook = std::function<void(HWND owner)>;
void SetClipboardChangeHook(ClipboardChangeHook hook);

// For the desktop bridge: called after every CloseClipboard (after the change hook), so that
// what waited for the clipboard to be free can run. Not a Windows call.
using ClipboardClosedHook = std::function<void()>;
void SetClipboardClosedHook(ClipboardClosedHook hook);

// For tests: a new log-on gives registered names new ids and forgets every window and format,
// every memory block and metafile, the viewer chain and the change and closed hooks; nobody is told.
void StartNewLogon();

} // namespace platform
