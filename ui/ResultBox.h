#pragma once
// A result box. Every copy Qt makes of its selection (the copy and cut keys, a drag, X11's PRIMARY
// selection) comes from createMimeDataFromSelection, and so do its context menu, Edit_Copy and
// Edit_Cut: one place decides what a copy of a password holds.
//
// A result is a run of characters other than spaces and line ends: one password, or one word or
// group of a phrase. A double-click selects the result under the pointer and a triple-click its
// line; dragging on from either extends the selection by whole results or lines. Ctrl+Left and
// Ctrl+Right (with Shift, selecting) move to the start of a result and past its end.
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

#include <optional>
#include <utility>

class QMenu;
class QMimeData;

class ResultBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    // `copyOneCaption` is the context menu's entry that copies the result under the pointer.
    ResultBox(QWidget* parent, const QString& copyOneCaption);

    // Public, so the window's own editing commands copy what Qt's paths copy.
    QMimeData* createMimeDataFromSelection() const override;

    // The editing commands, as the keys and the context menu carry them out.
    void copySelection();
    void cutSelection();
    void pasteText();
    void deleteSelection();
    void selectEverything();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Unit { Result, Line };
    // A selection made by a double or triple click, which a drag extends by its unit.
    struct UnitSelection {
        Unit unit;
        int start;
        int end;
    };
    struct Click {
        QPoint at;
        quint64 time;
    };

    // The result that the character at `position` belongs to, or that ends just before it (the caret
    // after a result, at a line's end); a cursor without a selection when there is none.
    QTextCursor resultAround(int position) const;
    // The context menu, whose first entry copies `result`.
    QMenu* createContextMenu(const QTextCursor& result);
    // The document position of the character under `at` (viewport coordinates).
    int characterAt(QPoint at) const;
    // The unit under `at`: [start, end); empty at the pointer where there is no result.
    std::pair<int, int> unitAt(Unit unit, QPoint at) const;
    void selectUnit(Unit unit, QPoint at);
    void extendUnitSelection(QPoint at);
    void fillSelectionClipboard();

    QString copyOneCaption_;
    std::optional<UnitSelection> unitSelection_;
    std::optional<Click> lastDoubleClick_;
};
