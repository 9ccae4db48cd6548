// The scan of the programs tests start, on small sources of each kind.
#include "setup/ProgramScan.h"

#include <gtest/gtest.h>

namespace {
// The rows hold only pointers, so they must point to string literals or other storage that lives
// until the tests have run.
struct ScanCase {
    const char* name;
    const char* source;
    const char* starts; // sorted: a program, [a build output], ?an unreadable start, <a script>
};

// GoogleTest finds this through the namespace of ScanCase, so the two must stay together. Without
// it a failure shows the row as raw bytes.
std::ostream& operator<<(std::ostream& out, const ScanCase& row) {
    return out << row.name;
}

// Forms the end of a test's name, as in Sources/ShellScan.FindsTheProgramsAScriptRuns/backquotes.
// GoogleTest accepts letters, digits and underscores there, and no name twice within one table.
std::string caseName(const testing::TestParamInfo<ScanCase>& info) {
    return info.param.name;
}

BuildFacts projectFacts(const std::string& cmake = {}) {
    BuildFacts facts;
    facts.targets = {"zelvane", "zelvane-cli"};
    // The value carries its own quotation marks because the macro stands for a C++ string literal.
    // A source that starts ZELVANE_EXECUTABLE must come out as [zelvane].
    facts.definitions["ZELVANE_EXECUTABLE"] = "\"$<TARGET_FILE:zelvane>\"";
    // Comes after the assignment to targets, which replaces the whole set: the other way round,
    // unit_tests from a row's add_executable would be lost. The file name must equal the one given
    // to scanCmake, since targetVariables is kept per file.
    readBuildFacts(cmake, "CMakeLists.txt", facts);
    return facts;
}

// The set drops repeats and sorts by character code, marks included: scripts come first, then
// unreadable starts, build outputs and lower-case names. So [zelvane-cli] precedes [zelvane],
// because - is below ]. The place of a start is left out.
std::string summary(const ScanResult& result) {
    std::set<std::string> names;
    for (const ProgramStart& start : result.starts) {
        // A new StartKind needs a case here, or its starts would be missing from the text.
        switch (start.kind) {
        case StartKind::External:
            names.insert(start.program);
            break;
        case StartKind::BuildOutput:
            names.insert("[" + start.program + "]");
            break;
        case StartKind::Unreadable:
            names.insert("?" + start.program);
            break;
        }
    }
    for (const std::filesystem::path& script : result.scripts) {
        names.insert("<" + script.string() + ">");
    }
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

class ShellScan : public testing::TestWithParam<ScanCase> {};

TEST_P(ShellScan, FindsTheProgramsAScriptRuns) {
    EXPECT_EQ(summary(scanShell(GetParam().source, "test.sh", projectFacts())), GetParam().starts);
}

// Builtins such as echo, cd and exec are not expected, while a wrapper counts along with what it
// runs: timeout 5 nice -n 3 xdg-open f gives timeout, nice and xdg-open. Code inside a string
// counts too, so bash -c 'pdftotext a -' gives bash and pdftotext. By path, ./zelvane-cli names a
// known target and is a build output; ./helper does not and is unreadable.
const ScanCase kShellCases[] = {
    {"pipelinesAndLists", "grep -q x f | sort\na && b || c; d & e |& f\n", "a b c d e f grep sort"},
    {"substitutionsInQuotes", "files=\"$(dpkg-deb -c \"$p\" | awk '{print $6}')\"\n", "awk dpkg-deb"},
    {"processSubstitutionAndHereStrings", "diff <(LC_ALL=C sort <<<\"$x\") <(cut -f1 f) >&2\n",
     "cut diff sort"},
    {"backquotes", "x=`uname -r`\n", "uname"},
    {"keywordsAndLoops",
     "if ! cmp a b; then\n  rm x\nelif true; then :\nfi\nfor f in $(seq 3); do wc \"$f\"; done\n"
     "while read -r l; do tr a b; done <in\n",
     "cmp rm seq tr wc"},
    {"caseStatement", "case \"$x\" in\n  a|b) head -1 ;;\n  *) tail -1 ;;\nesac\n", "head tail"},
    {"functionsAreNoPrograms",
     "fail() { echo \"$*\" >&2; exit 1; }\nfunction tidy {\n  rm -rf \"$w\"\n}\nfail no\ntidy\n", "rm"},
    {"redirectionTargetsAndHereDocuments", "cat >out <<'EOF'\nnotaprogram here\nEOF\nsort 2>/dev/null <in\n",
     "cat sort"},
    {"testExpressions", "[[ -n $a && $b == c ]] && touch x\n[ -f y ] || mkdir d\n", "mkdir touch"},
    {"arithmeticAndArrays", "(( n += 1 ))\nlist=(alpha beta)\necho $((n * 2))\n", ""},
    {"wrappers", "env -u DISPLAY A=1 timeout 5 nice -n 3 xdg-open f\n(cd x && exec setsid sleep 1) &\n",
     "env nice setsid sleep timeout xdg-open"},
    {"commandStrings",
     "trap 'rm -rf \"$w\"' EXIT\nbash -c 'pdftotext a -'\nsh -ec \"mv a b\"\nfind . -name x -exec chmod 600 "
     "{} \\;\n",
     "bash chmod find mv pdftotext rm sh"},
    {"probesCount", "command -v lintian >/dev/null || exit 1\nwhich appstreamcli\n",
     "appstreamcli lintian which"},
    {"continuationLines", "grep -e a \\\n  -e b f\n", "grep"},
    {"systemFolders", "/usr/bin/lintian x\n", "lintian"},
    {"buildOutputsByPath", "\"$work/bin/zelvane\" --help\n./zelvane-cli -n 1\n", "[zelvane-cli] [zelvane]"},
    {"unreadableCommand", "\"$tool\" --version\n./helper\n", "?$tool ?./helper"},
    {"annotatedCommand", "# starts: pdftoppm\n\"$tool\" x\n", "pdftoppm"},
};
INSTANTIATE_TEST_SUITE_P(Sources, ShellScan, testing::ValuesIn(kShellCases), caseName);

class CppScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CppScan, FindsTheProgramsASourceStarts) {
    EXPECT_EQ(summary(scanCpp(GetParam().source, "Test.cpp", projectFacts())), GetParam().starts);
}

// popen and std::system add sh to the programs of their command line; QProcess::startCommand does
// not, since Qt splits the line itself, so lp -d x gives just lp. What start means depends on the
// object: timer.start(100) gives nothing, but a QProcess with no start in sight gives one
// unreadable entry.
const ScanCase kCppCases[] = {
    {"processLiteral", "QProcess text;\ntext.start(\"pdftotext\", {\"-layout\", pdf, \"-\"});\n",
     "pdftotext"},
    {"processProgramFromTheBuild",
     "struct P { QProcess process; };\n"
     "void f(P& p) { p.process.setProgram(QStringLiteral(ZELVANE_EXECUTABLE)); p.process.start(); }\n",
     "[zelvane]"},
    {"processPointerAndStatics",
     "auto* p = new QProcess(this);\np->start(QStringLiteral(\"xdg-open\"), {});\n"
     "QProcess::execute(\"lpstat\", {\"-p\"});\nQProcess::startCommand(\"lp -d x\");\n",
     "lp lpstat xdg-open"},
    {"popenRunsAShell", "FILE* f = popen(\"pdftotext -layout a.pdf - | head -1\", \"r\");\n",
     "head pdftotext sh"},
    {"systemRunsAShell", "std::system(\"rm -f x\");\n", "rm sh"},
    {"spawnFamily",
     "posix_spawnp(&pid, \"gzip\", nullptr, nullptr, argv, environ);\nexeclp(\"xz\", \"xz\", \"-d\", "
     "nullptr);\n"
     "posix_spawn(&pid, ZELVANE_EXECUTABLE, &actions, nullptr, argv, environ);\n",
     "[zelvane] gzip xz"},
    {"localDefine", "#define TOOL \"file\"\nexecvp(TOOL, argv);\n", "file"},
    {"unreadableArgument", "execvp(tool.c_str(), argv);\n", "?tool.c_str()"},
    {"annotatedArgument", "// starts: lintian\nexecvp(tool.c_str(), argv);\n", "lintian"},
    {"commentsAndStringsAreNoCalls",
     "// popen(\"ls\")\nconst char* a = \"system(\\\"rm -rf x\\\")\";\nauto b = R\"(execlp(\"cat\"))\";\n",
     ""},
    {"processWithoutAReadableStart", "QProcess p;\nrun(p);\n",
     "?a QProcess whose start the scan cannot find"},
    {"otherStartsAreNoProcesses", "QTimer timer;\ntimer.start(100);\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Sources, CppScan, testing::ValuesIn(kCppCases), caseName);

class CmakeScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CmakeScan, FindsTheProgramsATestCommandStarts) {
    // The source is read twice, first for what it declares, then for what it starts. Without the
    // first pass unit_tests would not be known as a target, nor DBUS_RUN as dbus-run-session.
    const BuildFacts facts = projectFacts(GetParam().source);
    EXPECT_EQ(summary(scanCmake(GetParam().source, "CMakeLists.txt", facts, "/src/tests", "/src")),
              GetParam().starts);
}

// In targetsMadeByAFunction the add_test inside the function gives [${name}], with the variable
// left as written, while the call make_test(look_tests a.cpp) makes look_tests a target for the
// add_test after it.
const ScanCase kCmakeCases[] = {
    {"targetOfTheProject",
     "add_executable(unit_tests a.cpp)\nadd_test(NAME unit COMMAND unit_tests --brief)\n", "[unit_tests]"},
    {"wrapperAndGeneratorExpression",
     "add_test(NAME nd\n    COMMAND env -u DISPLAY $<TARGET_FILE:zelvane>)\n", "[zelvane] env"},
    {"foundProgramAndCmakeItself",
     "find_program(DBUS_RUN dbus-run-session)\nadd_test(NAME bus COMMAND ${DBUS_RUN} -- "
     "$<TARGET_FILE:zelvane>)\n"
     "add_test(NAME build COMMAND ${CMAKE_COMMAND} --build .)\n",
     "[zelvane] cmake dbus-run-session"},
    {"targetsMadeByAFunction",
     "function(make_test name source)\n  add_executable(${name} ${source})\n  add_test(NAME ${name} COMMAND "
     "${name})\n"
     "endfunction()\nmake_test(look_tests a.cpp)\nadd_test(NAME look_at_2x COMMAND look_tests)\n",
     "[${name}] [look_tests]"},
    {"scriptsAreRead",
     "add_test(NAME t COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/x.sh ${CMAKE_BINARY_DIR})\n",
     "</src/tests/install/x.sh> bash"},
    {"executeProcess", "execute_process(COMMAND git rev-parse HEAD COMMAND tr -d x OUTPUT_VARIABLE v)\n",
     "git tr"},
    {"oldSignature", "add_test(legacy xmllint --noout f.xml)\n", "xmllint"},
    {"unreadableVariable", "add_test(NAME t COMMAND ${TOOL} x)\n", "?${TOOL}"},
    {"annotatedVariable", "# starts: pdftotext\nadd_test(NAME t COMMAND ${TOOL} x)\n", "pdftotext"},
    {"commentsAreSkipped", "# add_test(NAME x COMMAND lintian)\n#[[ add_test(NAME y COMMAND file) ]]\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Sources, CmakeScan, testing::ValuesIn(kCmakeCases), caseName);

TEST(ProgramList, ReadsEntriesAndMarksAndRefusesBadLines) {
    std::vector<std::string> errors;
    const std::vector<ListedProgram> list = readProgramList("# program package marks\n"
                                                            "pdftotext poppler-utils\n"
                                                            "\n"
                                                            "sh dash base indirect # the stand-in's shell\n"
                                                            "lonely\n"
                                                            "file file sometimes\n"
                                                            "pdftotext poppler-utils\n",
                                                            errors);
    // ASSERT stops the test if the size is wrong, because the checks below index into the list.
    // Just two input lines are free of errors, so the third entry comes from a line that also
    // gives a message.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].program, "pdftotext");
    EXPECT_EQ(list[0].package, "poppler-utils");
    EXPECT_FALSE(list[0].base || list[0].indirect);
    EXPECT_TRUE(list[1].base && list[1].indirect);
    // Numbers start at 1 and include comments and blank lines: sh is the second entry but stands
    // on the fourth line.
    EXPECT_EQ(list[1].line, 4);
    // Messages come in line order. The parentheses keep the macro from splitting the braced list
    // at its commas.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "test-programs.txt:5: a program needs the package that has it",
                          "test-programs.txt:6: unknown mark sometimes (known: base, indirect)",
                          "test-programs.txt:7: pdftotext is listed twice",
                      }));
}
} // namespace
