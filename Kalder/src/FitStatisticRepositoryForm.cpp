/*
 * Shows a statistic repository in a subwindow, with a choice of its default statistic and a panel
 * for problems found by its check. addRepository stores the pointer, fills the choice and runs the
 * check; the title needs a separate refreshName call. Later changes arrive through
 * onRepositoryChanged, which marks the window as changed and checks again. Everything except the
 * constructor and closing copes with a null repository by testing for it.
 */
#include "FitStatisticRepositoryForm.h"

#include "FitStatisticRepository.h"
#include "stringConstants.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>

using namespace QOrvaneNamespace;

CLFitStatisticRepositoryForm::CLFitStatisticRepositoryForm(QWidget* parent, const char* name,
                                                           Qt::WidgetAttribute attribute)
    : QMdiSubWindow(parent)
{
    // A QMdiSubWindow displays one inner widget, so the form is laid out on that and then handed
    // to setWidget.
    QWidget* inner = new QWidget(this);
    setupUi(inner);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(attribute, true);
    setWidget(inner);
    DefaultFitStatisticComboBox->setEditable(false);
    DefaultFitStatisticComboBox->setInsertPolicy(QComboBox::NoInsert);
    RepositoryChangedSinceTheLastSave = false;
}

CLFitStatisticRepositoryForm::~CLFitStatisticRepositoryForm() = default;

void CLFitStatisticRepositoryForm::addRepository(CLFitStatisticRepository* rep)
{
    Repository = rep;
    fillDefaultFitStatisticComboBox();
    checkRepository();
}

void CLFitStatisticRepositoryForm::refreshName()
{
    if (!Repository)
        return;
    setWindowTitle(QFileInfo(fromUtf8StdString(Repository->RepositoryPathAndFileName)).fileName() +
                   " - Statistic repository");
}

void CLFitStatisticRepositoryForm::checkRepository()
{
    QString text;
    std::string message;
    // A true result means that there is something to report. The html wrapper keeps the text
    // non-empty even for an empty message, so the panel still appears.
    if (Repository && Repository->checkRepository(message))
        text = "<html>" + fromUtf8StdString(message) + "</html>";
    ErrorWarningLabel->setText(text);
    ErrorScrollArea->setVisible(!text.isEmpty());
}

void CLFitStatisticRepositoryForm::fillDefaultFitStatisticComboBox()
{
    // Filling the box emits currentIndexChanged: the first item added becomes current. With the
    // slot connected, that would overwrite the repository's default with the first statistic.
    disconnect(DefaultFitStatisticComboBox, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
               &CLFitStatisticRepositoryForm::onDefaultStatisticChanged);
    DefaultFitStatisticComboBox->clear();
    if (Repository) {
        int current = 0;
        for (const CLFitStatistic* statistic : Repository->FitStatisticList) {
            if (!statistic)
                continue;
            // The position is taken from the box and not from the list, because null entries are
            // skipped: with A, null, B and default B, current becomes 1.
            DefaultFitStatisticComboBox->addItem(QString::fromStdString(statistic->name()));
            if (statistic->name() == Repository->DefaultStatisticName)
                current = DefaultFitStatisticComboBox->count() - 1;
        }
        // An unknown default shows the first statistic but leaves the repository's name as it is,
        // since the slot is still disconnected.
        DefaultFitStatisticComboBox->setCurrentIndex(DefaultFitStatisticComboBox->count() ? current : -1);
    }
    connect(DefaultFitStatisticComboBox, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
            &CLFitStatisticRepositoryForm::onDefaultStatisticChanged, Qt::UniqueConnection);
}

void CLFitStatisticRepositoryForm::onDefaultStatisticChanged(const QString& text)
{
    if (!Repository)
        return;
    const std::string name = toUtf8StdString(text);
    // A name that the repository no longer knows is not stored; the box is refilled from the
    // current list instead.
    if (Repository->fitStatistic(name))
        Repository->setDefaultStatisticName(name);
    else
        fillDefaultFitStatisticComboBox();
}

void CLFitStatisticRepositoryForm::onRepositoryChanged()
{
    // Icon and title are set on the first change only, but the check runs after each one, as an
    // edit can add or cure a problem.
    if (!RepositoryChangedSinceTheLastSave) {
        RepositoryChangedSinceTheLastSave = true;
        setWindowIcon(QIcon(":/images/filesave.png"));
        refreshName();
    }
    checkRepository();
}

void CLFitStatisticRepositoryForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // Accepting after the base class overrides a refusal it may have set, so the window closes in
    // either case.
    event->accept();
}
