#pragma once
// Which items of a menu group are checked, by index.
#include <QAction>
#include <QList>

#include <cstddef>

template <typename Actions> QList<int> checkedItems(const Actions& actions) {
    QList<int> checked;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]->isChecked()) {
            checked << static_cast<int>(i);
        }
    }
    return checked;
}
