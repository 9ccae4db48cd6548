#pragma once
// Pictures that only decorate, such as the panels' padlocks: screen readers do not meet them.
class QWidget;

// Takes the picture out of the accessible tree: its parent leaves it out of its children, and the
// picture itself reports itself invisible to anything that reaches it directly.
void markDecorative(QWidget& picture);
