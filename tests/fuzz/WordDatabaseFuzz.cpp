// The word database, fed any bytes as the file named with --database: opened as the command line opens
// a named database, a file either opens or is refused with a reason, and the words of one that opens
// are drawn as a word source must give them.
#include "FuzzSupport.h"
#include "engine/words/DatabaseLocation.h"
#include "engine/words/WordDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PrivateFolder folder;
    const std::filesystem::path file = folder.path() / "words.db";
    writePrivateFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const DatabaseChoice choice = chooseDatabase(std::nullopt, file);
    CountingMessages messages;
    WordDatabase words(messages);
    if (const std::optional<OpenFailure> failure = words.open(choice.file.string(), choice.scope)) {
        require(!failure->description.empty(), "a database was refused without a reason");
        require(!words.isOpen(), "a refused database is open");
        return 0;
    }
    require(words.isOpen(), "an opened database is not open");
    // A record may hold no proper word, so a draw may fail short of the table's size; a table is
    // drawn whole up to a size that keeps an input fast.
    checkDraws(words, messages, DrawRules{false, 2000});
    require(words.Close_Database(), "an opened database did not close");
    return 0;
}
