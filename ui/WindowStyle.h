#pragma once
// The desktop's own widget style, with the menu bar's overflow button icon read only when it is
// drawn. Every menu bar asks for that icon when it is made, and reading it had Qt list the image
// plugins and load three of them, which cost start-up 1 ms for a button the window never shows.
#include <QProxyStyle>

class WindowStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
