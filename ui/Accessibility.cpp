#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

namespace {
constexpr const char* kDecorative = "zelvaneDecorative";
constexpr const char* kHoldsDecorations = "zelvaneHoldsDecorations";
constexpr const char* kPanel = "zelvanePanel";
constexpr const char* kNamedList = "zelvaneNamedList";
constexpr const char* kChoice = "zelvaneChoice";
constexpr const char* kHoldsChoices = "zelvaneHoldsChoices";
constexpr const char* kAnnouncement = "zelvaneAnnouncement";
constexpr const char* kAnnouncementName = "zelvaneAnnouncementText";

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

// A checkable entry of an exclusive menu group, as a radio button inside its menu.
class ChoiceInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit ChoiceInterface(QAction* entry) : entry_(entry) {}

    bool isValid() const override { return entry_ && menu(); }
    QObject* object() const override { return entry_; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        QMenu* owner = menu();
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        if (!entry_) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            return spokenText(entry_->text());
        case QAccessible::Accelerator:
            return entry_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* owner = menu();
        if (!owner || !entry_) {
            return {};
        }
        const QRect area = owner->actionGeometry(entry_);
        return QRect(owner->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QMenu* owner = menu();
        if (!entry_ || !owner) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = entry_->isChecked();
        state.disabled = !entry_->isEnabled();
        state.focusable = true;
        state.focused = owner->activeAction() == entry_;
        state.invisible = !owner->isVisible() || !entry_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && entry_ && entry_->isEnabled()) {
            entry_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* menu() const {
        if (!entry_) {
            return nullptr;
        }
        for (QObject* owner : entry_->associatedObjects()) {
            if (auto* found = qobject_cast<QMenu*>(owner)) {
                return found;
            }
        }
        return nullptr;
    }

    QPointer<QAction> entry_;
};

// A menu of choices, as Qt presents a menu, but with its radio buttons counted as its children (Qt
// counts only menu items and separators).
class ChoiceMenuInterface final : public QAccessibleWidget {
public:
    explicit ChoiceMenuInterface(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> entries = menu()->actions();
        return index >= 0 && index < entries.size() ? QAccessible::queryAccessibleInterface(entries.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* entry = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return entry ? QAccessible::queryAccessibleInterface(entry) : nullptr;
    }
    // The entry that opens the menu, in the menu or menu bar that holds it.
    QAccessibleInterface* parent() const override {
        QAction* opener = menu()->menuAction();
        for (QObject* holder : opener->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(holder);
            if (!widget || widget == menu() || !widget->actions().contains(opener)) {
                continue;
            }
            if (QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(widget)) {
                return owner->child(static_cast<int>(widget->actions().indexOf(opener)));
            }
        }
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        return text.isEmpty() && kind == QAccessible::Name ? spokenText(menu()->title()) : text;
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

// What the window announces: a notification only the accessible tree holds, as its window's child.
class AnnouncementInterface final : public QAccessibleObject {
public:
    explicit AnnouncementInterface(QObject* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override {
        QObject* window = object() ? object()->parent() : nullptr;
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && object() ? object()->property(kAnnouncementName).toString()
                                                     : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
};

QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    if (object && object->property(kAnnouncement).toBool()) {
        return new AnnouncementInterface(object);
    }
    if (auto* entry = qobject_cast<QAction*>(object); entry && entry->property(kChoice).toBool()) {
        return new ChoiceInterface(entry);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->property(kHoldsChoices).toBool()) {
        return new ChoiceMenuInterface(menu);
    }
    if (isDecorative(widget)) {
        return new DecorationInterface(widget);
    }
    const bool panel = widget->property(kPanel).toBool();
    if (className == QLatin1String("QFrame") && (panel || widget->property(kHoldsDecorations).toBool())) {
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

void markChoice(QAction& entry) {
    installWindowFactory();
    entry.setProperty(kChoice, true);
    for (QObject* holder : entry.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            menu->setProperty(kHoldsChoices, true);
        }
    }
}

QString resultAnnouncement(bool phrase, int made, const QString& strength, int tabPresses) {
    const auto text = [](const char* source) { return QCoreApplication::translate("Accessibility", source); };
    // The sources are marked for lupdate where they stand.
    QStringList parts;
    if (phrase) {
        parts << (made > 0 ? text(QT_TRANSLATE_NOOP("Accessibility", "Passphrase made."))
                           : text(QT_TRANSLATE_NOOP("Accessibility", "No passphrase made.")));
    } else {
        parts << (made == 0   ? text(QT_TRANSLATE_NOOP("Accessibility", "No passwords made."))
                  : made == 1 ? text(QT_TRANSLATE_NOOP("Accessibility", "1 password made."))
                              : text(QT_TRANSLATE_NOOP("Accessibility", "%1 passwords made.")).arg(made));
    }
    if (!strength.isEmpty()) {
        parts << strength + QLatin1Char('.');
    }
    const bool one = phrase || made == 1;
    if (made > 0 && tabPresses == 1) {
        parts << (one ? text(QT_TRANSLATE_NOOP("Accessibility", "Press Tab to reach it."))
                      : text(QT_TRANSLATE_NOOP("Accessibility", "Press Tab to reach them.")));
    } else if (made > 0 && tabPresses > 1) {
        parts << (one ? text(QT_TRANSLATE_NOOP("Accessibility", "Press Tab %1 times to reach it."))
                      : text(QT_TRANSLATE_NOOP("Accessibility", "Press Tab %1 times to reach them.")))
                     .arg(tabPresses);
    }
    return parts.join(QLatin1Char(' '));
}

int tabPressesTo(const QWidget& window, const QWidget& target) {
    const QWidget* focus = window.focusWidget();
    if (!focus || focus == &target) {
        return 0;
    }
    // The chain is a ring; once round it without meeting the target means it is out of reach.
    int presses = 0;
    for (const QWidget* next = focus->nextInFocusChain(); next && next != focus;
         next = next->nextInFocusChain()) {
        if (!next->isVisibleTo(&window) || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        ++presses;
        if (next == &target) {
            return presses;
        }
    }
    return 0;
}

void announce(QWidget& window, const QString& text) {
    installWindowFactory();
    QObject* announcement =
        window.findChild<QObject*>(QLatin1String(kAnnouncement), Qt::FindDirectChildrenOnly);
    if (!announcement) {
        announcement = new QObject(&window);
        announcement->setObjectName(QLatin1String(kAnnouncement));
        announcement->setProperty(kAnnouncement, true);
    }
    announcement->setProperty(kAnnouncementName, text);
    // Screen readers speak a notification as it comes into view; this one is never drawn.
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
