#pragma once
// The quantity box's rules: digits only, typed or pasted; all selected on entry; brought back into
// 1 to 1000 when the focus leaves it.
#include "engine/MessageSink.h"

#include <QObject>

class QLineEdit;

class QuantityBox final : public QObject {
public:
    QuantityBox(QLineEdit& box, MessageSink& messages);

    // The lost-focus check: empty or below 1 gives "1"; above 1000 says so, then gives "1".
    void checkRange();
    // The quantity a run takes from the box: what the check would bring back to 1 counts as 1.
    int quantity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& box_;
    MessageSink& messages_;
};
