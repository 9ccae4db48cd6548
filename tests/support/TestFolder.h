#pragma once
// A folder of the test's own under the temporary folder, gone with it, whatever the test left in it
// and whatever modes it gave it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct TestFolder {
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvane-checks-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    std::filesystem::path path;
};
