// Page layout for printing, with fixed font metrics so every place is exact.
#include "output/basPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Letter paper less quarter-inch margins; title characters 100 twips wide, body characters 120.
PrintSurface makeSurface() {
    // Both fonts measure by character count alone, so a place can be worked out by hand: the nine
    // letters of "Passwords" are 900 twips wide. The second value of each font is the height of a
    // line, 240 for the title and 200 for the body.
    PrintSurface s;
    s.width = 11520;
    s.height = 15000;
    s.title = {[](const std::string& t) { return 100.0 * static_cast<double>(t.size()); }, 240};
    s.body = {[](const std::string& t) { return 120.0 * static_cast<double>(t.size()); }, 200};
    return s;
}

// Puts the separator between words but not after the last, and gives word i the letter i modulo
// 26, so the 27th word is made of a's again and a lost or moved word shows in the text.
std::string wordList(int count, int length, const std::string& separator) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i ? separator : "") +
                std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
    }
    return text;
}

// Keeps the order of the page's items, which the tests rely on when they take front() as the top
// body line and back() as the bottom one.
std::vector<PrintItem> linesOf(const PrintPage& page) {
    std::vector<PrintItem> lines;
    for (const PrintItem& item : page.items) {
        if (item.font == PrintFont::Body) {
            lines.push_back(item);
        }
    }
    return lines;
}

// Streams the text into the position checks, so that a failure on bare numbers still says which
// item is misplaced.
void expectItem(const PrintItem& item, PrintFont font, double x, double y, const std::string& text) {
    EXPECT_EQ(item.font, font);
    EXPECT_DOUBLE_EQ(item.x, x) << text;
    EXPECT_DOUBLE_EQ(item.y, y) << text;
    EXPECT_EQ(item.text, text);
}
} // namespace

// The order of the items is part of the check: title, date, page number, then body. The title is
// 900 wide and sits at (11520 - 900) / 2 = 5310. "Page  1" is 700 wide and ends 720 short of the
// right edge, so it starts at 10100. The body begins one 200-twip line below 1440, at 1640.
TEST(PrintLayout, AShortTextOnOnePage) {
    const auto pages = Print_Text("Passwords", "abc def", makeSurface(), "5 Jan 2027  09:03:07");
    // The two ASSERT checks stop the test, since the lines below index items that would not exist.
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].items.size(), 4u);
    expectItem(pages[0].items[0], PrintFont::Title, (11520 - 900) / 2.0, (1440 - 240) / 2.0, "Passwords");
    expectItem(pages[0].items[1], PrintFont::Title, 720, 15000 - 720, "5 Jan 2027  09:03:07");
    expectItem(pages[0].items[2], PrintFont::Title, 11520 - 720 - 700, 15000 - 720, "Page  1");
    expectItem(pages[0].items[3], PrintFont::Body, 720, 1440 + 200, "abc def");
}

TEST(PrintLayout, TheFooterTakesATranslatedPageLabel) {
    const auto pages =
        Print_Text("Passwörter", "abc def", makeSurface(), "5 Jan 2027  09:03:07", "Seite %1 ");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].items.size(), 4u);
    EXPECT_EQ(pages[0].items[2].text, "Seite 1 ");
}

TEST(PrintLayout, BatchLinesFlowTogetherAndWrapAt72) {
    // Three lines of four 8-letter passwords in 13-character columns, as a batch lays them out.
    const std::string column = "     ";
    // The last line ends in CR LF as well. Joining must not leave that as trailing spaces, so the
    // expected text ends with the last word.
    const std::string batch =
        wordList(4, 8, column) + "\r\n" + wordList(4, 8, column) + "\r\n" + wordList(4, 8, column) + "\r\n";
    const std::string flowing = joinLinesForPrint(batch);
    EXPECT_EQ(flowing,
              wordList(4, 8, column) + column + wordList(4, 8, column) + column + wordList(4, 8, column));
    // Twelve words 13 characters apart: five fit in the first 72 characters.
    const std::vector<std::string> lines = wrapForPrint(flowing);
    // Five words end at 4 * 13 + 8 = 60 characters and a sixth would end at 73, one too many, so
    // twelve words fall into 5, 5 and 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "aaaaaaaa     bbbbbbbb     cccccccc     dddddddd     aaaaaaaa");
    EXPECT_EQ(lines[1], "bbbbbbbb     cccccccc     dddddddd     aaaaaaaa     bbbbbbbb");
    EXPECT_EQ(lines[2], "cccccccc     dddddddd");
}

