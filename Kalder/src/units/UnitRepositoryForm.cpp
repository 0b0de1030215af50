// The window of a unit repository opened by itself: its unit groups and its proto units.

#include "UnitRepositoryForm.h"

#include "ProtoUnitGroupView.h"
#include "ProtoUnitView.h"
#include "UnicodeUnits.h"

#include <QCloseEvent>
#include <QIcon>

CLUnitRepositoryForm::CLUnitRepositoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    QWidget* inner = new QWidget(this);
    // setupUi creates the two trees, so it has to come before the connections below.
    setupUi(inner);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr, true);
    setWidget(inner);
    setWindowIcon(QIcon(":/images/Ruvor.svg"));

    // The two trees do not know each other; the form joins them. A group created in the unit tree
    // is announced to the group tree, and a unit chosen there is scrolled to here.
    connect(ProtoUnitView, &CLProtoUnitView::newUnitGroupCreated, ProtoUnitGroupView,
            &CLProtoUnitGroupView::onNewUnitGroupCreated);
    connect(ProtoUnitGroupView, &CLProtoUnitGroupView::UnitIsChosen, ProtoUnitView, &CLProtoUnitView::pleaseShowUnit);
    connect(ProtoUnitGroupView, &CLProtoUnitGroupView::invalidMemo, this, &CLUnitRepositoryForm::invalidMemo);
    connect(ProtoUnitGroupView, &CLProtoUnitGroupView::spinboxFormatUpdated, this,
            &CLUnitRepositoryForm::spinboxFormatUpdated);
    // The groups hold copies of the units: what the unit tree changes shows in the group tree too.
    connect(ProtoUnitView, &CLProtoUnitView::protoUnitChanged, ProtoUnitGroupView,
            &CLProtoUnitGroupView::onProtoUnitChanged);
    connect(ProtoUnitView, &CLProtoUnitView::protoUnitRemoved, ProtoUnitGroupView,
            &CLProtoUnitGroupView::onProtoUnitRemoved);
    // Changes in either tree end in the same slot, which marks the repository as changed.
    connect(ProtoUnitView, &CLProtoUnitView::repositoryChanged, this, &CLUnitRepositoryForm::onRepositoryChanged);
    connect(ProtoUnitGroupView, &CLProtoUnitGroupView::repositoryChanged, this,
            &CLUnitRepositoryForm::onRepositoryChanged);
}

CLUnitRepositoryForm::~CLUnitRepositoryForm() = default;

// Both trees get the same pointer, which is why unitRepository() can ask just one of them.
void CLUnitRepositoryForm::setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep)
{
    ProtoUnitGroupView->setRepository(rep);
    ProtoUnitView->setRepository(rep);
}

CLProtoUnitPUGroupRepositoryUnicoded* CLUnitRepositoryForm::unitRepository() const
{
    return ProtoUnitGroupView->repository();
}

void CLUnitRepositoryForm::refreshName(const QString& name) { setWindowTitle(name + " - Unit Repository"); }

// Flag and window icon are set together here, so the icon keeps telling the state of the flag.
void CLUnitRepositoryForm::setRepositoryChangedSinceTheLastSave(bool on)
{
    RepositoryChangedSinceTheLastSave = on;
    setWindowIcon(QIcon(on ? ":/images/filesave.png" : ":/images/Ruvor.svg"));
}

void CLUnitRepositoryForm::onRepositoryChanged()
{
    // Only the first change after a save switches the icon; later ones find the flag set. After
    // saving, the flag must be reset with setRepositoryChangedSinceTheLastSave(false).
    if (!RepositoryChangedSinceTheLastSave)
        setRepositoryChangedSinceTheLastSave(true);
}

void CLUnitRepositoryForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // Comes after the base class so that its answer cannot keep the window open.
    event->accept();
}
