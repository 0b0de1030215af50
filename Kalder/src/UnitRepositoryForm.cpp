/*
 * Hosts a generated form inside an MDI subwindow and titles the window after the name it is given.
 */
#include "UnitRepositoryForm.h"

#include <QCloseEvent>
#include <QIcon>

CLUnitRepositoryForm::CLUnitRepositoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    QWidget* inner = new QWidget(this);
    setupUi(inner);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr, true);
    setWidget(inner);
    setWindowIcon(QIcon(":/images/Ruvor.svg"));
}

CLUnitRepositoryForm::~CLUnitRepositoryForm() = default;

void CLUnitRepositoryForm::refreshName(const QString& name)
{
    setWindowTitle(name + " - Unit Repository");
}

void CLUnitRepositoryForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // Accepting after the base handler overrides any refusal set there, so the close goes ahead.
    event->accept();
}
