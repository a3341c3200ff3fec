// A panel of controls that shows whole where the screen has room and scrolls
// where it has not: a scroll area that asks for its content's full size, and
// gives up height down to a few lines when the window must be shorter (a
// 1366x768 screen under a tall header).
#pragma once

#include <QScrollArea>

namespace forms {

class ScrollingPanel : public QScrollArea
{
    Q_OBJECT
public:
    // Takes `content` as the panel's widget; the panel scrolls it vertically.
    explicit ScrollingPanel(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace forms
