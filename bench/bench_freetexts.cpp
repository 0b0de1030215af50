// Free texts of 1 MB and 20 MB in their editors: showing one (statistic notes with their HTML
// view, a simulation point generator's description with its HTML view, a model message, a
// virtual model type's code part) and typing one key into it, each beside a bare editor of the
// toolkit that is given the same text or the same key: what the editors can reach at best.
//
// The text is made of lines of some 80 characters of words with a little markup, as notes are
// typed: as HTML it is one paragraph, the hardest for the HTML view to lay out.

#include "BenchStart.h"
#include "FitStatisticRepository.h"
#include "FitStatisticTreeView.h"
#include "ModelMessagesForm.h"
#include "ProtoModelRepository.h"
#include "SimulPointGen.h"
#include "SimulationPointGeneratorTreeView.h"
#include "VirtualModelForm.h"
#include "VirtualModelTreeView.h"
#include "stringConstants.h"

#include <QApplication>
#include <QListWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace {

const std::string& text(int megabytes)
{
    static std::map<int, std::string> cache;
    std::string& t = cache[megabytes];
    if (t.empty()) {
        const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
        t.reserve(size + 100);
        for (int line = 0; t.size() < size; ++line)
            t += "Line " + std::to_string(line) + " of the notes: a measured value, its <b>unit</b> and a remark on the fit.\n";
    }
    return t;
}

// Editors on the screen lay their text out as they would for the user.
void showWindows(std::initializer_list<QWidget*> windows)
{
    for (QWidget* w : windows) {
        w->resize(800, 600);
        w->show();
    }
    QCoreApplication::processEvents();
}

// One key typed into the middle of an editor, then taken back by the next: the text keeps its size.
class CLTyping {
public:
    explicit CLTyping(QTextEdit* editor) : Editor(editor)
    {
        QTextCursor c(editor->document());
        c.setPosition(editor->document()->characterCount() / 2);
        editor->setTextCursor(c);
    }
    void type()
    {
        const bool back = Typed;
        sendKey(Editor, back ? Qt::Key_Backspace : Qt::Key_X, back ? QString() : QStringLiteral("x"));
        Typed = !back;
    }

private:
    QTextEdit* Editor;
    bool Typed = false;
};

// The statistic repository's fit statistic view with its list, notes editor and HTML view.
struct CLStatisticNotes {
    explicit CLStatisticNotes(int megabytes)
    {
        auto* s = new CLFitStatistic;
        s->setName("big");
        s->setNotes(text(megabytes));
        rep.addFitStatistic(s);
        view.setListOfFitStatisticsWidget(&list);
        view.setNotesTextEdits(&notes, &html);
        view.addRepositoryStatistic(&rep, "big", true);
        showWindows({&notes, &html});
    }
    void show() { view.onCurrentChanged(list.item(0)); }
    QTextEdit* editor() { return &notes; }
    CLFitStatisticRepository rep;
    QListWidget list;
    QTextEdit notes, html;
    CLFitStatisticTreeView view;
};

// The simulation point generator view with its list, description editor and HTML view.
struct CLGeneratorDescription {
    explicit CLGeneratorDescription(int megabytes) : rep("Bench", "", "Untitled")
    {
        model.setName("Big");
        model.addObjectType("root", nullptr);
        auto* g = new CLSimulationPointsGeneratorD;
        g->setName("Scan");
        g->setTypeIdentifier(0, "Scan");
        g->setDescription(text(megabytes));
        model.SimulationPointGenerators.push_back(g);
        view.setListSimulationPointsGeneratorWidget(&list);
        view.setDescriptionTextEditView(&edit, &html);
        view.addRepositoryModelSimPointGenerator(&rep, &model, 0, false);
        showWindows({&edit, &html});
    }
    void show() { view.onCurrentChanged(list.item(0)); }
    QTextEdit* editor() { return &edit; }
    CLProtoModelRepository rep;
    CLProtoModel model;
    QListWidget list;
    QTextEdit edit, html;
    CLSimulationPointGeneratorTreeView view;
};

struct CLModelMessage {
    explicit CLModelMessage(int megabytes) : rep("Bench", "", "Untitled")
    {
        rep.addModelMessage("big", text(megabytes));
        form.addRepository(&rep, "big");
        showWindows({&form});
    }
    void show() { form.addRepository(&rep, "big"); }
    QTextEdit* editor() { return form.MessageTextEdit; }
    CLProtoModelRepository rep;
    CLModelMessagesForm form;
};

// A virtual model type's declaration code part; showing it follows a move from the row of
// another virtual model type, which has none.
struct CLCodePart {
    explicit CLCodePart(int megabytes) : rep("Bench", "", "Untitled")
    {
        rep.addVirtModel("Big");
        rep.addVirtModel("Small");
        rep.virtModel("Big")->setUserDeclarationCodePart(text(megabytes));
        form.addRepository(&rep);
        QAbstractItemModel* m = form.VirtualModelTreeView->model();
        for (int r = 0; r < m->rowCount(); ++r)
            (m->index(r, 0).data().toString() == QLatin1String("Big") ? big : small) = m->index(r, 0);
        show();
        showWindows({&form});
    }
    void show()
    {
        form.VirtualModelTreeView->setCurrentIndex(small);
        form.VirtualModelTreeView->setCurrentIndex(big);
    }
    QTextEdit* editor() { return form.UserDeclarationTextEdit; }
    CLProtoModelRepository rep;
    CLVirtualModelForm form;
    QModelIndex big, small;
};

template <class Host> void BM_Show(benchmark::State& state)
{
    Host host(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        host.show();
        benchmark::DoNotOptimize(host.editor()->document()->characterCount());
    }
}

template <class Host> void BM_Type(benchmark::State& state)
{
    Host host(static_cast<int>(state.range(0)));
    CLTyping typing(host.editor());
    for (auto _ : state)
        typing.type();
}

// The toolkit's editor given the text: what showing it costs at least.
void BM_BareShow(benchmark::State& state)
{
    const QString t = QString::fromStdString(text(static_cast<int>(state.range(0))));
    QTextEdit edit;
    showWindows({&edit});
    for (auto _ : state) {
        edit.setPlainText(t);
        benchmark::DoNotOptimize(edit.document()->characterCount());
    }
}

// The toolkit's editor given the key: what typing costs at least.
void BM_BareType(benchmark::State& state)
{
    QTextEdit edit;
    edit.setPlainText(QString::fromStdString(text(static_cast<int>(state.range(0)))));
    showWindows({&edit});
    CLTyping typing(&edit);
    for (auto _ : state)
        typing.type();
}

#define ORVANE_FREE_TEXT_BENCH(f) BENCHMARK(f)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(0.3)

ORVANE_FREE_TEXT_BENCH(BM_BareShow);
ORVANE_FREE_TEXT_BENCH(BM_Show<CLStatisticNotes>);
ORVANE_FREE_TEXT_BENCH(BM_Show<CLGeneratorDescription>);
ORVANE_FREE_TEXT_BENCH(BM_Show<CLModelMessage>);
ORVANE_FREE_TEXT_BENCH(BM_Show<CLCodePart>);
ORVANE_FREE_TEXT_BENCH(BM_BareType);
ORVANE_FREE_TEXT_BENCH(BM_Type<CLStatisticNotes>);
ORVANE_FREE_TEXT_BENCH(BM_Type<CLGeneratorDescription>);
ORVANE_FREE_TEXT_BENCH(BM_Type<CLModelMessage>);
ORVANE_FREE_TEXT_BENCH(BM_Type<CLCodePart>);

} // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
