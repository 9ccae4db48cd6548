// The entry of printing's module. Everything else in the module is hidden, so its own copies of the
// few helpers it is built with never stand in for the program's.
#include "output/PrintModule.h"

#include "output/PrintCommand.h"

extern "C" __attribute__((visibility("default"))) const PrintModuleCalls* zelvanePrintModule() {
    static constexpr PrintModuleCalls kCalls{&mnuFilePrint_Click};
    return &kCalls;
}
