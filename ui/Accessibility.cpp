/*
 * Changes what Qt's accessibility layer reports for widgets that have been marked. The public
 * functions set dynamic properties and make sure that windowFactory is installed; nothing is built
 * at that point. When Qt first needs an interface for a widget, the factory reads those properties
 * and picks a replacement, or returns null to leave the widget to Qt's own handling. Qt then keeps
 * that interface, so a mark that selects an interface has to be set before the first query.
 */
#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QStandardItemModel>
#include <QWidget>

namespace {
constexpr const char* kDecorative = "zelvaneDecorative";
constexpr const char* kHoldsDecorations = "zelvaneHoldsDecorations";
constexpr const char* kPanel = "zelvanePanel";
constexpr const char* kNamedList = "zelvaneNamedList";

// An unset property reads as an invalid QVariant, which converts to false, so unmarked objects
// count as ordinary ones.
bool isDecorative(const QObject* object) {
    return object->property(kDecorative).toBool();
}

class DecorationInterface final : public QAccessibleWidget {
public:
    explicit DecorationInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A frame's accessible children without its decorations; otherwise as Qt presents a frame, or as a
// group when it is one of the window's panels (Qt's frame role reads as a window on Linux).
class FrameInterface final : public QAccessibleWidget {
public:
    FrameInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    // Count, child and index all go through children(), so they agree on one numbering. With a
    // label, a decorative picture and a button in the frame, the count is 2, child(1) is the
    // button and the picture's index is -1.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index))
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An object that is not a widget casts to null, which is never in the list, so the answer
        // is -1.
        return child ? static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> children() const {
        QList<QWidget*> list;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Child windows, such as dialogs parented to the frame, are top-level windows of their
            // own and not part of its content.
            if (child && !child->isWindow() && !isDecorative(child)) {
                list.append(child);
            }
        }
        return list;
    }
};

// As Qt presents a list that cannot be edited, but named by its own name rather than its entry.
class ListInterface final : public QAccessibleWidget {
public:
    explicit ListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Read from the view on each query, so the state follows the popup however it was opened
        // or closed.
        state.expanded = list()->view()->isVisible();
        return state;
    }
    // The one child is the list of entries that drops down.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Mirrors child(): the view is index 0 and anything else is -1.
        return child && child->object() == list()->view() ? 0 : -1;
    }
    // A hit test finds no child, so a point on the box is answered by the list itself.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        // Both actions toggle: an open popup closes and a closed one opens.
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// Qt calls this with the object's class name and, while no factory answers, with those of its base
// classes. The decorative test comes first and ignores the class name, so a frame marked as both
// decoration and panel is presented as a decoration.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (isDecorative(widget)) {
        return new DecorationInterface(widget);
    }
    const bool panel = widget->property(kPanel).toBool();
    if (className == QLatin1String("QFrame") && (panel || widget->property(kHoldsDecorations).toBool())) {
        // A panel that also holds decorations gets the Grouping role and still has its pictures
        // filtered out, since both cases share FrameInterface.
        return new FrameInterface(widget, panel ? QAccessible::Grouping : QAccessible::Border);
    }
    if (className == QLatin1String("QComboBox") && widget->property(kNamedList).toBool()) {
        return new ListInterface(static_cast<QComboBox*>(widget));
    }
    return nullptr;
}

void installWindowFactory() {
    // Qt keeps the factory for the life of the process; one is enough for every window.
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    (void)installed;
}
} // namespace

// A single & is dropped and the character after it kept, so " &Save && quit " becomes "Save &
// quit". A lone & at the end simply disappears.
QString spokenText(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i; // "&&" stands for "&"
            if (i == caption.size()) {
                break;
            }
        }
        spoken += caption[i];
    }
    return spoken.trimmed();
}

void markDecorative(QWidget& picture) {
    installWindowFactory();
    picture.setProperty(kDecorative, true);
    // The parent needs a mark of its own, because the factory replaces a frame's interface only
    // when the frame carries one. The picture must therefore already sit in its final parent when
    // this is called.
    if (QWidget* parent = picture.parentWidget()) {
        parent->setProperty(kHoldsDecorations, true);
    }
}

void namePanel(QFrame& panel, const QString& name) {
    installWindowFactory();
    panel.setProperty(kPanel, true);
    panel.setAccessibleName(name);
}

void nameList(QComboBox& list, const QString& name) {
    installWindowFactory();
    list.setProperty(kNamedList, true);
    list.setAccessibleName(name);
}

void addEntry(QComboBox& list, const QString& text, const QVariant& value) {
    // Made whole before it goes in, so the list reports one new entry and no changed one.
    if (auto* model = qobject_cast<QStandardItemModel*>(list.model())) {
        // The model takes ownership of the item in appendRow.
        auto* entry = new QStandardItem(text);
        entry->setData(value, Qt::UserRole);
        entry->setData(text.trimmed(), Qt::AccessibleTextRole);
        model->appendRow(entry);
        return;
    }
    // For any other kind of model the entry goes in first and its spoken text is set afterwards at
    // the last index. addItem stores the value under Qt::UserRole too, so both paths are read back
    // alike.
    list.addItem(text, value);
    list.setItemData(list.count() - 1, text.trimmed(), Qt::AccessibleTextRole);
}
