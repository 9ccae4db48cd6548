// Save As and Open as a user drives them: the bytes written, the dialogs, failures, the editor.
#include "engine/UniqueFd.h"
#include "output/KeptCopy.h"
#include "output/TextFile.h"
#include "shell/Startup.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array, and it shows up in the comparison's failure message.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on.
    // The bytes reach the disk when `file` is destroyed at the end.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t fileMode(const QString& path) {
    struct stat info {};
    // The mask drops the file type, so the result compares directly with an octal mode. A file
    // that cannot be examined gives 0.
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

void saveAs(TestProgram& t, const QString& name) {
    // The name is queued before the action fires, because the dialog is answered from this list.
    // Assigning, not appending, drops a name an earlier save left unused. Callers look at the disk
    // and the messages straight afterwards, so the save has to be over when trigger() returns.
    t.dialogs.saveNames = {name};
    t.controls().mnuFileSaveAs->trigger();
}

// A file system nearly full, without root: this process may write no file past `bytes`, until the
// guard goes. A write past the limit fails with EFBIG, as the window's start-up has it (main below).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};

// Permissions bind the superuser only while it acts as someone else: run as root, the guard makes
// `nobody` this process's effective user until it goes. Anyone else stays who they are.
class UnprivilegedUser {
public:
    UnprivilegedUser() {
        if (::geteuid() != 0) {
            // Permissions already bind this user, so the guard is usable, and switched_ stays
            // false so that the destructor has nothing to undo.
            ok_ = true;
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        // The group changes first: once the effective user is nobody, the process may no longer
        // pick its group. On failure nothing has changed and ok_ stays false, which the tests turn
        // into a skip.
        if (nobody == nullptr || ::setegid(nobody->pw_gid) != 0) {
            return;
        }
        if (::seteuid(nobody->pw_uid) != 0) {
            // The group has already changed by now, so a failed change of user must put it back.
            restore();
            return;
        }
        switched_ = ok_ = true;
    }
    ~UnprivilegedUser() {
        if (switched_) {
            restore();
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
    bool ok() const { return ok_; }

private:
    // The tests after this one must not run as nobody.
    static void restore() {
        // The reverse order of the constructor: the user becomes root again first, which the
        // change of group needs. That works because seteuid left the real user ID at root. If
        // either call fails, the process stops.
        if (::seteuid(0) != 0 || ::setegid(0) != 0) {
            std::abort();
        }
    }
    // The two flags differ for an ordinary user: nothing was switched, yet permissions apply, so
    // ok_ alone is true.
    bool switched_ = false;
    bool ok_ = false;
};

// A folder that takes no new file while the guard lives; its owner may rewrite the files in it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path)) {
        // Without write permission on the folder, names in it cannot be added, renamed or removed,
        // while opening an existing file still depends on that file's own mode. This binds an
        // ordinary user only, hence the pairing with UnprivilegedUser.
        ok_ = ::chmod(path_.constData(), 0555) == 0;
    }
    // Write permission comes back so that QTemporaryDir can delete its contents. The guard
    // therefore has to be declared after the folder, to be destroyed before it.
    ~ReadOnlyFolder() { ::chmod(path_.constData(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray path_;
    bool ok_ = false;
};

QStringList entries(const QString& folder) {
    // Hidden and system entries are included, so a temporary file that a save leaves behind shows
    // up whatever its name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What the first box said, for a test that expected none.
const char* firstMessage(const TestProgram& t) {
    // The pointer leads into the message held by `t`, so it is good while that list is unchanged.
    // The empty case lets a test pass this to QVERIFY2 whether or not there is a message.
    return t.dialogs.messages.empty() ? "" : t.dialogs.messages[0].text.c_str();
}

bool isFifo(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
// How long a stand-in opener may take to get going on a busy machine.
constexpr int kProcessMs = 20000;

// A stand-in for the desktop's opener, first on PATH while it lives: a shell script with `body`, that
// first leaves its process number in `xdg-open.pid` beside it (`pid()` reads it). With no body there
// is no opener on PATH at all.
class StandInOpener {
public:
    explicit StandInOpener(const QByteArray& body) : oldPath_(qgetenv("PATH")) {
        if (!body.isNull()) {
            const QString opener = bin_.filePath("xdg-open");
            writeFile(opener,
                      "#!/bin/sh\necho $$ > \"$0.pid.tmp\"\nmv \"$0.pid.tmp\" \"$0.pid\"\n" + body + "\n");
            QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", bin_.path().toLocal8Bit() + ":" + oldPath_);
        } else {
            qputenv("PATH", bin_.path().toLocal8Bit());
        }
    }
    ~StandInOpener() { qputenv("PATH", oldPath_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;
    QString path(const char* name) const { return bin_.filePath(name); }
    // The opener's process, once it has started; 0 before.
    pid_t pid() const {
        const QByteArray text = readFile(path("xdg-open.pid")).trimmed();
        return QFile::exists(path("xdg-open.pid")) ? static_cast<pid_t>(text.toInt()) : 0;
    }
    // Gone and reaped: a process that has ended but is not waited for still takes signals.
    bool reaped() const {
        const pid_t process = pid();
        return process > 0 && ::kill(process, 0) != 0 && errno == ESRCH;
    }

private:
    QTemporaryDir bin_;
    QByteArray oldPath_;
};

// Hands a line to a stand-in that waits for it on `fifo`; false until the stand-in is reading.
bool tellFifo(const QString& fifo, const QByteArray& line) {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool told = ::write(fd, line.constData(), static_cast<size_t>(line.size())) == line.size();
    ::close(fd);
    return told;
}
} // namespace

Q_DECLARE_METATYPE(TargetKind)
Q_DECLARE_METATYPE(SaveMethod)
Q_DECLARE_METATYPE(LinkFacts)

namespace {
constexpr uid_t kUser = 1000;
constexpr uid_t kOtherUser = 1001;
constexpr uid_t kThirdUser = 1002;
constexpr uid_t kNobody = 65534;
const QString kOthersLink = QStringLiteral("It is a link another user made in a folder others may write to");
const QString kOthersFile = QStringLiteral("It is another user's file");

// Makes `path` (not what it leads to) another user's; only root may.
bool giveAway(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}
} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheBatchAsLaidOut() {
        QTemporaryDir folder;
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.txtQuantity->setText("3");
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        const QString path = folder.filePath("batch.txt");
        saveAs(t, path);
        QCOMPARE(t.dialogs.fileFilters, std::vector<QString>{"Text Files (*.txt);;All Files (*)"});
        const QByteArray bytes = readFile(path);
        QVERIFY2(QRegularExpression("\\A[a-z]{8} {5}[a-z]{8} {5}[a-z]{8}\r\n\r\n\\z")
                     .match(QString::fromLatin1(bytes))
                     .hasMatch(),
                 bytes.constData());
        QCOMPARE(fileMode(path), mode_t{0600}); // a new file holds secrets
        QVERIFY(t.dialogs.messages.empty());
    }

    void savesThePassphraseBox() {
        QTemporaryDir folder;
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[1]->trigger();
        c.txtPassphrase->setPlainText("alpha bravo charlie");
        const QString path = folder.filePath("phrase.txt");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("alpha bravo charlie\r\n"));
    }

    void textTheUserTypedIsSavedAsUtf8() {
        QTemporaryDir folder;
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[1]->trigger();
        c.txtPassphrase->setPlainText(QString::fromUtf8("na\u00efve \u65e5\u672c"));
        const QString path = folder.filePath("phrase.txt");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("na\xc3\xafve \xe6\x97\xa5\xe6\x9c\xac\r\n"));
    }

    void nothingToSaveOrCancelWritesNothing() {
        QTemporaryDir folder;
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.txtPasswords->setPlainText("   ");
        saveAs(t, folder.filePath("never.txt"));
        QCOMPARE(t.dialogs.saveDialogs, 0); // no dialog for an empty box
        c.txtPasswords->setPlainText("abc");
        t.dialogs.saveNames.clear();
        c.mnuFileSaveAs->trigger(); // Cancel
        QCOMPARE(t.dialogs.saveDialogs, 1);
        QVERIFY(QDir(folder.path()).isEmpty());
        QVERIFY(t.dialogs.messages.empty());
    }

    void replacingAFileKeepsItsPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath("old.txt");
        // Longer than the new text on purpose: if the old bytes were written over without being
        // cut off, their tail would show in the comparison.
        writeFile(path, "old contents that are longer than the new\r\n");
        // 0640 is not the 0600 a new file gets, so finding it after the save shows that the mode
        // was carried over.
        QVERIFY(::chmod(path.toLocal8Bit().constData(), 0640) == 0);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("new");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
        QCOMPARE(fileMode(path), mode_t{0640});
    }

    void aFailedSaveIsReportedAndLeavesTheOldFile_data() {
        // The value does double duty: "vanished" and "read-only" choose a set-up, and any other
        // value is used as the path itself. /dev/full can be opened, but each write to it fails
        // for want of space.
        QTest::addColumn<QString>("where");
        QTest::newRow("folder that vanished") << "vanished";
        QTest::newRow("read-only file in a read-only folder") << "read-only";
        QTest::newRow("full device") << "/dev/full";
    }
    void aFailedSaveIsReportedAndLeavesTheOldFile() {
        QFETCH(QString, where);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("secret");
        // Declared before the folder, so that the folder is both made and removed as nobody, its
        // owner, who may also change its mode. Destruction runs in reverse: the lock, the folder,
        // then the user.
        std::optional<UnprivilegedUser> user;
        if (where == "read-only") {
            user.emplace();
            if (!user->ok()) {
                QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
            }
        }
        QTemporaryDir folder;
        QString path;
        std::optional<ReadOnlyFolder> locked;
        if (where == "vanished") {
            // The folder "gone" is not created, so there is no place for the file.
            path = folder.filePath("gone/passwords.txt");
        } else if (where == "read-only") {
            path = folder.filePath("passwords.txt");
            writeFile(path, "kept\r\n");
            // The file is written before it and its folder are closed to writing. With both
            // closed, neither replacing nor rewriting can work.
            QVERIFY(::chmod(path.toLocal8Bit().constData(), 0444) == 0);
            QVERIFY(locked.emplace(folder.path()).ok());
        } else {
            path = where;
        }
        saveAs(t, path);
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        const QString text = QString::fromStdString(t.dialogs.messages[0].text);
        // "Error:  " is 8 characters and the line break 2, so a length above 10 plus the path
        // means that some reason stands between them. Its wording is left open because it differs
        // from row to row.
        QVERIFY2(text.startsWith("Error:  ") && text.endsWith(path) && text.size() > 10 + path.size(),
                 qPrintable(text));
        if (where == "read-only") {
            QCOMPARE(readFile(path), QByteArray("kept\r\n"));
            // The old file is the folder's sole entry, so the failed save left no temporary file
            // beside it.
            QCOMPARE(entries(folder.path()), QStringList{"passwords.txt"});
        }
    }

    void aSaveThatDoesNotFitKeepsTheOldFileAndSaysWhy_data() {
        QTest::addColumn<QByteArray>("old"); // none: no file there before
        QTest::addColumn<bool>("readOnlyFolder");
        // 15 bytes, well under the 8192-byte limit. Repeated 800 times it makes 12,000 bytes,
        // which is over the limit and also longer than the 11,752 bytes being saved.
        const QByteArray old = "old passwords\r\n";
        QTest::newRow("over an existing file") << old << false;
        QTest::newRow("as a new file") << QByteArray() << false;
        // Rewritten in place: the room the longer text needs is missing before any old byte changes.
        QTest::newRow("over a file in a read-only folder") << old << true;
        // Longer than the limit already, so the rewrite fails part-way and puts the old bytes back.
        QTest::newRow("over a longer file in a read-only folder") << old.repeated(800) << true;
    }
    void aSaveThatDoesNotFitKeepsTheOldFileAndSaysWhy() {
        QFETCH(QByteArray, old);
        QFETCH(bool, readOnlyFolder);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        // 11,750 characters and CR LF: more than the 8 KB that fit, less than Qt's write buffer.
        t.controls().txtPasswords->setPlainText(QString(11750, 'x'));
        std::optional<UnprivilegedUser> user;
        // The identity changes only in the rows that need a locked folder; in the others && stops
        // before emplace() and the user stays as it was.
        if (readOnlyFolder && !user.emplace().ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir folder;
        const QString path = folder.filePath("passwords.txt");
        // An empty value means that no file is created, so the save starts from an empty folder.
        if (!old.isEmpty()) {
            writeFile(path, old);
        }
        {
            std::optional<ReadOnlyFolder> locked;
            if (readOnlyFolder) {
                QVERIFY(locked.emplace(folder.path()).ok());
            }
            // Set after the old file is written, since the 12,000-byte one would not fit under it.
            // The limit binds the whole process, so the block ends right after the save, before
            // results are compared and logged.
            const FileSizeLimit limit(8192);
            QVERIFY(limit.ok());
            saveAs(t, path);
        }
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        // The middle part is the system's own text for EFBIG, so the user learns the actual reason
        // and not just that the save failed.
        QCOMPARE(t.dialogs.messages[0].text, "Error:  File too large\r\n" + path.toStdString());
        if (!old.isEmpty()) {
            QCOMPARE(readFile(path), old);
            QCOMPARE(entries(folder.path()), QStringList{"passwords.txt"});
        } else {
            // No partly written file may stay behind where there was none before.
            QCOMPARE(entries(folder.path()), QStringList{});
        }
    }

    // A folder the user may not add to, holding a file the user may write: the file is rewritten.
    void savingOverAFileInAReadOnlyFolderRewritesIt_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("longer than the new text")
            << QByteArray("old contents that are longer than the new\r\n");
        QTest::newRow("shorter than the new text") << QByteArray("old\r\n");
    }
    void savingOverAFileInAReadOnlyFolderRewritesIt() {
        QFETCH(QByteArray, old);
        const UnprivilegedUser user;
        if (!user.ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString kept = home.filePath("state/zelvane");
        TestProgram t(std::chrono::milliseconds(4), ZELVANE_APP_FOLDER,
                      QFile::encodeName(kept).toStdString());
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("new passwords");
        const QString path = folder.filePath("passwords.txt");
        writeFile(path, old);
        QVERIFY(::chmod(path.toLocal8Bit().constData(), 0640) == 0);
        {
            const ReadOnlyFolder locked(folder.path());
            QVERIFY(locked.ok());
            saveAs(t, path);
        }
        QVERIFY2(t.dialogs.messages.empty(), firstMessage(t));
        QCOMPARE(readFile(path), QByteArray("new passwords\r\n"));
        QCOMPARE(fileMode(path), mode_t{0640});
        QCOMPARE(entries(folder.path()), QStringList{"passwords.txt"});
        // The old text was kept there while the file was rewritten, and went once the new was on disk.
        QCOMPARE(fileMode(kept), mode_t{0700});
        QCOMPARE(fileMode(home.filePath("state")), mode_t{0700});
        QCOMPARE(entries(kept), QStringList{".lock"});
    }

    // Where the old text cannot be kept aside, the file is not rewritten at all, and the box says why.
    void aFileIsRewrittenOnlyWhenItsOldTextCanBeKept_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why"); // %1 for the private folder
        QTest::newRow("no private folder") << "none"
                                           << "the user has no private folder for it";
        QTest::newRow("a private folder others may enter") << "open"
                                                           << "%1: it is not a folder of the user's alone";
        QTest::newRow("a link in place of the private folder")
            << "link"
            << "%1: it is not a folder of the user's alone";
        QTest::newRow("a file that may be written but not read") << "write-only"
                                                                 << "the file cannot be read";
    }
    void aFileIsRewrittenOnlyWhenItsOldTextCanBeKept() {
        QFETCH(QString, where);
        QFETCH(QString, why);
        const UnprivilegedUser user;
        if (!user.ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir folder;
        QTemporaryDir home;
        std::optional<std::filesystem::path> kept = QFile::encodeName(home.filePath("zelvane")).toStdString();
        if (where == "none") {
            kept.reset();
        } else if (where == "open") {
            QVERIFY(QDir().mkdir(home.filePath("zelvane")));
            QVERIFY(::chmod(kept->c_str(), 0755) == 0);
        } else if (where == "link") {
            QVERIFY(QDir().mkdir(home.filePath("elsewhere")));
            QVERIFY(::chmod(QFile::encodeName(home.filePath("elsewhere")).constData(), 0700) == 0);
            QVERIFY(QFile::link(home.filePath("elsewhere"), home.filePath("zelvane")));
        }
        TestProgram t(std::chrono::milliseconds(4), ZELVANE_APP_FOLDER, kept);
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("new passwords");
        const QString path = folder.filePath("passwords.txt");
        writeFile(path, "old\r\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), where == "write-only" ? 0200 : 0600) == 0);
        {
            const ReadOnlyFolder locked(folder.path());
            QVERIFY(locked.ok());
            saveAs(t, path);
        }
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(QString::fromStdString(t.dialogs.messages[0].text),
                 "Error:  Its folder takes no new file, and its old text could not be kept aside while it "
                 "is rewritten (" +
                     QString(why).replace("%1", home.filePath("zelvane")) + "); choose another folder\r\n" +
                     path);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(readFile(path), QByteArray("old\r\n"));
        QCOMPARE(entries(folder.path()), QStringList{"passwords.txt"});
    }

    // A write that fails part-way puts the old text back from the copy; when that fails too, the copy
    // stays, the box says where, and the next start tells of it.
    void aRewriteThatFailsPartWayKeepsTheOldText_data() {
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("putBack");
        // The size limit drops to 4 KiB once the copy is kept, past the new text's start.
        QTest::newRow("the old text fits back") << 3000 << 6000 << true;
        QTest::newRow("the old text does not fit back either") << 6000 << 5000 << false;
    }
    void aRewriteThatFailsPartWayKeepsTheOldText() {
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(bool, putBack);
        const UnprivilegedUser user;
        if (!user.ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString kept = home.filePath("zelvane");
        const QString path = folder.filePath("passwords.txt");
        const QByteArray old(oldSize, 'o');
        writeFile(path, old);
        std::optional<FileSizeLimit> limit;
        QString reason;
        {
            const ReadOnlyFolder locked(folder.path());
            QVERIFY(locked.ok());
            const SaveSetup setup{QFile::encodeName(kept).toStdString(), [&limit](RewriteStep step) {
                                      if (step == RewriteStep::CopyKept) {
                                          limit.emplace(4096);
                                      }
                                  }};
            reason = writeTextFile(path, QByteArray(newSize, 'n'), setup);
            limit.reset();
        }
        const std::vector<LeftoverCopy> left = leftoverCopies(QFile::encodeName(kept).toStdString());
        if (putBack) {
            QCOMPARE(reason, QStringLiteral("File too large"));
            QCOMPARE(entries(kept), QStringList{".lock"});
            QVERIFY(left.empty());
        } else {
            QCOMPARE(left.size(), 1u);
            const QString copy = QFile::decodeName(QByteArray::fromStdString(left[0].copy.string()));
            QCOMPARE(reason, "File too large; its old text is kept in " + copy);
            QCOMPARE(QFile::decodeName(QByteArray::fromStdString(left[0].file.string())), path);
            QCOMPARE(readFile(copy), old);
            QCOMPARE(fileMode(copy), mode_t{0600});
        }
        if (putBack) {
            QCOMPARE(readFile(path), old);
        }
    }

    // The copy is named after the file, cut short for a long name, and never inside a letter: the
    // name the box gives is one that leads to the copy.
    void theBoxLeadsToTheKeptCopyOfALongName() {
        const UnprivilegedUser user;
        if (!user.ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString kept = home.filePath("zelvane");
        const QString path = folder.filePath(QString(79, 'a') + QStringLiteral("\u00e9t\u00e9.txt"));
        writeFile(path, QByteArray(6000, 'o'));
        std::optional<FileSizeLimit> limit;
        QString reason;
        {
            const ReadOnlyFolder locked(folder.path());
            QVERIFY(locked.ok());
            const SaveSetup setup{QFile::encodeName(kept).toStdString(), [&limit](RewriteStep step) {
                                      if (step == RewriteStep::CopyKept) {
                                          limit.emplace(4096);
                                      }
                                  }};
            reason = writeTextFile(path, QByteArray(5000, 'n'), setup);
            limit.reset();
        }
        const QString told = QStringLiteral("File too large; its old text is kept in ");
        QVERIFY2(reason.startsWith(told), qPrintable(reason));
        const QString copy = reason.mid(told.size());
        QCOMPARE(readFile(copy), QByteArray(6000, 'o'));
        QVERIFY2(QFileInfo(copy).fileName().startsWith(QString(79, 'a') + "."), qPrintable(copy));
    }

    // A save that never finished left a copy of a file's old text: the next start says where it is
    // and whose it is. What no rewrite needs any more (no complete record, no copy) goes silently.
    void aStartTellsOfACopyASaveLeftBehind() {
        QTemporaryDir home;
        const QString kept = home.filePath("zelvane");
        QVERIFY(QDir().mkdir(kept));
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0700) == 0);
        writeFile(kept + "/passwords.txt.41-0.old", "old passwords\r\n");
        writeFile(kept + "/passwords.txt.41-0.old.for", QByteArray("/home/user/passwords.txt", 25));
        writeFile(kept + "/unrecorded.txt.42-0.old", "never rewritten");
        writeFile(kept + "/half-recorded.txt.43-0.old", "never rewritten");
        writeFile(kept + "/half-recorded.txt.43-0.old.for", "/home/user/half");
        writeFile(kept + "/removed.txt.44-0.old.for", QByteArray("/home/user/removed.txt", 23));
        TestProgram t(std::chrono::milliseconds(4), ZELVANE_APP_FOLDER,
                      QFile::encodeName(kept).toStdString());
        QVERIFY(t.program.Form_Load());
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        QCOMPARE(t.dialogs.messages[0].icon, MessageIcon::Warning);
        const std::string copy = QFile::encodeName(kept).toStdString() + "/passwords.txt.41-0.old";
        QCOMPARE(t.dialogs.messages[0].text,
                 "Zelvane stopped while it was saving over\r\n/home/user/passwords.txt\r\nwhich may now hold "
                 "only part of the new text. The text it held before is kept in\r\n" +
                     copy +
                     "\r\nCopy it back if you need it, and delete the copy once you do not: it may hold "
                     "passwords.");
        QCOMPARE(entries(kept),
                 (QStringList{".lock", "passwords.txt.41-0.old", "passwords.txt.41-0.old.for"}));
    }

    // A record that cannot be read now may yet be read later, and its copy may be the only old text
    // of a file that was half rewritten: neither goes, and a later start tells of them.
    void aCopyWhoseRecordCannotBeReadIsLeftAlone() {
        QTemporaryDir home;
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
        const QString kept = home.filePath("zelvane");
        QVERIFY(QDir().mkdir(kept));
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0700) == 0);
        const QString copy = kept + "/passwords.txt.41-0.old";
        const QString record = copy + ".for";
        writeFile(copy, "old passwords\r\n");
        writeFile(record, QByteArray("/home/user/passwords.txt", 25));
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0) {
            QVERIFY(nobody != nullptr);
            for (const QString& path : {kept, copy, record}) {
                QVERIFY(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
            }
        }
        QVERIFY(::chmod(QFile::encodeName(record).constData(), 0) == 0);
        std::vector<LeftoverCopy> left;
        {
            const UnprivilegedUser user;
            if (!user.ok()) {
                QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
            }
            left = leftoverCopies(QFile::encodeName(kept).toStdString());
        }
        QVERIFY(left.empty());
        QCOMPARE(entries(kept),
                 (QStringList{".lock", "passwords.txt.41-0.old", "passwords.txt.41-0.old.for"}));
        QVERIFY(::chmod(QFile::encodeName(record).constData(), 0600) == 0);
        const UnprivilegedUser user;
        left = leftoverCopies(QFile::encodeName(kept).toStdString());
        QCOMPARE(left.size(), 1u);
        QCOMPARE(QString::fromStdString(left[0].file.string()), QStringLiteral("/home/user/passwords.txt"));
    }

    // Whoever reads a pipe, or nobody: the save returns, and the pipe stays a pipe.
    void savingOntoAPipeNeverWaits_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("failure");
        // An empty failure text means that the save must succeed. With "leaves" the reader goes
        // away while text is still to come, which gives the system's message for EPIPE. SIGPIPE,
        // which such a write raises, ends a process by default, so the save must cope with it for
        // the row to pass.
        QTest::newRow("no reader") << "none"
                                   << "No program is reading from it";
        QTest::newRow("a reader that takes it all") << "all"
                                                    << "";
        QTest::newRow("a reader that leaves early") << "leaves"
                                                    << "Broken pipe";
    }
    void savingOntoAPipeNeverWaits() {
        QFETCH(QString, reader);
        QFETCH(QString, failure);
        QTemporaryDir folder;
        const QString path = folder.filePath("pipe");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        // More than a pipe holds, so the save goes on only as the reader takes the text.
        const QByteArray text(70000, 'x');
        t.controls().txtPasswords->setPlainText(QString::fromLatin1(text));
        int readEnd = -1;
        int keepOpen = -1; // a writer of the test's own, so the reader sees no end before the save's
        QByteArray received;
        std::thread readerThread;
        if (reader != "none") {
            // A non-blocking open for reading returns at once although nobody writes yet. It must
            // come first: a non-blocking open for writing fails as long as the pipe has no reader.
            readEnd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            keepOpen = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            QVERIFY(readEnd >= 0 && keepOpen >= 0);
            // Clearing O_NONBLOCK makes read() wait for data. Otherwise it would return -1 on an
            // empty pipe and the loop would end before the save had begun.
            QVERIFY(::fcntl(readEnd, F_SETFL, 0) == 0);
            // `received` is shared by reference and belongs to this thread until the join; the
            // test reads it only after that.
            readerThread = std::thread([&received, readEnd, leaves = reader == "leaves"] {
                char chunk[4096];
                ssize_t got = 0;
                // The early leaver takes a single byte, so the save is under way when the reader
                // closes. The other one reads on until read() returns 0, which needs every writer
                // to have closed.
                while ((got = ::read(readEnd, chunk, leaves ? 1 : sizeof chunk)) > 0) {
                    received.append(chunk, got);
                    if (leaves) {
                        break;
                    }
                }
                ::close(readEnd);
            });
        }
        saveAs(t, path);
        // keepOpen is closed before the join: while it is open the patient reader sees no end of
        // data, and join() would wait for ever.
        if (readerThread.joinable()) {
            ::close(keepOpen);
            readerThread.join();
        }
        if (failure.isEmpty()) {
            QVERIFY2(t.dialogs.messages.empty(), firstMessage(t));
            QCOMPARE(received, text + "\r\n");
        } else {
            QCOMPARE(t.dialogs.messages.size(), 1u);
            QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
            QCOMPARE(QString::fromStdString(t.dialogs.messages[0].text),
                     "Error:  " + failure + "\r\n" + path);
        }
        // Replacing the target with a new file, as is done for regular files, would leave a plain
        // file here.
        QVERIFY(isFifo(path));
    }

    // What the system says of a target decides how it is saved onto; the choice stands apart so the
    // superuser, whom permissions do not bind, can check it too.
    void eachTargetIsSavedOntoAsItAllows_data() {
        QTest::addColumn<TargetKind>("kind");
        QTest::addColumn<bool>("folderTakesNewFiles");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<SaveMethod>("method");
        using K = TargetKind;
        using M = SaveMethod;
        // No file exists, so the writable flag is false, yet a whole new file can be put in the
        // folder.
        QTest::newRow("a new file") << K::Missing << true << false << M::ReplaceWhole;
        QTest::newRow("a file in a writable folder") << K::RegularFile << true << true << M::ReplaceWhole;
        QTest::newRow("a writable file in a read-only folder")
            << K::RegularFile << false << true << M::RewriteInPlace;
        // With nothing writable the choice is still ReplaceWhole. That attempt fails, and
        // aFailedSaveIsReportedAndLeavesTheOldFile checks that the old bytes survive it.
        QTest::newRow("a read-only file in a read-only folder")
            << K::RegularFile << false << false << M::ReplaceWhole;
        // The kind outweighs the two flags: a pipe or character device is written through, and a
        // socket, disk or folder refused, even where a regular file with the same flags would be
        // replaced.
        QTest::newRow("a pipe in a writable folder") << K::Fifo << true << true << M::WriteThrough;
        QTest::newRow("a terminal or the null device")
            << K::CharacterDevice << true << true << M::WriteThrough;
        QTest::newRow("a socket") << K::Socket << true << true << M::Refuse;
        QTest::newRow("a disk") << K::BlockDevice << true << true << M::Refuse;
        QTest::newRow("a folder") << K::Folder << true << true << M::Refuse;
    }
    void eachTargetIsSavedOntoAsItAllows() {
        QFETCH(TargetKind, kind);
        QFETCH(bool, folderTakesNewFiles);
        QFETCH(bool, fileWritable);
        QFETCH(SaveMethod, method);
        // The choice depends on these three values alone, so this test needs neither a program nor
        // a file on disk.
        QCOMPARE(chooseSaveMethod(SaveTarget{kind, folderTakesNewFiles, fileWritable}), method);
    }

    // The rule of the system's protected_symlinks, and more: the folder need not be sticky.
    void aLinkIsFollowedOnlyWhereNoOtherUserCouldHavePlantedIt_data() {
        QTest::addColumn<LinkFacts>("link");
        QTest::addColumn<bool>("followed");
        QTest::newRow("the user's own, in /tmp") << LinkFacts{kUser, 0, S_IFDIR | 01777} << true;
        QTest::newRow("root's, in /tmp") << LinkFacts{0, 0, S_IFDIR | 01777} << true;
        QTest::newRow("another user's, in /tmp") << LinkFacts{kOtherUser, 0, S_IFDIR | 01777} << false;
        QTest::newRow("another user's, in a folder everyone may write, not sticky")
            << LinkFacts{kOtherUser, 0, S_IFDIR | 0777} << false;
        QTest::newRow("another user's, in the user's folder that the group may write")
            << LinkFacts{kOtherUser, kUser, S_IFDIR | 0770} << false;
        QTest::newRow("another user's, in a shared folder of theirs")
            << LinkFacts{kOtherUser, kOtherUser, S_IFDIR | 01777} << true;
        QTest::newRow("a third user's, in a shared folder of another")
            << LinkFacts{kThirdUser, kOtherUser, S_IFDIR | 01777} << false;
        QTest::newRow("another user's, in a folder only its owner may write")
            << LinkFacts{kOtherUser, 0, S_IFDIR | 0755} << true;
    }
    void aLinkIsFollowedOnlyWhereNoOtherUserCouldHavePlantedIt() {
        QFETCH(LinkFacts, link);
        QFETCH(bool, followed);
        QCOMPARE(linkRefusal(link, kUser), followed ? QString() : kOthersLink);
    }

    void onlyTheUsersOwnAndRootsFilesAreWritten() {
        QCOMPARE(ownerRefusal(kUser, kUser), QString());
        QCOMPARE(ownerRefusal(0, kUser), QString());
        QCOMPARE(ownerRefusal(kOtherUser, kUser), kOthersFile);
        QCOMPARE(ownerRefusal(kUser, 0), kOthersFile);
    }

    // Another user plants, in a folder everyone may write to, something under the name the user saves
    // to. The results never reach them, and the box says why.
    void whatAnotherUserPlantsUnderTheNameIsNotWrittenInto_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("failure");
        QTest::newRow("their link into a folder of theirs") << "link to a new file" << kOthersLink;
        QTest::newRow("their link to a file of theirs everyone may write")
            << "link to their file" << kOthersLink;
        QTest::newRow("their file everyone may write") << "their file" << kOthersFile;
        QTest::newRow("the user's own link to a file of the user's") << "own link" << QString();
    }
    void whatAnotherUserPlantsUnderTheNameIsNotWrittenInto() {
        QFETCH(QString, planted);
        QFETCH(QString, failure);
        if (!failure.isEmpty() && ::geteuid() != 0) {
            QSKIP("only root can make files another user's; the rule itself is checked above");
        }
        QTemporaryDir folder;
        const QString shared = folder.filePath("shared");
        const QString theirs = folder.filePath("theirs");
        QVERIFY(QDir().mkdir(shared) && QDir().mkdir(theirs));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        QVERIFY(::chmod(QFile::encodeName(theirs).constData(), 0777) == 0);
        const QString path = shared + "/passwords.txt";
        const QString theirFile = theirs + "/passwords.txt";
        const QString ownFile = folder.filePath("own.txt");
        if (planted == "link to a new file") {
            QVERIFY(QFile::link(theirFile, path) && giveAway(path) && giveAway(theirs));
        } else if (planted == "link to their file") {
            writeFile(theirFile, "theirs\n");
            QVERIFY(::chmod(QFile::encodeName(theirFile).constData(), 0666) == 0);
            QVERIFY(giveAway(theirFile) && QFile::link(theirFile, path) && giveAway(path));
        } else if (planted == "their file") {
            writeFile(path, "theirs\n");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
            QVERIFY(giveAway(path));
        } else {
            writeFile(ownFile, "old\r\n");
            QVERIFY(QFile::link(ownFile, path));
        }
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("secret");
        saveAs(t, path);
        if (failure.isEmpty()) {
            QVERIFY2(t.dialogs.messages.empty(), firstMessage(t));
            QCOMPARE(readFile(ownFile), QByteArray("secret\r\n"));
            return;
        }
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        QCOMPARE(QString::fromStdString(t.dialogs.messages[0].text), "Error:  " + failure + "\r\n" + path);
        if (planted == "link to a new file") {
            QCOMPARE(entries(theirs), QStringList());
        } else {
            QCOMPARE(readFile(planted == "their file" ? path : theirFile), QByteArray("theirs\n"));
        }
    }

    // Another user swaps something in after the name was checked and before the save opens it: a link
    // at the name, or something else in place of its folder, in folders others may write to. Nothing
    // reaches what a link leads to. A link at the name is replaced, as any rename replaces what is at
    // a name; a folder that is no longer the one checked fails the save, since the file would land
    // wherever the other user chose.
    void whatIsSwappedInAfterTheCheckIsNotWrittenThrough_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("existing");       // the user's file is at the name when it is checked
        QTest::addColumn<bool>("readOnlyFolder"); // so that the file is rewritten in place
        QTest::addColumn<QString>("failure");
        const QString changed = QStringLiteral("It changed while it was being saved");
        QTest::newRow("a link at a new name") << "link at the name" << false << false << QString();
        QTest::newRow("a link in place of the user's file")
            << "link at the name" << true << false << QString();
        QTest::newRow("a link in place of the folder") << "link for the folder" << false << false << changed;
        QTest::newRow("another folder in place of the folder")
            << "folder for the folder" << true << false << changed;
        QTest::newRow("a link in place of a file rewritten in place")
            << "link at the name" << true << true << changed;
        QTest::newRow("a link in place of the folder of a file rewritten in place")
            << "link for the folder" << true << true << changed;
    }
    void whatIsSwappedInAfterTheCheckIsNotWrittenThrough() {
        QFETCH(QString, change);
        QFETCH(bool, existing);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, failure);
        std::optional<UnprivilegedUser> user;
        if (readOnlyFolder && !user.emplace().ok()) {
            QSKIP("the superuser cannot act as nobody here, and permissions do not bind it");
        }
        QTemporaryDir base;
        QTemporaryDir home;
        const QString shared = base.filePath("shared");
        const QString folder = shared + "/sub";
        const QString theirs = base.filePath("theirs");
        const QString path = folder + "/passwords.txt";
        const QString theirFile = theirs + "/passwords.txt";
        QVERIFY(QDir().mkpath(folder) && QDir().mkdir(theirs));
        for (const QString& everyones : {shared, folder, theirs}) {
            QVERIFY(::chmod(QFile::encodeName(everyones).constData(), 0777) == 0);
        }
        writeFile(theirFile, "theirs\n");
        QVERIFY(::chmod(QFile::encodeName(theirFile).constData(), 0666) == 0);
        if (!readOnlyFolder && ::geteuid() == 0) {
            QVERIFY(giveAway(theirFile) && giveAway(theirs));
        }
        if (existing) {
            writeFile(path, "old\r\n");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        }
        const auto enc = [](const QString& name) { return QFile::encodeName(name); };
        // What the other user does; a folder the user may not add to is opened to them for it.
        const auto swap = [&] {
            QVERIFY(::chmod(enc(folder).constData(), 0777) == 0);
            if (change == "link at the name") {
                QVERIFY(!existing ||
                        ::rename(enc(path).constData(), enc(folder + "/moved.txt").constData()) == 0);
                QVERIFY(::symlink(enc(theirFile).constData(), enc(path).constData()) == 0);
            } else {
                QVERIFY(::rename(enc(folder).constData(), enc(folder + ".old").constData()) == 0);
                QVERIFY(change == "link for the folder"
                            ? ::symlink(enc(theirs).constData(), enc(folder).constData()) == 0
                            : QDir().mkdir(folder));
            }
            QVERIFY(!readOnlyFolder || ::chmod(enc(folder).constData(), 0555) == 0);
        };
        QString reason;
        {
            std::optional<ReadOnlyFolder> locked;
            if (readOnlyFolder) {
                QVERIFY(locked.emplace(folder).ok());
            }
            const SaveSetup setup{enc(home.filePath("zelvane")).toStdString(), {}, swap};
            reason = writeTextFile(path, "secret\r\n", setup);
        }
        ::chmod(enc(folder + ".old").constData(), 0755);
        QCOMPARE(reason, failure);
        QCOMPARE(entries(theirs), QStringList{"passwords.txt"});
        QCOMPARE(readFile(theirFile), QByteArray("theirs\n"));
        if (failure.isEmpty()) {
            struct stat saved {};
            QVERIFY(::lstat(enc(path).constData(), &saved) == 0 && S_ISREG(saved.st_mode));
            QCOMPARE(saved.st_uid, ::geteuid());
            QCOMPARE(readFile(path), QByteArray("secret\r\n"));
            QCOMPARE(fileMode(path), mode_t{0600}); // not the permissions of anything found there
        } else if (existing) {
            const QString old =
                change == "link at the name" ? folder + "/moved.txt" : folder + ".old/passwords.txt";
            QCOMPARE(readFile(old), QByteArray("old\r\n"));
        }
    }

    // /dev/stdout and /proc/self/fd/N lead to what the process holds open: a file there is replaced
    // under its own name, as any file is.
    void aFileTheProcessHoldsOpenIsSavedOntoByItsName() {
        QTemporaryDir folder;
        const QString path = folder.filePath("out.txt");
        writeFile(path, "old\r\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const UniqueFd held(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
        QVERIFY(held.isOpen());
        QCOMPARE(writeTextFile("/proc/self/fd/" + QString::number(held.get()), "new\r\n"), QString());
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
        QCOMPARE(fileMode(path), mode_t{0640});
        QCOMPARE(entries(folder.path()), QStringList{"out.txt"});
    }

    void openHandsTheExactNameToTheEditor() {
        // A stand-in for the desktop's opener, first on PATH, records its arguments.
        QTemporaryDir bin;
        const QString record = bin.filePath("arguments");
        const QString opener = bin.filePath("xdg-open");
        // The script records the number of arguments and then each one ended by a NUL, the one
        // byte a file name cannot hold. It writes to a temporary name and renames at the end, so
        // the record is complete as soon as it exists.
        writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.tmp\"\nfor a in \"$@\"; do printf '%s\\0' "
                          "\"$a\" >> \"$0.tmp\"; done\n"
                          "mv \"$0.tmp\" \"" +
                              record.toLocal8Bit() + "\"\n");
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        // The old PATH stays behind the new folder because the script itself needs it to find mv.
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);

        // The name packs in what a shell would split, expand or run: spaces, a command
        // substitution, a semicolon, quotes and a backtick. A shell that read it unquoted could
        // create a file called pwned.
        const QString name = bin.filePath("-n my $(touch pwned); 'odd\" file`.txt");
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.openNames = {name};
        t.controls().mnuFileOpen->trigger();
        // The opener runs as a process of its own, so the record turns up some time after
        // trigger() returns; QTRY_VERIFY keeps checking for it while events are handled.
        QTRY_VERIFY(QFile::exists(record));
        qputenv("PATH", oldPath);
        // One argument, equal to the name byte for byte and closed by the script's NUL.
        QCOMPARE(readFile(record), QByteArray("1\n") + name.toLocal8Bit() + '\0');
        // A relative touch would land in the working directory of whatever ran it, so both the
        // script's folder and the test's own are checked.
        QVERIFY(!QFile::exists(bin.filePath("pwned")));
        QVERIFY(!QFile::exists("pwned"));
        QCOMPARE(t.dialogs.openDialogs, 1);
    }

    // When the opener is missing or fails (a handler that is a terminal editor, with no terminal to
    // run it in), a box names the file; when it opens the file, nothing is said.
    void anOpenerThatFailsIsToldWithTheFileName_data() {
        QTest::addColumn<QByteArray>("opener"); // the stand-in's script; null for none
        QTest::addColumn<QString>("reason");    // empty when nothing is to be told
        QTest::newRow("it opens the file") << QByteArray("exit 0") << QString();
        QTest::newRow("the handler cannot run")
            << QByteArray("echo 'x-terminal-emulator: not found' >&2; exit 4")
            << QStringLiteral("No program opened the file (xdg-open ended with status 4)");
        QTest::newRow("a tool is missing")
            << QByteArray("exit 3")
            << QStringLiteral("No program opened the file (xdg-open ended with status 3)");
        QTest::newRow("it is killed")
            << QByteArray("kill -9 $$")
            << QStringLiteral("No program opened the file (xdg-open was ended by signal 9)");
        QTest::newRow("there is no opener")
            << QByteArray()
            << QStringLiteral("No program to open files with was found (xdg-open is not installed)");
    }
    void anOpenerThatFailsIsToldWithTheFileName() {
        QFETCH(QByteArray, opener);
        QFETCH(QString, reason);
        const StandInOpener standIn(opener);
        const QString name = standIn.path("notes for later.txt");
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.openNames = {name};
        t.controls().mnuFileOpen->trigger();
        if (!opener.isNull()) {
            // Once it is reaped, whatever it had to say has been said.
            QTRY_VERIFY_WITH_TIMEOUT(standIn.reaped(), kProcessMs);
        }
        if (reason.isEmpty()) {
            QCOMPARE(firstMessage(t), "");
            return;
        }
        QCOMPARE(t.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(t.dialogs.messages[0].title, std::string("Opening File"));
        QCOMPARE(t.dialogs.messages[0].icon, MessageIcon::Critical);
        QCOMPARE(QString::fromStdString(t.dialogs.messages[0].text),
                 QStringLiteral("Error:  ") + reason + QStringLiteral("\r\n") + name);
    }

    // The window ignores SIGXFSZ for its own saves; the program it starts to open a file does not.
    void theOpenerGetsTheFileSizeSignalBack() {
        const StandInOpener standIn("grep SigIgn /proc/$$/status > \"$0.ignored\"");
        const QString name = standIn.path("notes.txt");
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        struct sigaction before {};
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        QCOMPARE(::sigaction(SIGXFSZ, &ignore, &before), 0);
        t.dialogs.openNames = {name};
        t.controls().mnuFileOpen->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(standIn.reaped(), kProcessMs);
        ::sigaction(SIGXFSZ, &before, nullptr);
        const QByteArray line = readFile(standIn.path("xdg-open.ignored")).trimmed();
        QVERIFY2(line.startsWith("SigIgn:"), line.constData());
        const unsigned long long ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        QCOMPARE(ignored & (1ULL << (SIGXFSZ - 1)), 0ULL);
    }

    // An opener runs as long as the editor it starts, may be: the window goes on meanwhile, a failure
    // at its end is still told, and one still running when the window goes is left to run.
    void aLongOpenerIsWatchedWithoutWaitingFor() {
        const StandInOpener standIn("read status < \"$0.fifo\"; exit $status");
        const QString fifo = standIn.path("xdg-open.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString name = standIn.path("long.txt");
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.openNames = {name};
        t.controls().mnuFileOpen->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(standIn.pid() > 0, kProcessMs);
        QCOMPARE(firstMessage(t), "");
        bool told = false; // once only: the macro tries its condition once more at the end
        QTRY_VERIFY_WITH_TIMEOUT(told || (told = tellFifo(fifo, "4\n")), kProcessMs);
        QTRY_COMPARE_WITH_TIMEOUT(t.dialogs.messages.size(), std::size_t(1), kProcessMs);
        QVERIFY(QString::fromStdString(t.dialogs.messages[0].text).endsWith(name));
    }
    void anOpenerStillRunningOutlivesTheWindow() {
        const StandInOpener standIn("read status < \"$0.fifo\"; exit $status");
        const QString fifo = standIn.path("xdg-open.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        pid_t pid = 0;
        {
            TestProgram t;
            QVERIFY(t.program.Form_Load());
            t.dialogs.openNames = {standIn.path("long.txt")};
            t.controls().mnuFileOpen->trigger();
            QTRY_VERIFY_WITH_TIMEOUT((pid = standIn.pid()) > 0, kProcessMs);
        }
        // It still reads what it waits for.
        bool told = false;
        QTRY_VERIFY2_WITH_TIMEOUT(told || (told = tellFifo(fifo, "0\n")),
                                  "the opener was stopped with the window", kProcessMs);
        // A child of this process once nothing watches it any more.
        ::waitpid(pid, nullptr, 0);
    }

    void openCancelledStartsNothing() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        // No name is queued, so the dialog comes back cancelled; the count shows that it was asked
        // exactly once.
        t.controls().mnuFileOpen->trigger();
        QCOMPARE(t.dialogs.openDialogs, 1);
    }
};

// The signals as the window's start-up sets them, and no other way: a save under a file size limit
// meets here what it meets in the window.
int main(int argc, char** argv) {
    setUpSignals();
    QApplication application(argc, argv);
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "FileCommandsTest.moc"
