#include "ui/OmitList.h"

#include "engine/CharacterSets.h"
#include "engine/TextUtil.h"

#include <QCoreApplication>

std::string omitPrompt() {
    std::string prompt = QCoreApplication::translate(
                             "frmMain", "Enter the characters to be omitted on the line below.  "
                                        "Leaving the line blank will default to none of this characters "
                                        "being omitted.  Pressing CANCEL will empty the line.")
                             .toStdString();
    prompt += kCrLf;
    prompt += kCrLf;
    prompt += "     ";
    prompt += " ~ ! @ # $ % ^ & * ( ) _ - + = { [ } ] | \\ : ; < , > . ? /";
    return prompt;
}

std::string omitDefault(std::string_view omitted) {
    std::string text;
    for (const char c : omitted) {
        text += c;
        text += ' ';
    }
    return text;
}

std::string storeOmitted(std::string_view answer) {
    std::string omitted;
    for (const char c : trim(answer)) {
        if (c != ' ' && isSpecialChar(static_cast<unsigned char>(c)) &&
            omitted.find(c) == std::string::npos) {
            omitted += c;
        }
    }
    return omitted;
}
