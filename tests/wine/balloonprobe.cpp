// The words of the balloons on the screen, for the end-to-end test under Wine:
//   balloonprobe OUTPUT-FILE
// writes the text of every visible tooltip window (a tray icon's balloon is one, made by the
// process that draws the notification area), one a line in UTF-8, and exits with 2 when there is
// none. The text is asked with WM_GETTEXT, which a tooltip answers with the text it shows; the
// window's own title is empty.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
struct Found {
    std::string lines;
    int count = 0;
};

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

BOOL CALLBACK look(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<Found*>(data);
    wchar_t className[64] = {};
    GetClassNameW(window, className, int(std::size(className)));
    if (!IsWindowVisible(window) || _wcsicmp(className, L"tooltips_class32") != 0)
        return TRUE;
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    // The message crosses into the process that owns the balloon: marshalled by the system.
    if (SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, &length) == 0)
        return TRUE;
    ++found.count;
    found.lines += utf8(text) + "\n";
    return TRUE;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: balloonprobe OUTPUT-FILE\n");
        return 64;
    }
    Found found;
    EnumWindows(look, reinterpret_cast<LPARAM>(&found));
    FILE* out = _wfopen(argv[1], L"wb");
    if (out == nullptr)
        return 3;
    std::fwrite(found.lines.data(), 1, found.lines.size(), out);
    std::fclose(out);
    return found.count == 0 ? 2 : 0;
}
