// The window of a statistic repository opened by itself.

#include "FitStatisticRepositoryForm.h"

#include "FitStatisticRepository.h"
#include "FitStatisticTreeView.h"
#include "RecommendationEditor.h"
#include "SyntheticDataGeneratorEditor.h"
#include "stringConstants.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>

using namespace QOrvaneNamespace;

// The generated interface is laid out on an inner widget, because a QMdiSubWindow shows its
// content through setWidget. A null name becomes an empty object name.
CLFitStatisticRepositoryForm::CLFitStatisticRepositoryForm(QWidget* parent, const char* name,
                                                           Qt::WidgetAttribute attribute)
    : QMdiSubWindow(parent)
{
    QWidget* inner = new QWidget(this);
    setupUi(inner);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(attribute, true);
    setWidget(inner);
    // The user may only pick from the listed statistics; free text could name one that does not
    // exist.
    DefaultFitStatisticComboBox->setEditable(false);
    DefaultFitStatisticComboBox->setInsertPolicy(QComboBox::NoInsert);
    RepositoryChangedSinceTheLastSave = false;
}

CLFitStatisticRepositoryForm::~CLFitStatisticRepositoryForm() = default;

// The form keeps no pointer of its own: the statistic tree holds the bound repository, and the
// other methods ask for it here on each call and cope with null.
CLFitStatisticRepository* CLFitStatisticRepositoryForm::repository() const
{
    return FitStatisticTreeView->repository();
}

// Binds all the views to one repository and wires them together. It may be called again with
// another repository, since the unique connections are not made twice.
void CLFitStatisticRepositoryForm::addRepository(CLFitStatisticRepository* rep)
{
    // The list and the notes editors are handed over before the repository is bound, so the tree
    // has them at hand when it loads. The generator part below keeps the same order.
    FitStatisticTreeView->setListOfFitStatisticsWidget(StatisticsListWidget);
    FitStatisticTreeView->setNotesTextEdits(StatisticNotesTextEdit, StatisticHtmlNotesTextEdit);
    FitStatisticTreeView->addRepositoryStatistic(rep, std::string(), false);
    connect(StatisticsListWidget, &QListWidget::currentItemChanged, FitStatisticTreeView,
            &CLFitStatisticTreeView::onCurrentChanged, Qt::UniqueConnection);
    // One reload signal drives two slots, which run in the order they are connected: first the
    // recommendations, then the box with the default statistic.
    connect(FitStatisticTreeView, &CLFitStatisticTreeView::pleaseReloadStatistics, this,
            &CLFitStatisticRepositoryForm::reloadRecommendedStatistics, Qt::UniqueConnection);
    connect(FitStatisticTreeView, &CLFitStatisticTreeView::pleaseReloadStatistics, this,
            &CLFitStatisticRepositoryForm::fillDefaultFitStatisticComboBox, Qt::UniqueConnection);
    connect(FitStatisticTreeView, &CLFitStatisticTreeView::repositoryChanged, this,
            &CLFitStatisticRepositoryForm::onRepositoryChanged, Qt::UniqueConnection);
    // Unique, so that a second binding does not relay every message twice.
    connect(FitStatisticTreeView, &CLFitStatisticTreeView::invalidMemo, this,
            &CLFitStatisticRepositoryForm::invalidMemo, Qt::UniqueConnection);
    connect(FitStatisticTreeView, &CLFitStatisticTreeView::spinboxFormatUpdated, this,
            &CLFitStatisticRepositoryForm::spinboxFormatUpdated, Qt::UniqueConnection);


    SyntheticDataGeneratorTreeView->setListOfSyntheticDataGeneratorsWidget(SyntheticDataGeneratorsListWidget);
    SyntheticDataGeneratorTreeView->setNotesTextEdits(SDGNotesTextEdit, SDGHtmlNotesTextEdit);
    SyntheticDataGeneratorTreeView->addRepositoryGenerator(rep, std::string(), false);
    connect(SyntheticDataGeneratorsListWidget, &QListWidget::currentItemChanged, SyntheticDataGeneratorTreeView,
            &CLSyntheticDataGeneratorTreeView::onCurrentChanged, Qt::UniqueConnection);
    connect(SyntheticDataGeneratorTreeView, &CLSyntheticDataGeneratorTreeView::pleaseReloadSyntheticDataGenerators,
            this, &CLFitStatisticRepositoryForm::reloadRecommendedSDGs, Qt::UniqueConnection);
    connect(SyntheticDataGeneratorTreeView, &CLSyntheticDataGeneratorTreeView::repositoryChanged, this,
            &CLFitStatisticRepositoryForm::onRepositoryChanged, Qt::UniqueConnection);

    // The flag tells the two views of the same class apart: true for the statistics, false for the
    // generators. The reload methods must pass the same values.
    RecommendedStatisticsTreeView->addRepository(rep, true);
    RecommendedSyntheticDataGeneratorsTreeView->addRepository(rep, false);
    for (CLRecommendedStatSDGTreeView* v : {RecommendedStatisticsTreeView, RecommendedSyntheticDataGeneratorsTreeView})
        connect(v, &CLRecommendedStatSDGTreeView::repositoryChanged, this,
                &CLFitStatisticRepositoryForm::onRepositoryChanged, Qt::UniqueConnection);
    // A change of the distributions in either view reloads the other, so both keep showing the
    // same ones.
    connect(RecommendedStatisticsTreeView, &CLRecommendedStatSDGTreeView::distributionsChanged,
            RecommendedSyntheticDataGeneratorsTreeView, &CLRecommendedStatSDGTreeView::reloadRepository,
            Qt::UniqueConnection);
    connect(RecommendedSyntheticDataGeneratorsTreeView, &CLRecommendedStatSDGTreeView::distributionsChanged,
            RecommendedStatisticsTreeView, &CLRecommendedStatSDGTreeView::reloadRepository, Qt::UniqueConnection);

    // Both read the repository through the statistic tree, so they can run only after it has been
    // bound above.
    fillDefaultFitStatisticComboBox();
    checkRepository();
}