TEST(PrintLayout, LongTextsContinueOnPagesOfTheirOwn) {
    // 130 lines of eight 8-letter words, 71 characters each.
    const std::string text = wordList(8 * 130, 8, " ");
    const auto pages = Print_Text("Passphrase", text, makeSurface(), "1 Feb 2027  10:00:00");
    ASSERT_EQ(pages.size(), 3u);
    // Body lines go down to 15000 - 1440 = 13560 at most, in steps of 200. From 1640 on the first
    // page that makes 60 lines, from 1440 on a later page 61, both ending at 13440. That leaves
    // 130 - 60 - 61 = 9 for the third page.
    const std::size_t perPage[] = {60, 61, 9};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const auto& items = pages[p].items;
        EXPECT_EQ(items[0].text, "Passphrase");
        EXPECT_EQ(items[1].text, "1 Feb 2027  10:00:00");
        EXPECT_EQ(items[2].text, "Page  " + std::to_string(p + 1));
        const auto lines = linesOf(pages[p]);
        // Has to stop the test on a mismatch, as front() and back() below need at least one line.
        ASSERT_EQ(lines.size(), perPage[p]);
        EXPECT_DOUBLE_EQ(lines.front().y, p == 0 ? 1640 : 1440);
        EXPECT_LE(lines.back().y, 15000 - 1440);
        EXPECT_EQ(lines.front().text.size(), 71u);
    }
}

// With no space among the first 72 characters the run is cut there, and the 28 letters left over
// share a line with the next word.
TEST(PrintLayout, ARunWithoutSpacesBreaksAt72) {
    const std::string run(100, 'x');
    const auto lines = wrapForPrint(run + " end");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(72, 'x'));
    EXPECT_EQ(lines[1], std::string(28, 'x') + " end");
}

// Hour, minute and second are padded to two digits but the day is not, so the fifth stays "5".
TEST(PrintLayout, DateAndTimeText) {
    EXPECT_EQ(printDateText(2027, 1, 5, 9, 3, 7), "5 Jan 2027  09:03:07");
    EXPECT_EQ(printDateText(2026, 12, 22, 23, 59, 0), "22 Dec 2026  23:59:00");
}

// A CR is replaced, together with whatever character follows it, by five spaces, so two line
// breaks in a row give ten. Trimming comes after the replacement, which is why a text of only
// breaks and spaces ends up empty.
TEST(PrintLayout, JoiningLineBreaksAtTheEdges) {
    struct Case {
        const char* name;
        std::string text;
        std::string joined;
    };
    const std::vector<Case> cases = {
        {"nothing", "", ""},
        {"a CR at the very end", "abc\r", "abc"},
        {"CR LF at both ends", "\r\nabc\r\n", "abc"},
        {"two line breaks in a row", "abc\r\n\r\ndef", "abc          def"},
        {"a CR without LF takes the next character with it", "abc\rdef", "abc     ef"},
        {"a CR before CR LF takes the CR, the LF stays", "a\r\r\nb", "a     \nb"},
        {"a lone LF stays", "a\nb", "a\nb"},
        {"spaces around line breaks are kept inside, trimmed at the ends", "  a \r\n b  ", "a       b"},
        {"only line breaks and spaces", " \r\n \r\n ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joinLinesForPrint(c.text), c.joined) << c.name;
    }
}

// While 72 or more characters remain, a line ends at the last space among the first 72, or after
// 72 if there is none. Two leading spaces before 70 letters put that break at the very front and
// give the empty line. What is left, the letters, a space and the y, is exactly 72 long and still
// splits at its space.
TEST(PrintLayout, WrappingAtTheEdges) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string x72(72, 'x');
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"spaces only", "     ", {}},
        {"a run of exactly 72", x72, {x72}},
        {"a run of 73", x72 + "x", {x72, "x"}},
        {"runs longer than 72, one after another",
         std::string(200, 'x') + " " + std::string(150, 'y'),
         {x72, x72, std::string(56, 'x'), std::string(72, 'y'), std::string(72, 'y'), std::string(6, 'y')}},
        {"71 characters, then a space at the 72nd",
         std::string(71, 'a') + " bc",
         {std::string(71, 'a'), "bc"}},
        {"a space just past the 72nd", x72 + " bc", {x72, "bc"}},
        {"spaces between lines are dropped", "abc" + std::string(80, ' ') + "def", {"abc", "def"}},
        {"leading spaces then a long run give an empty first line",
         "  " + std::string(70, 'x') + " y",
         {"", std::string(70, 'x'), "y"}},
        {"72 leading spaces end the text", std::string(72, ' ') + "abc", {}},
        {"71 leading spaces do not", std::string(71, ' ') + "abc", {"", "abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapForPrint(c.text), c.lines) << c.name;
    }
}
