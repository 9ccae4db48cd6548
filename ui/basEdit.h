#pragma once
// Cut, copy, paste and delete on the text box that has the focus; nothing when another control has it.
class QWidget;

void Edit_Cut();
void Edit_Copy();
void Edit_Paste();
void Edit_Delete();

// The focused control, when it is a text box; null otherwise.
QWidget* activeTextBox();
