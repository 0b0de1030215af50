// The window of the model type repository's own plot types.

#include "RepositoryPlotTypeForm.h"

#include <QCloseEvent>

CLRepositoryPlotTypeForm::CLRepositoryPlotTypeForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    auto* form = new QWidget(this);
    setupUi(form);
    // Without a name the object name is set to an empty string, as fromUtf8 gets a valid pointer
    // in either case.
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr);
    setWidget(form);
}

CLRepositoryPlotTypeForm::~CLRepositoryPlotTypeForm() = default;

void CLRepositoryPlotTypeForm::addRepository(CLProtoModelRepository* rep, std::string ShowThisOne)
{
    PlotTypeTreeView->setListOfPlotTypesWidget(PlotTypeListWidget);
    PlotTypeTreeView->addRepositoryModelPlotType(rep, nullptr, ShowThisOne, true);
    // UniqueConnection keeps a second call of addRepository from connecting the same pair again,
    // so one change of the current row runs the slot only once.
    connect(PlotTypeListWidget, &QListWidget::currentItemChanged, PlotTypeTreeView,
            &CLPlotTypeTreeView::onCurrentChanged, Qt::UniqueConnection);
}

void CLRepositoryPlotTypeForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    event->accept();
}
