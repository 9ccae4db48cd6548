#pragma once
// Writing every byte to a descriptor, where the system may take fewer at a time.
#include <optional>
#include <string_view>

#include <sys/types.h>

// Writes all of `bytes`, at the file's offset or, with `at`, from that position on (not moving the
// offset); a short write is followed by another, an interrupted one tried again. Returns 0, or the
// reason the bytes stopped going out (EIO for a write that took nothing without saying why).
int writeAll(int fd, std::string_view bytes, std::optional<off_t> at = std::nullopt);
