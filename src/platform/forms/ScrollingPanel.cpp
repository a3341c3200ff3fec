#include "platform/forms/ScrollingPanel.h"

#include <QScrollBar>

namespace forms {

namespace {

// The height the panel keeps at the least: a few lines of its content.
constexpr int kMinimumLines = 4;

} // namespace

ScrollingPanel::ScrollingPanel(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWidget(content);
    // The window's colours show through, as for any other panel.
    viewport()->setAutoFillBackground(false);
}

QSize ScrollingPanel::sizeHint() const
{
    if (!widget()) {
        return QScrollArea::sizeHint();
    }
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}

QSize ScrollingPanel::minimumSizeHint() const
{
    if (!widget()) {
        return QScrollArea::minimumSizeHint();
    }
    // As wide as the content needs (the panel never scrolls sideways), with
    // room for the vertical scroll bar; a few lines high.
    const int frame = 2 * frameWidth();
    const int width = widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width();
    return {width + frame, kMinimumLines * fontMetrics().height() + frame};
}

} // namespace forms
