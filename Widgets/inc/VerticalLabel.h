#ifndef ORVANE_VERTICALLABEL_H
#define ORVANE_VERTICALLABEL_H

#include <QLabel>

// A label whose text stands turned by a quarter turn beside a tall, narrow area;
// it reads upwards unless RotatedClockwise is set.
class CLVerticalLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool RotatedClockwise READ isRotatedClockwise WRITE setRotatedClockwise DESIGNABLE true
                   SCRIPTABLE true STORED true)

public:
    explicit CLVerticalLabel(QWidget* parent = nullptr);
    explicit CLVerticalLabel(const QString& text, QWidget* parent = nullptr);

    void setRotatedClockwise(bool clockwise);
    bool isRotatedClockwise() const { return RotatedClockwise; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool RotatedClockwise = false;
};

#endif
