#include "shell/ExitDeadline.h"

#include <cstdio>
#include <thread>

#include <unistd.h>

void endWithin(std::chrono::milliseconds bound, int status) {
    // Flushed here rather than at the bound, where a hung teardown might hold the streams' locks.
    std::fflush(stdout);
    std::fflush(stderr);
    // Detached, and holding nothing but the status: when the process ends first, it goes with it.
    std::thread([bound, status] {
        std::this_thread::sleep_for(bound);
        ::_exit(status);
    }).detach();
}
