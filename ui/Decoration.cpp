/*
 * Hides purely decorative pictures from assistive technology. markDecorative sets one property on
 * the picture and another on its parent, and the factory it installs reads them when Qt first asks
 * for an accessible interface. The picture then reports itself invisible, and a plain QFrame
 * parent lists its children without it. Mark pictures before their frame is first queried, since
 * Qt keeps the interface it was given.
 */
#include "ui/Decoration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kDecorative = "zelvaneDecorative";
constexpr const char* kHoldsDecorations = "zelvaneHoldsDecorations";

bool isDecorative(const QObject* object) {
    return object->property(kDecorative).toBool();
}

// Keeps the state bits Qt works out for the widget and only adds invisible to them.
class DecorationInterface final : public QAccessibleWidget {
public:
    explicit DecorationInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A frame's accessible children without its decorations; otherwise as Qt presents a frame.
class FrameInterface final : public QAccessibleWidget {
public:
    explicit FrameInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Border) {}
    // The filtered list is rebuilt on every call, so indexes follow the current children and shift
    // when one is added, removed or marked. For a picture followed by two labels the count is 2
    // and the first label has index 0.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index))
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Decorations and objects that are not widgets are absent from the list and give -1.
        return child ? static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> children() const {
        QList<QWidget*> list;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !isDecorative(child)) {
                list.append(child);
            }
        }
        return list;
    }
};

// The picture test applies to a widget of any class, the frame test only to the class name QFrame.
// Null passes the request on to Qt's other factories.
QAccessibleInterface* decorationFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (isDecorative(widget)) {
        return new DecorationInterface(widget);
    }
    if (className == QLatin1String("QFrame") && widget->property(kHoldsDecorations).toBool()) {
        return new FrameInterface(widget);
    }
    return nullptr;
}
} // namespace

void markDecorative(QWidget& picture) {
    // Qt keeps the factory for the life of the process; one is enough for every window.
    static const bool installed = [] {
        QAccessible::installFactory(decorationFactory);
        return true;
    }();
    (void)installed;
    picture.setProperty(kDecorative, true);
    // A picture without a parent is marked all the same; a parent given to it later would not be.
    if (QWidget* parent = picture.parentWidget()) {
        parent->setProperty(kHoldsDecorations, true);
    }
}
