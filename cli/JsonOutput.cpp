#include "cli/JsonOutput.h"

#include "engine/Wipe.h"
#include "engine/strength/StrengthRating.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <streambuf>

namespace {
using Json = nlohmann::json;

// Counts what is written, keeping none of it, so the text can be reserved at its size.
class CountingBuffer final : public std::streambuf {
public:
    std::size_t size() const { return size_; }

protected:
    int overflow(int c) override {
        ++size_;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        size_ += static_cast<std::size_t>(count);
        return count;
    }

private:
    std::size_t size_ = 0;
};

// Appends to a string reserved beforehand, so the text never moves to a new buffer.
class AppendingBuffer final : public std::streambuf {
public:
    explicit AppendingBuffer(std::string& text) : text_(text) {}

protected:
    int overflow(int c) override {
        text_ += static_cast<char>(c);
        return c;
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        text_.append(data, static_cast<std::size_t>(count));
        return count;
    }

private:
    std::string& text_;
};

Json figure(double bits, bool exact) {
    return Json{{"bits", shownBits(bits)}, {"kind", exact ? "exact" : "bound"}};
}

void write(std::streambuf& buffer, const Json& document) {
    std::ostream stream(&buffer);
    stream << document << '\n';
}
} // namespace

std::string jsonText(std::vector<std::string>& list, const Settings& settings, const JsonStrength& strength) {
    Json document = Json::object();
    document["settings"] = toText(settings);
    document["strength"] = Json{{"shannon", figure(strength.bits.shannon, strength.exact)},
                                {"minEntropy", figure(strength.bits.minEntropy, strength.exact)},
                                {"rating", ratingName(rateStrength(strength.bits))},
                                {"ratingFollows", "minEntropy"}};
    Json& results = document["results"] = Json::array();
    auto& items = results.get_ref<Json::array_t&>();
    items.reserve(list.size());
    for (std::string& result : list) {
        // A long text's buffer moves in whole; a short one is copied out of the string object.
        items.emplace_back(std::move(result));
        wipe(result);
    }
    // The document's own copies, however it ends.
    struct WipeItems {
        Json::array_t& items;
        ~WipeItems() {
            for (Json& item : items) {
                wipe(item.get_ref<std::string&>());
            }
        }
    } wipeItems{items};

    CountingBuffer counter;
    write(counter, document);
    std::string text;
    text.reserve(counter.size());
    AppendingBuffer appender(text);
    write(appender, document);
    return text;
}
