/*
 * Checks a label that paints its text turned by a quarter turn, with a plain QLabel of the same
 * text as the measure for its size hints. The painting test renders widgets into white images
 * without showing them and then examines the dark pixels. The box around those pixels tells
 * whether the text is turned, and their centre of mass tells at which end it begins.
 */
#include "VerticalLabel.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

namespace {

// The letters W leave far more dark pixels than the dots, so the centre of mass moves towards the
// start of the text.
const QString SampleText = QStringLiteral("WWWWWW.........");

// Centre of mass of the dark pixels, relative to the image centre; null when nothing was drawn.
bool inkCentre(const QImage& image, QPointF* centre, QRect* box)
{
    double sx = 0, sy = 0;
    long n = 0;
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                sx += x;
                sy += y;
                ++n;
                // Uniting the initially null rectangle with the first pixel gives that pixel's
                // square, so no special first case is needed.
                bounds |= QRect(x, y, 1, 1);
            }
    if (n == 0)
        return false;
    *centre = QPointF(sx / n - image.width() / 2.0, sy / n - image.height() / 2.0);
    *box = bounds;
    return true;
}

QImage renderWidget(QWidget* w)
{
    // The widget is not shown and no layout sizes it, so it takes its own size hint before the
    // image is made to match.
    w->resize(w->sizeHint());
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(false);
    // DrawChildren without DrawWindowBackground keeps the white fill, so that dark pixels come
    // from the text and not from the window colour.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestVerticalLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizeHintsAreTransposed_data();
    void sizeHintsAreTransposed();
    void propertyIsStored();
    void paintsTurnedBothWays();
};

void TestVerticalLabel::sizeHintsAreTransposed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("long") << QString("A rather long caption beside a narrow table") << false;
    QTest::newRow("short") << QString("x") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("wrapped") << QString("words that may wrap onto several lines") << true;
}

void TestVerticalLabel::sizeHintsAreTransposed()
{
    QFETCH(QString, text);
    QFETCH(bool, wordWrap);
    QLabel plain(text);
    plain.setWordWrap(wordWrap);
    CLVerticalLabel turned(text, nullptr);
    turned.setWordWrap(wordWrap);

    QCOMPARE(turned.sizeHint(), plain.sizeHint().transposed());
    QCOMPARE(turned.minimumSizeHint(), plain.minimumSizeHint().transposed());

    // The orientation changes the painting only.
    turned.setRotatedClockwise(true);
    QCOMPARE(turned.sizeHint(), plain.sizeHint().transposed());
    QCOMPARE(turned.minimumSizeHint(), plain.minimumSizeHint().transposed());
}

void TestVerticalLabel::propertyIsStored()
{
    CLVerticalLabel label(nullptr);
    QCOMPARE(label.isRotatedClockwise(), false);
    // The property is looked up by its string name, since a misspelt or missing declaration would
    // not show up at compile time.
    const QMetaProperty p = label.metaObject()->property(label.metaObject()->indexOfProperty("RotatedClockwise"));
    QVERIFY(p.isValid());
    QVERIFY(p.isReadable() && p.isWritable() && p.isDesignable() && p.isScriptable() && p.isStored());
    QVERIFY(label.setProperty("RotatedClockwise", true));
    QCOMPARE(label.isRotatedClockwise(), true);
    label.setRotatedClockwise(false);
    QCOMPARE(label.property("RotatedClockwise").toBool(), false);
}

void TestVerticalLabel::paintsTurnedBothWays()
{
    // The heavy letters come first, so the ink's centre shows where the text begins.
    QLabel plain(SampleText);
    QPointF c;
    QRect box;
    QVERIFY(inkCentre(renderWidget(&plain), &c, &box));
    QVERIFY(box.width() > box.height());
    QVERIFY(c.x() < 0);

    CLVerticalLabel upwards(SampleText, nullptr);
    const QImage up = renderWidget(&upwards);
    QVERIFY(up.height() > up.width());
    QVERIFY(inkCentre(up, &c, &box));
    QVERIFY2(box.height() > box.width(), "the text is not turned");
    // In image coordinates y grows downwards, so a positive offset from the centre means the lower
    // half.
    QVERIFY2(c.y() > 0, "reading upwards, the text begins at the bottom");

    CLVerticalLabel downwards(SampleText, nullptr);
    downwards.setRotatedClockwise(true);
    const QImage down = renderWidget(&downwards);
    QVERIFY(inkCentre(down, &c, &box));
    QVERIFY2(box.height() > box.width(), "the text is not turned");
    QVERIFY2(c.y() < 0, "reading downwards, the text begins at the top");
    QVERIFY(box.top() >= 0 && box.bottom() < down.height());
}

QTEST_MAIN(TestVerticalLabel)
#include "tst_verticallabel.moc"
