// libFuzzer entry for the RTF tokenizer, reader and writer. Given file names instead of a
// corpus folder, libFuzzer replays those files once each.

#include "rtf_fuzz_body.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Fonts and images need a GUI application; it lives for the whole run.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!qmfuzz::rtfOnce(data, size))
        std::abort(); // our own output must read back to the same text
    return 0;
}
