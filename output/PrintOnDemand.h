#pragma once
// File > Print through printing's module (output/PrintModule.h), loaded on the first Print that has
// a text to print: Qt PrintSupport is mapped and relocated only then, not at every start (about
// 0.4 MB of the window's memory).
#include "engine/Settings.h"
#include "output/PrintModule.h"
#include "ui/DialogLayer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the module is looked for: beside the executable (the build folder), then where it is
// installed relative to it; with no program folder, where the build was configured to install it.
std::vector<std::filesystem::path>
printModuleFolders(const std::optional<std::filesystem::path>& programFolder);

class PrintOnDemand {
public:
    explicit PrintOnDemand(std::vector<std::filesystem::path> folders);
    ~PrintOnDemand();
    PrintOnDemand(const PrintOnDemand&) = delete;
    PrintOnDemand& operator=(const PrintOnDemand&) = delete;

    // As mnuFilePrint_Click: takes the text over and wipes it. An empty box loads nothing; a module
    // that cannot be loaded fails the job as one that cannot start, and says why on standard error.
    void print(std::string text, Product product, DialogLayer& dialogs);

private:
    // The module's calls, loaded on first use; null when it cannot be had.
    const PrintModuleCalls* calls();

    std::vector<std::filesystem::path> folders_;
    void* handle_ = nullptr;
    const PrintModuleCalls* calls_ = nullptr;
};
