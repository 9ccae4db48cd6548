// What the window's faces cost at start. Fontconfig: each face the first frame draws is matched
// once, and no face has its fallbacks sorted, which the window's texts never need; the test program
// stands in for fontconfig's two calls, counts them and hands them on, and is a program of its own,
// so no other test has loaded a face before. The lists: none has its popup made before it is first
// opened, and the popup shows the list's face.
#include "support/TestProgram.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

namespace {
struct FontconfigCalls {
    int matches = 0;
    int sorts = 0;
};

FontconfigCalls& fontconfigCalls() {
    static FontconfigCalls calls;
    return calls;
}

template <typename Call> Call* realCall(const char* name) {
    return reinterpret_cast<Call*>(::dlsym(RTLD_NEXT, name));
}

// A face as Qt matches it: family, size in pixels, weight and slant.
QString faceOf(const QFont& font) {
    const QFontInfo info(font);
    return QStringLiteral("%1 %2px %3 %4")
        .arg(info.family())
        .arg(info.pixelSize())
        .arg(info.weight())
        .arg(info.italic() ? "italic" : "upright");
}

// The faces of the window's visible controls that draw a text in its first frame.
QSet<QString> facesDrawn(QWidget& window) {
    QSet<QString> faces;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible()) {
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const auto* list = qobject_cast<QComboBox*>(control);
        const auto* line = qobject_cast<QLineEdit*>(control);
        const bool drawsText = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty()) ||
                               (list && !list->currentText().isEmpty()) ||
                               (line && !line->text().isEmpty()) || qobject_cast<QMenuBar*>(control);
        if (drawsText) {
            faces.insert(faceOf(control->font()));
        }
    }
    return faces;
}
} // namespace

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    ++fontconfigCalls().matches;
    static auto* const real = realCall<decltype(FcFontMatch)>("FcFontMatch");
    return real(config, pattern, result);
}

extern "C" FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** charset,
                                 FcResult* result) {
    ++fontconfigCalls().sorts;
    static auto* const real = realCall<decltype(FcFontSort)>("FcFontSort");
    return real(config, pattern, trim, charset, result);
}

class StartFacesTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstFrameMatchesOnlyTheFacesItDraws() {
        // The application's own face, which every Qt window loads, first: it is not the window's.
        {
            QLabel plain(QStringLiteral("Plain"));
            plain.grab();
        }
        const FontconfigCalls before = fontconfigCalls();
        QVERIFY(before.matches > 0); // the calls are counted here, not bound inside Qt

        TestProgram t;
        const auto [w, c] = t.loadWindow();
        w.grab();
        const FontconfigCalls atStart = fontconfigCalls();
        QSet<QString> faces = facesDrawn(w);
        faces.remove(faceOf(QApplication::font()));
        QCOMPARE(atStart.sorts - before.sorts, 0);
        QCOMPARE(atStart.matches - before.matches, faces.size());
    }

    void aListsPopupWaitsForItsFirstOpening() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCoreApplication::processEvents();
        const auto popupOf = [](QComboBox& list) {
            for (QObject* child : list.children()) {
                if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0) {
                    return qobject_cast<QWidget*>(child);
                }
            }
            return static_cast<QWidget*>(nullptr);
        };
        const QList<QComboBox*> lists = w.findChildren<QComboBox*>();
        QCOMPARE(lists.size(), 5);
        for (QComboBox* list : lists) {
            QVERIFY2(popupOf(*list) == nullptr, qPrintable(list->objectName()));
        }
        QComboBox& special = *c.cboSpecial[kPasswordSpecialList];
        special.showPopup();
        QWidget* popup = popupOf(special);
        QVERIFY(popup != nullptr);
        QCOMPARE(special.view()->font(), special.font());
        QVERIFY(special.font().bold());
        special.hidePopup();
    }
};

QTEST_MAIN(StartFacesTest)
#include "StartFacesTest.moc"
