#pragma once
// The word database: opened once at start-up, read for each passphrase, closed at shutdown. The file
// may come from anywhere the user lets it, so it is read as untrusted input: only a regular file
// that passes the trust check (engine/words/FileTrust.h), only real tables, and no more rows than a word
// table can sensibly hold. The file is read once, through the descriptor whose fstat passed the check,
// and SQLite reads those bytes from memory, so what is found of a table the first time it is needed
// (its size, and its words by number) holds until the close. Each table is read through once, into
// memory; once all six are, the connection and the file's bytes go, since nothing more is read.
#include "engine/MessageSink.h"
#include "engine/OneBased.h"
#include "engine/words/FileTrust.h"
#include "engine/words/NumberedWords.h"
#include "engine/words/SqliteHandles.h"
#include "engine/words/WordSource.h"
#include "engine/words/WordTableSizes.h"
#include "engine/words/WordTables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The most virtual-machine steps one statement may take before it is interrupted; reading a table of
// kMostWordsPerTable rows without an index takes well under a tenth of it.
inline constexpr long long kMostStepsPerStatement = 200'000'000;
// The largest database file read. A table of kMostWordsPerTable words of eight letters takes 17 bytes
// a row, and 34 with an index on its words; 64 a row leaves room for a second index and part-filled
// pages, for all six tables. A larger file is refused before it is read.
inline constexpr std::int64_t kMostDatabaseBytes = 6 * kMostWordsPerTable * 64;

// Why a word database did not open.
struct OpenFailure {
    // SQLite's error number and text; for a file refused before it was opened, number 0 and the
    // whole message, which names the file.
    int number = 0;
    std::string description;
    bool refused = false;
    // The description as the window translates it; an empty template for SQLite's own text.
    MessageText descriptionText = {};
};

// The open database and the file it came from; a passphrase run is given one to read from.
class WordDatabase final : public WordSource {
public:
    // Reports its failures through `messages`.
    explicit WordDatabase(MessageSink& messages) : messages_(messages) {}

    // Reads the file at `path` once it and, within `scope`, its folders pass the trust check, and
    // what was opened passes it again; opens those bytes read-only and checks that they are a word
    // database. The failure, or none. Whatever was open is closed.
    std::optional<OpenFailure> open(const std::string& path, TrustScope scope);
    // Another reader, for another thread, of the tables `opened` has read (readTables): their words
    // are shared, read-only, and it has no connection, so it reads nothing from SQLite or the file. A
    // table `opened` had not read reads as a closed database's. `opened` must not be read meanwhile on
    // another thread; it may close once this one is made.
    std::optional<OpenFailure> openShared(const WordDatabase& opened);
    // Reads the tables of words of `shortest` to `longest` letters now, those not read yet: what a
    // run on several threads needs before it shares them (openShared).
    void readTables(int shortest, int longest);
    // open, and the window's message on failure.
    bool Open_Database(const std::string& path, const std::string& advice = {},
                       TrustScope scope = TrustScope::FileAndFolders);
    // The same, with advice the window translates.
    bool Open_Database(const std::string& path, const MessageText& advice, TrustScope scope);
    // Closes the database; a message, and false, when none is open or it cannot be closed.
    bool Close_Database();
    bool isOpen() const { return open_; }
    // The file last opened, or tried.
    const std::string& path() const { return strDbPath; }
    // The connection, for checks of how it was opened; null when none is open, and once every table
    // has been read.
    sqlite3* handle() const { return dbWords.get(); }

    // Fills words[1..n] with n different words at random from one of the tables Char_3 to Char_8:
    // the records in the order `shuffle` gives, a missing number, a record that holds no proper word
    // or one whose word was drawn already skipped.
    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override;

    // How many words each of the tables Char_3 to Char_8 holds; 0 for a table that is missing, too
    // large or cannot be read, and for all of them when no database is open.
    WordTableSizes count() const override;

private:
    bool readFailure(int number, const std::string& description);
    bool threeTriesFailure();
    void showCloseFailure(int number, const std::string& description);

    // What was found of one of the six tables.
    struct WordTable {
        bool examined = false;
        bool stored = false; // a real table of the file
        // Its rows, counted no further than one past kMostWordsPerTable; none when they could not be.
        std::optional<std::int64_t> rows;
        // Its words by record number, read once and shared with the readers of openShared; null when
        // they could not be read.
        std::shared_ptr<const NumberedWords> words;
        // Why the rows could not be counted, or the words not read: SQLite's number and text.
        int errorNumber = 0;
        std::string errorText;
        // A word that two of its rows hold, in lower case; "" when none does.
        std::string twice;
    };
    // The facts of kTables[index], examined the first time it is asked for.
    WordTable& wordTable(std::size_t index) const;
    static void examine(sqlite3* db, std::size_t index, WordTable& facts);

    // Connects to `bytes`, read-only, and checks that they are a word database.
    std::optional<OpenFailure> connect(std::shared_ptr<const std::vector<unsigned char>> bytes);

    // Once every table is read, the connection and the bytes go.
    void releaseOnceAllRead() const;

    std::string strDbPath;
    bool open_ = false; // open, with or without a connection
    // The file's bytes, which the connection reads in place; declared before the connection so that
    // it closes first. Both go once the tables need them no more, which a count can find, so they
    // are mutable as the tables are.
    mutable std::shared_ptr<const std::vector<unsigned char>> bytes_;
    mutable SqliteDb dbWords; // the open word database, or none
    // Filled in as the tables are first needed, by reads and counts alike: a run that needs one table,
    // as most do, examines only that one.
    mutable std::array<WordTable, kWordTables> tables_;
    MessageSink& messages_;
};

// The window's text for an opening failure: "Error:  " with the number run into the description,
// as it has always read, then `advice` on lines of its own. A refusal stands alone.
std::string openFailureText(const OpenFailure& failure, const std::string& advice);
// The same text, as the window translates it.
MessageText openFailureMessage(const OpenFailure& failure, const MessageText& advice);
