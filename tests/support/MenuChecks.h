#pragma once
// Which items of a menu group are checked, by index.
#include <QAction>
#include <QList>

template <typename Actions> QList<int> checkedItems(const Actions& actions) {
    QList<int> checked;
    int index = 0;
    for (const QAction* action : actions) {
        if (action->isChecked()) {
            checked << index;
        }
        ++index;
    }
    return checked;
}
