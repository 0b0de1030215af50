#ifndef ORVANE_BENCH_BENCHSTART_H
#define ORVANE_BENCH_BENCHSTART_H

// What every benchmark of a window shares: big free texts, the events a user gives, and a main
// that runs the benchmarks inside an application.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// A free text of about `megabytes` MiB in lines of words, as long notes or a pasted description
// come; with `html` every line is a paragraph holding a bold word.
inline std::string bigFreeText(int megabytes, bool html)
{
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    std::string text;
    text.reserve(size + 128);
    for (long line = 0; text.size() < size; ++line) {
        const std::string n = std::to_string(line);
        text += html ? "<p>Line " + n + " of the description, with a <b>bold</b> word and a few more.</p>\n"
                     : "Line " + n + " of the notes, with a few words that make it a usual line.\n";
    }
    return text;
}

// What the window does after an action before the screen shows its answer: posted events,
// delayed layouts and paints.
inline void settle()
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
}

// A left double click at `at` (in the widget's coordinates), as the mouse gives it.
inline void sendDoubleClick(QWidget* target, const QPoint& at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// One keystroke on the widget: press and release.
inline void sendKey(QWidget* target, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Runs the benchmarks the command line names in an offscreen application unless another
// platform is set; `beforeQuit`, when given, runs while the application still stands.
inline int runQtBenchmarks(int argc, char** argv, void (*beforeQuit)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

} // namespace

#endif
