#pragma once
// The word database: opened once at start-up, read for each passphrase, closed at shutdown.
#include "engine/WordTableSizes.h"
#include "engine/basPassphrase.h"

#include <cstdint>
#include <string>

// Opens strDbPath read-only and checks that it is a readable database; a message on failure, with
// `advice` on lines of its own after the error when it is given.
bool Open_Database(basPassphrase& engine, const std::string& advice = {});
// Closes the database; a message, and false, when none is open or it cannot be closed.
bool Close_Database(basPassphrase& engine);
// Fills astrWords[1..n] with n different words at random from one of the tables Char_3 to Char_8.
bool Read_Words(basPassphrase& engine, const std::string& table, std::int32_t n);

// How many words each of the tables Char_3 to Char_8 of the open database holds; 0 for a table that is
// missing or cannot be read, and for all of them when no database is open.
WordTableSizes countWordTables(const basPassphrase& engine);

// The table for a word length of 3 to 8; "" for any other length.
std::string tableForLength(int length);
