#pragma once
// The quantity box and the lists with the text of the label above each, which is also the name a
// screen reader gives the control.

struct LabelledControl {
    const char* row;
    const char* objectName;
    const char* label;
};

inline constexpr LabelledControl kLabelledControls[] = {
    {"quantity", "txtQuantity", "Number of passwords to create"},
    {"password special", "cboSpecial(1)", "Special Considerations"},
    {"letters to convert", "cboNbrCount", "Number of letters per password to convert"},
    {"word lengths", "cboLength", "Varying Word lengths"},
    {"words per phrase", "cboNbrOfWords", "Number of words per phrase"},
    {"phrase special", "cboSpecial(0)", "Special considerations"},
};