void CLFitStatisticRepositoryForm::refreshEditorOptions() { FitStatisticTreeView->refreshEditorOptions(); }

// Binds the view anew, so names of statistics that were added, removed or renamed are read again.
// Without a repository the view is left alone.
void CLFitStatisticRepositoryForm::reloadRecommendedStatistics()
{
    if (CLFitStatisticRepository* rep = repository())
        RecommendedStatisticsTreeView->addRepository(rep, true);
}

void CLFitStatisticRepositoryForm::reloadRecommendedSDGs()
{
    if (CLFitStatisticRepository* rep = repository())
        RecommendedSyntheticDataGeneratorsTreeView->addRepository(rep, false);
}

void CLFitStatisticRepositoryForm::refreshName()
{
    const CLFitStatisticRepository* rep = repository();
    if (!rep)
        return;
    // Only the file name goes into the title, without its folder: "/data/stats.xml" gives
    // "stats.xml - Statistic repository".
    setWindowTitle(QFileInfo(fromUtf8StdString(rep->RepositoryPathAndFileName)).fileName() +
                   " - Statistic repository");
}

void CLFitStatisticRepositoryForm::checkRepository()
{
    QString text;
    std::string message;
    const CLFitStatisticRepository* rep = repository();
    // A true result means that there is something to report, and message then holds it. Otherwise
    // the text stays empty, which also hides the scroll area.
    if (rep && rep->checkRepository(message))
        text = "<html>" + fromUtf8StdString(message) + "</html>";
    ErrorWarningLabel->setText(text);
    ErrorScrollArea->setVisible(!text.isEmpty());
}

void CLFitStatisticRepositoryForm::fillDefaultFitStatisticComboBox()
{
    // Clearing and filling the box emits the same signal as a choice by the user. Left connected,
    // it would store whichever entry is current for a moment as the new default.
    disconnect(DefaultFitStatisticComboBox, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
               &CLFitStatisticRepositoryForm::onDefaultStatisticChanged);
    DefaultFitStatisticComboBox->clear();
    if (const CLFitStatisticRepository* rep = repository()) {
        // If no entry matches the stored default, the first one is shown, but the repository's
        // default is not altered by that.
        int current = 0;
        for (const CLFitStatistic* statistic : rep->FitStatisticList) {
            if (!statistic)
                continue;
            DefaultFitStatisticComboBox->addItem(QString::fromStdString(statistic->name()));
            // The box position is taken from the count, not from the list position, as null
            // entries are skipped. For a list of null, A, B with B as the default, count is 2 and
            // current becomes 1.
            if (statistic->name() == rep->DefaultStatisticName)
                current = DefaultFitStatisticComboBox->count() - 1;
        }
        DefaultFitStatisticComboBox->setCurrentIndex(DefaultFitStatisticComboBox->count() ? current : -1);
    }
    connect(DefaultFitStatisticComboBox, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
            &CLFitStatisticRepositoryForm::onDefaultStatisticChanged, Qt::UniqueConnection);
}

void CLFitStatisticRepositoryForm::onDefaultStatisticChanged(const QString& text)
{
    CLFitStatisticRepository* rep = repository();
    if (!rep)
        return;
    const std::string name = toUtf8StdString(text);
    // A name the repository no longer knows is not stored; the box is filled again from the
    // present list instead.
    if (rep->fitStatistic(name)) {
        rep->setDefaultStatisticName(name);
        // A missing default is one of the problems the check names; the choice may mend it.
        checkRepository();
    } else {
        fillDefaultFitStatisticComboBox();
    }
}

void CLFitStatisticRepositoryForm::onRepositoryChanged()
{
    // The icon and the title are set only at the first change after a save, while the check below
    // runs after each change, because any edit may cause or cure a problem.
    if (!RepositoryChangedSinceTheLastSave) {
        RepositoryChangedSinceTheLastSave = true;
        setWindowIcon(QIcon(":/images/filesave.png"));
        refreshName();
    }
    checkRepository();
}

void CLFitStatisticRepositoryForm::closeEvent(QCloseEvent* event)
{
    // The base class may ignore the event, so accepting comes after it and has the last word: the
    // window closes in either case.
    QMdiSubWindow::closeEvent(event);
    event->accept();
}
