// Printing's module: a start maps no Qt PrintSupport, the first Print with a text loads it, an
// installed tree's module is found from the program's folder, and one that cannot be had fails the
// job as one that cannot start. This program links no PrintSupport of its own.
#include "output/PrintOnDemand.h"
#include "support/TestFolder.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// The file of the first loaded object whose name holds `part`; "" when none is loaded.
std::string mappedFile(const char* part) {
    struct Search {
        const char* part;
        std::string found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (s->found.empty() && info->dlpi_name != nullptr &&
                std::strstr(info->dlpi_name, s->part) != nullptr) {
                s->found = info->dlpi_name;
            }
            return 0;
        },
        &search);
    return search.found;
}

bool isMapped(const char* part) {
    return !mappedFile(part).empty();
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

    // In the module's place: nothing, a folder, a file that is no library, a library without the
    // module's entry.
    void aModuleThatCannotBeHadFailsTheJob_data() {
        QTest::addColumn<QString>("inItsPlace");
        for (const char* row : {"nothing", "a folder", "text", "another library"}) {
            QTest::newRow(row) << QString::fromLatin1(row);
        }
    }
    void aModuleThatCannotBeHadFailsTheJob() {
        QFETCH(QString, inItsPlace);
        const TestFolder folder;
        const std::filesystem::path file = folder.path / kPrintModuleFile;
        if (inItsPlace == "a folder") {
            std::filesystem::create_directory(file);
        } else if (inItsPlace == "text") {
            std::ofstream(file) << "not a library\n";
        } else if (inItsPlace == "another library") {
            const std::string sodium = mappedFile("libsodium.so");
            QVERIFY(!sodium.empty());
            std::filesystem::copy_file(sodium, file);
        }
        PrintOnDemand printing({folder.path});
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
