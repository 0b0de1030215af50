/*
 * Draws a label's text turned by a quarter, laying it out in a transposed frame that the painter
 * then rotates onto the real one.
 */
#include "VerticalLabel.h"

#include <QPainter>

CLVerticalLabel::CLVerticalLabel(QWidget* parent) : QLabel(parent) {}

CLVerticalLabel::CLVerticalLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void CLVerticalLabel::setRotatedClockwise(bool clockwise)
{
    RotatedClockwise = clockwise;
    // Both directions have the same size hints, so a repaint is enough.
    update();
}

QSize CLVerticalLabel::sizeHint() const
{
    return QLabel::sizeHint().transposed();
}

QSize CLVerticalLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().transposed();
}

void CLVerticalLabel::paintEvent(QPaintEvent*)
{
    // Alignment applies before the turn: left becomes the top when clockwise, else the bottom.
    int flags = int(alignment());
    if (buddy())
        flags |= Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;

    const QRect frame = frameRect();
    const QRect turned(frame.topLeft(), frame.size().transposed());
    QPoint centre = turned.center();
    // For a 20 x 100 frame at the origin the shift is 40, moving the clockwise pivot from (49, 9)
    // to (9, 9).
    const int shift = frame.height() / 2 - frame.width() / 2;

    QPainter painter(this);
    painter.save();
    if (RotatedClockwise)
        centre.rx() -= shift;
    else
        centre.ry() += shift;
    painter.translate(centre);
    painter.rotate(RotatedClockwise ? 90 : -90);
    painter.translate(-centre);
    painter.drawText(turned, flags, text());
    painter.restore();
}
