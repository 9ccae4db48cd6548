#pragma once
// The window's texts in the user's language: the program's own translation and Qt's, for its standard
// dialogs and buttons, installed for as long as this object lives.
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <filesystem>
#include <optional>

// Where the program's .qm files lie: translations/ beside the executable in the build folder, and
// ../share/zelvane/translations from it once installed.
QStringList translationFolders(const std::optional<std::filesystem::path>& programFolder);

class Translations {
public:
    // `languages` in the user's order of preference, as QLocale::uiLanguages gives them. The first
    // that is English, or that the program has a translation for, is taken.
    Translations(const QStringList& folders, const QStringList& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language taken, as in the file's name ("de", "pt_BR"); empty for English.
    QString language() const { return language_; }

private:
    QTranslator program_;
    QTranslator qt_;
    QString language_;
};
