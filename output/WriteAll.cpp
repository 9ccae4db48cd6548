#include "output/WriteAll.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

int writeAll(int fd, std::string_view bytes, std::optional<off_t> at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const char* from = bytes.data() + done;
        const std::size_t left = bytes.size() - done;
        const ssize_t written =
            at ? ::pwrite(fd, from, left, *at + static_cast<off_t>(done)) : ::write(fd, from, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}
