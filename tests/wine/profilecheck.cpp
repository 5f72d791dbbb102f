// Windows' own profile functions on a timetable file, for the end-to-end test under Wine:
//   profilecheck read FILE SECTION KEY VALUE [SECTION KEY VALUE ...]
//     reads each key with GetPrivateProfileStringW and GetPrivateProfileStringA (the ANSI code
//     page's bytes, converted back) and fails when either differs from VALUE;
//   profilecheck write FILE SECTION KEY VALUE [...]
//     writes each key with WritePrivateProfileStringA, in the ANSI code page.
// Prints the code page and each mismatch; exits with 1 on any.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::wstring fromAnsi(const char* bytes) {
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes, -1, nullptr, 0);
    std::wstring text(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_ACP, 0, bytes, -1, text.data(), length);
    return text;
}

std::string toAnsi(const std::wstring& text) {
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, &lost);
    std::string bytes(length > 0 ? length - 1 : 0, '\0');
    if (length > 1)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), length, nullptr, &lost);
    if (lost)
        std::fwprintf(stderr, L"not in code page %u: %ls\n", GetACP(), text.c_str());
    return bytes;
}

// A bare file name would be looked up in the Windows folder.
std::wstring fullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full, length) : std::wstring(path);
}

bool readMatches(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                 const wchar_t* expected) {
    wchar_t wide[4096];
    GetPrivateProfileStringW(section, key, L"<none>", wide, 4096, file.c_str());
    char ansi[4096];
    GetPrivateProfileStringA(toAnsi(section).c_str(), toAnsi(key).c_str(), "<none>", ansi, 4096,
                             toAnsi(file).c_str());
    const std::wstring fromA = fromAnsi(ansi);
    bool ok = true;
    if (std::wstring(wide) != expected) {
        std::fwprintf(stderr, L"W [%ls] %ls: got \"%ls\", expected \"%ls\"\n", section, key, wide,
                      expected);
        ok = false;
    }
    if (fromA != expected) {
        std::fwprintf(stderr, L"A [%ls] %ls: got \"%ls\", expected \"%ls\"\n", section, key,
                      fromA.c_str(), expected);
        ok = false;
    }
    return ok;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6 || (argc - 3) % 3 != 0) {
        std::fwprintf(stderr, L"usage: profilecheck read|write FILE SECTION KEY VALUE [...]\n");
        return 2;
    }
    const std::wstring mode = argv[1];
    const std::wstring file = fullPath(argv[2]);
    std::fwprintf(stdout, L"code page %u, file %ls\n", GetACP(), file.c_str());
    bool ok = true;
    for (int i = 3; i + 2 < argc; i += 3) {
        if (mode == L"read") {
            ok = readMatches(file, argv[i], argv[i + 1], argv[i + 2]) && ok;
        } else if (!WritePrivateProfileStringA(toAnsi(argv[i]).c_str(), toAnsi(argv[i + 1]).c_str(),
                                               toAnsi(argv[i + 2]).c_str(), toAnsi(file).c_str())) {
            std::fwprintf(stderr, L"cannot write [%ls] %ls\n", argv[i], argv[i + 1]);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
