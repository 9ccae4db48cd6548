// Printing's module: a start maps no Qt PrintSupport, the first Print with a text loads it, an
// installed tree's module is found from the program's folder, and a missing one fails the job as one
// that cannot start. This program links no PrintSupport of its own.
#include "output/PrintOnDemand.h"
#include "support/TestFolder.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

#include <link.h>

#include <cstring>
#include <filesystem>

namespace {
// Whether a loaded object's file name holds `part`.
bool isMapped(const char* part) {
    struct Search {
        const char* part;
        bool found;
    } search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->part) != nullptr) {
                s->found = true;
            }
            return 0;
        },
        &search);
    return search.found;
}

constexpr const char* kPrintSupport = "libQt6PrintSupport.so";
} // namespace

class PrintOnDemandTest : public QObject {
    Q_OBJECT
private slots:
    // First: no other test of this program may have printed.
    void theFirstPrintWithATextLoadsPrinting() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCoreApplication::processEvents();
        QVERIFY(!isMapped(kPrintSupport));
        QVERIFY(!isMapped(kPrintModuleFile));

        c.mnuFilePrint->trigger(); // an empty box prints nothing
        QCOMPARE(t.dialogs.printDialogs, 0);
        QVERIFY(!isMapped(kPrintSupport));

        c.txtPasswords->setPlainText("abcdefgh");
        c.mnuFilePrint->trigger(); // the dialog is cancelled
        QCOMPARE(t.dialogs.printDialogs, 1);
        QVERIFY(t.dialogs.messages.empty());
        QVERIFY(isMapped(kPrintSupport));
        QVERIFY(isMapped(kPrintModuleFile));
    }

    // An installed tree: the program in bin/, the module where the install puts it.
    void theInstalledModuleIsFoundFromTheProgramsFolder() {
        const TestFolder tree;
        const std::filesystem::path bin = tree.path / "bin";
        const std::filesystem::path modules = tree.path / ZELVANE_PRINT_MODULE_FOLDER;
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(modules);
        std::filesystem::copy_file(std::filesystem::path(ZELVANE_APP_FOLDER) / kPrintModuleFile,
                                   modules / kPrintModuleFile);
        PrintOnDemand printing(printModuleFolders(bin));
        RecordingDialogs dialogs;
        printing.print("abcdefgh", Product::Passwords, dialogs);
        QCOMPARE(dialogs.printDialogs, 1);
        QVERIFY(dialogs.messages.empty());
    }

    void aMissingModuleFailsTheJob() {
        const TestFolder empty;
        PrintOnDemand printing({empty.path});
        RecordingDialogs dialogs;
        printing.print("abcdefgh", Product::Passphrase, dialogs);
        QCOMPARE(dialogs.printDialogs, 0);
        QCOMPARE(dialogs.messages.size(), 1u);
        QCOMPARE(dialogs.messages[0].title, std::string("Printing"));
        QCOMPARE(dialogs.messages[0].text, std::string("The print job could not be started."));
        QCOMPARE(dialogs.messages[0].icon, MessageIcon::Critical);
    }
};

QTEST_MAIN(PrintOnDemandTest)
#include "PrintOnDemandTest.moc"
