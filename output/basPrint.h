#pragma once
// Page layout for printing, in twips: a title at the top, the date and time and the page number at
// the bottom, and the text between them re-flowed into lines of at most 71 characters.
#include <functional>
#include <string>
#include <vector>

enum class PrintFont { Title, Body }; // Times New Roman 12 bold; Courier New 10 bold

struct PrintFontMetrics {
    std::function<double(const std::string&)> width; // twips
    double height = 0;                               // one line, twips
};

// The printable area and the two fonts as the printer measures them.
struct PrintSurface {
    double width = 0;
    double height = 0;
    PrintFontMetrics title;
    PrintFontMetrics body;
};

// One piece of text; (x, y) is the top-left of its line, in twips from the printable area's corner.
struct PrintItem {
    PrintFont font = PrintFont::Body;
    double x = 0;
    double y = 0;
    std::string text;
};

struct PrintPage {
    std::vector<PrintItem> items;
};

// The box text as printed: each line break (CR LF) becomes five spaces, then the ends are trimmed.
std::string joinLinesForPrint(const std::string& text);
// Breaks text into lines of at most 71 characters at the last space within the next 72; a run of
// more than 72 characters without a space is broken after 72.
std::vector<std::string> wrapForPrint(const std::string& text);
// The whole document: title and footer on every page, the lines placed down the pages.
// `pageLabel` is the footer's page number, its %1 standing for the number.
std::vector<PrintPage> Print_Text(const std::string& title, const std::string& text,
                                  const PrintSurface& surface, const std::string& dateText,
                                  const std::string& pageLabel = "Page  %1");
// "d mmm yyyy  hh:mm:ss", month abbreviated in proper case: "5 Jan 2027  09:03:07".
std::string printDateText(int year, int month, int day, int hour, int minute, int second);
