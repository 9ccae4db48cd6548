#include "output/PrintOnDemand.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"

#include <QCoreApplication>

#include <cstdio>
#include <system_error>
#include <utility>

#include <dlfcn.h>

std::vector<std::filesystem::path>
printModuleFolders(const std::optional<std::filesystem::path>& programFolder) {
    if (!programFolder) {
        return {ZELVANE_INSTALLED_PRINT_MODULE_FOLDER};
    }
    return {*programFolder, *programFolder / ".." / ZELVANE_PRINT_MODULE_FOLDER};
}

PrintOnDemand::PrintOnDemand(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

PrintOnDemand::~PrintOnDemand() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

const PrintModuleCalls* PrintOnDemand::calls() {
    if (calls_ != nullptr) {
        return calls_;
    }
    std::string reasons;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path file = folder / kPrintModuleFile;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        // Its own symbols bound at once, and kept to itself.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            reasons +=
                std::string("\n  ") + (reason != nullptr ? reason : file.string() + ": unknown reason");
            continue;
        }
        auto* const entry = reinterpret_cast<PrintModuleEntry>(::dlsym(handle, kPrintModuleEntry));
        const PrintModuleCalls* found = entry != nullptr ? entry() : nullptr;
        if (found == nullptr || found->print == nullptr) {
            reasons += "\n  " + file.string() + ": no " + kPrintModuleEntry;
            ::dlclose(handle);
            continue;
        }
        handle_ = handle;
        calls_ = found;
        return calls_;
    }
    std::string looked;
    for (const std::filesystem::path& folder : folders_) {
        looked += "\n  " + (folder / kPrintModuleFile).string();
    }
    std::fprintf(stderr, "Zelvane cannot print: printing's module could not be loaded from%s%s\n",
                 looked.c_str(), reasons.c_str());
    return nullptr;
}

void PrintOnDemand::print(std::string text, Product product, DialogLayer& dialogs) {
    WipeOnExit<std::string> wipeText(text);
    if (trim(text).empty()) {
        return;
    }
    const PrintModuleCalls* module = calls();
    if (module == nullptr) {
        dialogs.show(Message{QT_TRANSLATE_NOOP("Engine", "Printing"),
                             QT_TRANSLATE_NOOP("Engine", "The print job could not be started."),
                             MessageIcon::Critical});
        return;
    }
    module->print(std::move(text), product, dialogs, &QDateTime::currentDateTime);
}
