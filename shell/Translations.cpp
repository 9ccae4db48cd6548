#include "shell/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {
// The texts in the code are English, so English needs no file.
bool isSource(const QString& language) {
    return language == QLatin1String("C") || language == QLatin1String("en") ||
           language.startsWith(QLatin1String("en_"));
}

// "de_DE" is tried before "de": a regional translation is preferred where there is one.
QStringList candidates(QString language) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{language};
    const qsizetype cut = language.indexOf(QLatin1Char('_'));
    if (cut > 0) {
        names.append(language.left(cut));
    }
    return names;
}
} // namespace

QStringList translationFolders(const std::optional<std::filesystem::path>& programFolder) {
    if (!programFolder) {
        return {};
    }
    const QDir folder(QString::fromStdString(programFolder->string()));
    return {folder.filePath(QStringLiteral("translations")),
            folder.filePath(QStringLiteral("../share/zelvane/translations"))};
}

Translations::Translations(const QStringList& folders, const QStringList& languages) {
    for (const QString& preferred : languages) {
        for (const QString& language : candidates(preferred)) {
            if (isSource(language)) {
                return;
            }
            for (const QString& folder : folders) {
                // load() falls back from "de_DE" to "de" itself; the file says which it found.
                if (program_.load(QStringLiteral("zelvane_") + language, folder)) {
                    language_ = program_.language();
                    QCoreApplication::installTranslator(&program_);
                    // Qt's own texts in the same language, where Qt has them.
                    if (qt_.load(QStringLiteral("qtbase_") + language_,
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                        QCoreApplication::installTranslator(&qt_);
                    }
                    return;
                }
            }
        }
    }
}

Translations::~Translations() {
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&program_);
}
