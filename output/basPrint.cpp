#include "output/basPrint.h"

#include "engine/TextUtil.h"

#include <cstdio>

namespace {
constexpr double kInch = 1440;
constexpr double kHalfInch = 720;
constexpr std::size_t kHeadLength = 72;

class PageWriter {
public:
    PageWriter(const std::string& title, const PrintSurface& surface, const std::string& dateText)
        : title_(title), surface_(surface), dateText_(dateText) {}

    // Starts a page with its title and footer; the text begins at x = 720, y = 1440.
    void Print_Page_Header() {
        pages_.emplace_back();
        const int number = static_cast<int>(pages_.size());
        const PrintFontMetrics& font = surface_.title;
        put(PrintFont::Title, (surface_.width - font.width(title_)) / 2, (kInch - font.height) / 2, title_);
        const double footerY = surface_.height - kHalfInch;
        put(PrintFont::Title, kHalfInch, footerY, dateText_);
        const std::string pageText = "Page  " + std::to_string(number);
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
    std::vector<PrintPage> pages_;
    double y_ = 0;
};

std::string trimLeft(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}
} // namespace

std::string joinLinesForPrint(const std::string& text) {
    std::string joined = text;
    for (std::size_t cr = joined.find('\r'); cr != std::string::npos; cr = joined.find('\r')) {
        const std::size_t rest = cr + 2 <= joined.size() ? cr + 2 : joined.size();
        joined = joined.substr(0, cr) + "     " + joined.substr(rest);
    }
    return std::string(trim(joined));
}

std::vector<std::string> wrapForPrint(const std::string& text) {
    std::vector<std::string> lines;
    std::string rest = text + " ";
    while (!trim(rest).empty()) {
        const std::string head = rest.substr(0, kHeadLength);
        if (trim(head).empty()) {
            break;
        }
        const std::size_t space = head.rfind(' ');
        if (space == std::string::npos) {
            lines.push_back(head);
            rest = trimLeft(rest.substr(head.size()));
            continue;
        }
        lines.emplace_back(trim(head.substr(0, space + 1)));
        rest = trimLeft(rest.substr(space));
    }
    return lines;
}

std::vector<PrintPage> Print_Text(const std::string& title, const std::string& text,
                                  const PrintSurface& surface, const std::string& dateText) {
    PageWriter writer(title, surface, dateText);
    writer.Print_Page_Header();
    for (const std::string& line : wrapForPrint(text)) {
        writer.printLine(line);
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
