// Replays the files below the given folders through a fuzz entry point: each
// file whole and cut at a few points.  Used by ctest (under the sanitizers
// where the compiler has them); any crash or sanitizer report fails it.
#include "ReplayFiles.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    const int files = ForEachFileBelow(argc, argv, [](const QByteArray& bytes) {
        constexpr int Cuts = 8;
        for (int c = 1; c <= Cuts; ++c) {
            const qsizetype n = bytes.size() * c / Cuts;
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(n));
        }
    });
    if (files < 0) return 1;
    std::printf("%d files replayed\n", files);
    return files > 0 ? 0 : 1;
}
