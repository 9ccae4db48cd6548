#pragma once
// The programs a shell script starts: a lexer of its words and operators (quotes, expansions, command
// substitutions, here-documents) and a parser that groups them into simple commands.
#include "setup/ScanCommands.h"

#include <set>
#include <string>

ScanResult scanShell(const std::string& text, const std::string& file, const BuildFacts& facts);

// Reads the commands of a shell text whose first line is firstLine: a script, or the command line a
// C++ call or a wrapper's option hands to a shell. outerFunctions are shell functions defined around it.
void parseShellText(const std::string& text, int firstLine, Collector& collector,
                    const std::set<std::string>& outerFunctions);
