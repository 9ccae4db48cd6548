#pragma once
// Chooses a list entry by its text, as picking it from the open list does.
#include <QComboBox>
#include <QtTest>

inline void choose(QComboBox* list, const QString& entry) {
    const int index = list->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    list->setCurrentIndex(index);
}
