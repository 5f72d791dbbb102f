/*
 * Answers --help and --version by printing fixed text to standard output, and lets every other
 * argument through without a word.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* versionText = "Kvaltor " KVALTOR_VERSION "\n";

constexpr const char* helpText =
    "Használat: kvaltor [--help | --version]\n"
    "\n"
    "Heti órarend a tálcán. A program kapcsolók nélkül indul, és minden\n"
    "más paramétert figyelmen kívül hagy.\n"
    "\n"
    "  --help       ez a rövid leírás\n"
    "  --version    a program változata\n"
    "\n"
    "Az órarend a program mellett, a kvaltor.ini fájlban van. Ha a program\n"
    "mappája nem írható, a felhasználó saját mappájában: Linuxon\n"
    "~/.config/kvaltor/kvaltor.ini, Windowson %APPDATA%\\kvaltor\\kvaltor.ini.\n";

int print(const char* text) {
    // Gives 0 only when both the write and the flush succeed, so a closed or full stdout ends with
    // status 1.
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
} // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    // Arguments are scanned in order and the first exact match wins: "x --version --help" prints
    // only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return print(versionText);
        if (std::strcmp(argv[i], "--help") == 0)
            return print(helpText);
    }
    return std::nullopt;
}
