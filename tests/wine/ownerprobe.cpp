// What Windows decides a taskbar button by, for the end-to-end test under Wine:
//   ownerprobe [--desktop NAME] EXE-NAME
// lists every visible top-level window (of the desktop NAME, such as the one of Wine's
// `explorer /desktop=NAME`, or of the probe's own) of the processes whose image is named EXE-NAME
// (letter case ignored) with its owner and extended style, and exits with 1 when one of them would
// get a taskbar button: unowned and no tool window, or marked WS_EX_APPWINDOW. Exits with 2 when no
// visible window of such a process is found.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
struct Search {
    std::wstring exeName;
    int visible = 0;
    int onTaskbar = 0;
};

bool ofProcessNamed(HWND window, const std::wstring& exeName) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return false;
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = DWORD(std::size(path));
    const bool named = QueryFullProcessImageNameW(process, 0, path, &size) != 0;
    CloseHandle(process);
    if (!named)
        return false;
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    return _wcsicmp(slash != nullptr ? slash + 1 : path, exeName.c_str()) == 0;
}

BOOL CALLBACK look(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window) || !ofProcessNamed(window, search.exeName))
        return TRUE;
    const HWND owner = GetWindow(window, GW_OWNER);
    const auto extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    wchar_t title[256] = {};
    wchar_t className[256] = {};
    GetWindowTextW(window, title, int(std::size(title)));
    GetClassNameW(window, className, int(std::size(className)));
    const bool button = (extended & WS_EX_APPWINDOW) != 0 ||
                        (owner == nullptr && (extended & WS_EX_TOOLWINDOW) == 0);
    ++search.visible;
    if (button)
        ++search.onTaskbar;
    RECT rect = {};
    GetWindowRect(window, &rect);
    std::wprintf(L"%ls window %p owner %p exstyle %08llx at %ld,%ld size %ldx%ld class '%ls' "
                 L"title '%ls'\n",
                 button ? L"ON TASKBAR" : L"off taskbar", static_cast<void*>(window),
                 static_cast<void*>(owner), static_cast<unsigned long long>(extended), rect.left,
                 rect.top, rect.right - rect.left, rect.bottom - rect.top, className, title);
    return TRUE;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    if (argc == 4 && std::wcscmp(argv[1], L"--desktop") == 0) {
        // The thread has no window yet, so it may move to the other desktop and list its windows.
        const HDESK desktop =
            OpenDesktopW(argv[2], 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
        if (desktop == nullptr || !SetThreadDesktop(desktop)) {
            std::fwprintf(stderr, L"cannot open the desktop %ls: error %lu\n", argv[2],
                          GetLastError());
            return 3;
        }
        first = 3;
    } else if (argc != 2) {
        std::fwprintf(stderr, L"usage: ownerprobe [--desktop NAME] EXE-NAME\n");
        return 64;
    }
    Search search;
    search.exeName = argv[first];
    EnumWindows(look, reinterpret_cast<LPARAM>(&search));
    std::fflush(stdout);
    if (search.visible == 0)
        return 2;
    return search.onTaskbar == 0 ? 0 : 1;
}
