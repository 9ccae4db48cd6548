#include "output/basPrint.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {
constexpr double kInch = 1440;
constexpr double kHalfInch = 720;
constexpr std::size_t kHeadLength = 72;
constexpr std::string_view kLineBreakSpaces = "     ";

class PageWriter {
public:
    PageWriter(const std::string& title, const PrintSurface& surface, const std::string& dateText,
               const std::string& pageLabel)
        : title_(title), surface_(surface), dateText_(dateText), pageLabel_(pageLabel) {}

    // Starts a page with its title and footer; the text begins at x = 720, y = 1440.
    void Print_Page_Header() {
        pages_.emplace_back();
        const int number = static_cast<int>(pages_.size());
        const PrintFontMetrics& font = surface_.title;
        put(PrintFont::Title, (surface_.width - font.width(title_)) / 2, (kInch - font.height) / 2, title_);
        const double footerY = surface_.height - kHalfInch;
        put(PrintFont::Title, kHalfInch, footerY, dateText_);
        std::string pageText = pageLabel_;
        if (const std::size_t at = pageText.find("%1"); at != std::string::npos) {
            pageText.replace(at, 2, std::to_string(number));
        }
        put(PrintFont::Title, surface_.width - kHalfInch - font.width(pageText), footerY, pageText);
        y_ = kInch;
    }

    // A line advance, then the line; past the bottom margin it goes to the top of a new page.
    void printLine(const std::string& line) {
        y_ += surface_.body.height;
        if (y_ > surface_.height - kInch) {
            Print_Page_Header();
        }
        put(PrintFont::Body, kHalfInch, y_, line);
    }

    std::vector<PrintPage> pages() && { return std::move(pages_); }

private:
    void put(PrintFont font, double x, double y, const std::string& text) {
        pages_.back().items.push_back(PrintItem{font, x, y, text});
    }

    const std::string& title_;
    const PrintSurface& surface_;
    const std::string& dateText_;
    const std::string& pageLabel_;
    std::vector<PrintPage> pages_;
    double y_ = 0;
};

} // namespace

std::string joinLinesForPrint(const std::string& text) {
    // One pass. A CR and the character after it, whatever that is, become five spaces; the CR of a
    // CR LF is the usual case.
    const std::size_t crs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    std::string joined;
    joined.reserve(text.size() + crs * (kLineBreakSpaces.size() - 1));
    std::size_t done = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', done)) {
        joined.append(text, done, cr - done);
        joined += kLineBreakSpaces;
        done = cr + 2 <= text.size() ? cr + 2 : text.size();
    }
    joined.append(text, done);
    // Trimmed in place, so the text is not copied again.
    const std::size_t last = joined.find_last_not_of(' ');
    joined.resize(last == std::string::npos ? 0 : last + 1);
    joined.erase(0, joined.find_first_not_of(' ')); // npos only when empty, when it erases nothing
    return joined;
}

std::vector<std::string> wrapForPrint(const std::string& text) {
    // One pass over the text, read as if it ended with one more space: a line is taken from the
    // next 72 characters, up to their last space, or all 72 when there is none; then the spaces
    // that follow are skipped.
    const std::string_view view(text);
    const std::size_t end = view.size() + 1; // the added space
    std::vector<std::string> lines;
    // Only the first line can start with spaces; 72 of them end the text at once.
    std::size_t pos = view.find_first_not_of(' ');
    if (pos == std::string_view::npos || pos >= kHeadLength) {
        return lines;
    }
    pos = 0;
    while (pos < view.size()) {
        const std::size_t headLength = end - pos < kHeadLength ? end - pos : kHeadLength;
        // A head that reaches the added space has its last space there.
        const std::size_t space =
            pos + headLength == end ? headLength - 1 : view.substr(pos, headLength).rfind(' ');
        if (space == std::string_view::npos) {
            lines.emplace_back(view.substr(pos, headLength));
            pos += headLength;
        } else {
            lines.emplace_back(trim(view.substr(pos, space + 1)));
            pos += space;
        }
        pos = view.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) {
            break;
        }
    }
    return lines;
}

std::vector<PrintPage> Print_Text(const std::string& title, const std::string& text,
                                  const PrintSurface& surface, const std::string& dateText,
                                  const std::string& pageLabel) {
    PageWriter writer(title, surface, dateText, pageLabel);
    writer.Print_Page_Header();
    // The pages hold the lines now; the caller wipes the pages once they are printed.
    std::vector<std::string> lines = wrapForPrint(text);
    for (std::string& line : lines) {
        writer.printLine(line);
        wipe(line);
    }
    return std::move(writer).pages();
}

std::string printDateText(int year, int month, int day, int hour, int minute, int second) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[48];
    std::snprintf(text, sizeof text, "%d %s %04d  %02d:%02d:%02d", day, kMonths[(month - 1) % 12], year, hour,
                  minute, second);
    return text;
}
