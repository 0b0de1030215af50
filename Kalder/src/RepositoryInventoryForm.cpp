/*
 * Shows the entries of a repository inventory in a tree with three groups and lets the user rename
 * them, give them other files and add new ones. Selecting a row copies the entry into the detail
 * widgets, and accepted renames, file changes and new entries go straight into the caller's
 * inventory object. A snapshot taken by setInventory lets Cancel undo them, while writing to disk
 * is left to whoever receives the save signal. Adding an entry runs through phases, first the name
 * and then the file path, and the phase decides what the handlers do. Nothing can be edited before
 * setInventory has been called.
 */
#include "RepositoryInventoryForm.h"

#include "FilePathAuxiliaryFunctions.h"
#include "stringConstants.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTreeWidgetItem>

using namespace QOrvaneNamespace;

namespace {

QString messageTitle()
{
    return QObject::tr("%1").arg(QApplication::applicationName());
}

// Stands in the name field while a new entry waits for its name. renamed() refuses it, so an
// existing entry cannot be renamed to the placeholder.
const char* const UntitledName = "Untitled";

} // namespace

CLRepositoryInventoryForm::CLRepositoryInventoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute attribute)
    : QMdiSubWindow(parent)
{
    // The form is set up on a separate widget, which then becomes the content of the subwindow.
    // Title and icon are read from that inner widget and copied to the subwindow.
    QWidget* central = new QWidget;
    setupUi(central);
    setWidget(central);
    setWindowTitle(central->windowTitle());
    setWindowIcon(central->windowIcon());
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAttribute(attribute);

    NewRepositoryAct = new QAction(tr("&New Repository"), this);
    NewRepositoryAct->setObjectName(QStringLiteral("NewRepositoryAct"));

    // The three group rows are made once and stay; fillTree replaces only their children. groupRow
    // and groupType rely on these pointers, so a refill must not delete the rows.
    ModelRepRoot = new QTreeWidgetItem(RepositoryTreeWidget, {QStringLiteral("Model Type Repositories")});
    UnitRepRoot = new QTreeWidgetItem(RepositoryTreeWidget, {QStringLiteral("Unit Repositories")});
    FitStatisticRepRoot = new QTreeWidgetItem(RepositoryTreeWidget, {QStringLiteral("Fit Statistic Repositories")});
    for (QTreeWidgetItem* root : {ModelRepRoot, UnitRepRoot, FitStatisticRepRoot})
        root->setExpanded(true);
    ApplyButton->setEnabled(false);

    // Connected only after the group rows exist, so building them does not run the selection
    // handler. These connections are matched by text at run time: a renamed slot would still
    // compile here but no longer be connected.
    connect(RepositoryTreeWidget, SIGNAL(currentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)), this,
            SLOT(onCurrentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)));
    connect(NameLineEdit, SIGNAL(editingFinished()), this, SLOT(renamed()));
    connect(OpenToolButton, SIGNAL(clicked()), this, SLOT(chooseFilePath()));
    connect(SaveToolButton, SIGNAL(clicked()), this, SLOT(createFilePath()));
    connect(RepositoryTreeWidget, SIGNAL(customContextMenuRequested(const QPoint&)), this,
            SLOT(showCustomContextMenuRequestedForTreeWidget(const QPoint&)));
    connect(CancelButton, SIGNAL(clicked()), this, SLOT(onCancel()));
    connect(NewRepositoryAct, SIGNAL(triggered()), this, SLOT(startRepositoryCreation()));
    // OK and Apply ask for the inventory to be written; Cancel (above) takes the changes back.
    connect(OkButton, SIGNAL(clicked()), this, SLOT(onOk()));
    connect(ApplyButton, SIGNAL(clicked()), this, SLOT(onApply()));
    // No entry is current yet, so the detail widgets stay disabled until onCurrentItemChanged gets
    // one.
    setDetailsEnabled(false);
}

CLRepositoryInventoryForm::~CLRepositoryInventoryForm()
{
    // The inventory is borrowed: the pointer is dropped and nothing is deleted.
    // onCurrentItemChanged returns at once while it is null.
    Inventory = nullptr;
    // The name field loses the focus while the widgets are torn down, after this object is gone.
    disconnect(NameLineEdit, nullptr, this, nullptr);
}

void CLRepositoryInventoryForm::closeEvent(QCloseEvent* event)
{
    // Hiding the form moves the focus away from the name field, which would propose the name
    // of a pending new entry.
    abandonPendingCreation();
    QMdiSubWindow::closeEvent(event);
    // Set after the base class has run, so the close goes through whatever it decided about the
    // event.
    event->accept();
}

void CLRepositoryInventoryForm::abandonPendingCreation()
{
    // Without this test abandonRepositoryCreation would clear NewRepositoryAdded and disable Apply
    // although nothing is pending, for instance when setInventory refills the tree after an entry
    // was added.
    if (NewRepositoryCreationPhase != phNothingCurrently)
        abandonRepositoryCreation();
}

// ---------------------------------------------------------------- filling

QTreeWidgetItem* CLRepositoryInventoryForm::groupRow(EnRepositoryType type) const
{
    // The type is tested by its bits and not compared as a whole, and the first match wins in the
    // order model, unit, fit statistic. A type with none of the three bits gives null, which the
    // callers have to expect.
    if (type & CLRepositoryInventory::IsModelRepository)
        return ModelRepRoot;
    if (type & CLRepositoryInventory::IsUnitRepository)
        return UnitRepRoot;
    if (type & CLRepositoryInventory::IsFitStatisticRepository)
        return FitStatisticRepRoot;
    return nullptr;
}

// Gives the same answer for a group row and for an entry below it, because it climbs to the top
// row first. A null item comes back as Undefined.
CLRepositoryInventoryForm::EnRepositoryType CLRepositoryInventoryForm::groupType(const QTreeWidgetItem* item) const
{
    while (item && item->parent())
        item = item->parent();
    if (item == ModelRepRoot)
        return CLRepositoryInventory::IsModelRepository;
    if (item == UnitRepRoot)
        return CLRepositoryInventory::IsUnitRepository;
    if (item == FitStatisticRepRoot)
        return CLRepositoryInventory::IsFitStatisticRepository;
    return CLRepositoryInventory::Undefined;
}

void CLRepositoryInventoryForm::setInventory(CLRepositoryInventory* inventory, const QString& defaultPath)
{
    // A refill in the middle of a creation would hand the name field to another row.
    abandonPendingCreation();
    Inventory = inventory;
    DefaultPath = defaultPath;
    // The snapshot is taken only when another inventory object arrives. Setting the same pointer
    // again keeps the old one, so Cancel still goes back to the state first seen or last saved. A
    // null inventory leaves the snapshot alone, and fillTree then just empties the tree.
    if (Inventory && InventoryOfSnapshot != Inventory) {
        InventoryAtOpening = *Inventory;
        InventoryOfSnapshot = Inventory;
    }
    fillTree();
}

void CLRepositoryInventoryForm::inventoryWasSaved()
{
    if (!Inventory)
        return;
    // What has just been saved becomes the state Cancel returns to. The snapshot is renewed here
    // by hand, because setInventory keeps one that already belongs to the same object.
    InventoryAtOpening = *Inventory;
    InventoryOfSnapshot = Inventory;
    // Kind and name are copied first: refilling the tree changes the current row, and
    // onCurrentItemChanged then overwrites CurrentType and CurrentRep.
    const EnRepositoryType type = CurrentType;
    const QString shown = fromStdString(CurrentRep);
    setInventory(Inventory, DefaultPath);
    // The entry shown stays current when it is still there.
    if (QTreeWidgetItem* group = shown.isEmpty() ? nullptr : groupRow(type))
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == shown)
                RepositoryTreeWidget->setCurrentItem(group->child(i));
}

void CLRepositoryInventoryForm::fillTree()
{
    // takeChildren detaches the rows and hands them over, so they have to be deleted here.
    for (QTreeWidgetItem* root : {ModelRepRoot, UnitRepRoot, FitStatisticRepRoot})
        qDeleteAll(root->takeChildren());
    if (!Inventory)
        return;
    // Normally the first entry found becomes current, with the groups taken in the order of the
    // three calls below: without model types it is the first unit repository. After an entry was
    // added this is switched off and the new entry is selected instead.
    bool first = !NewRepositoryAdded;
    auto fill = [&](QTreeWidgetItem* root, const CLRepositoryInventory::EntryMap& entries,
                    const std::string& defaultName, EnRepositoryType type) {
        for (const auto& entry : entries) {
            QTreeWidgetItem* row = new QTreeWidgetItem(root, {fromStdString(entry.first)});
            // The mark shows the default; it is not a choice made here.
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
            row->setCheckState(0, entry.first == defaultName ? Qt::Checked : Qt::Unchecked);
            if (first) {
                RepositoryTreeWidget->setCurrentItem(row);
                first = false;
            }
            // The kind is compared as well as the name, so an equal name in another group is not
            // picked. This works only while the candidate fields are still filled.
            if (NewRepositoryAdded && (CandidateType & type) && entry.first == RepositoryNameCandidate)
                RepositoryTreeWidget->setCurrentItem(row);
        }
    };
    fill(ModelRepRoot, Inventory->ModelTypeRepositories, Inventory->defaultModelTypeRepositoryName(),
         CLRepositoryInventory::IsModelRepository);
    fill(UnitRepRoot, Inventory->UnitRepositories, Inventory->defaultUnitRepositoryName(),
         CLRepositoryInventory::IsUnitRepository);
    fill(FitStatisticRepRoot, Inventory->FitStatisticRepositories, Inventory->defaultFitStatisticRepositoryName(),
         CLRepositoryInventory::IsFitStatisticRepository);
}

// Only a model type repository names a unit and a fit statistic repository, so both boxes and
// their labels are hidden for entries of the other kinds.
void CLRepositoryInventoryForm::setUnitStatComboVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{UnitRepositoryLabel, UnitRepositoryComboBox,
                                                      FitSRepositoryLabel, FitStatisticComboBox})
        w->setVisible(visible);
}

// Locks the form while a new entry is being created; Cancel is left out so that there is a way
// back. Enabling again does not look at the current row and also enables the vendor box, so a call
// with true has to be followed by refreshDetailState.
void CLRepositoryInventoryForm::setEnabledAllExceptCancel(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             RepositoryTreeWidget, UnitRepositoryComboBox, FitStatisticComboBox, IsVendorCheckBox,
             ContributorTableWidget, NotesTextEdit, OpenToolButton, SaveToolButton, OkButton, ApplyButton,
             NameLineEdit, FilePathNameLineEdit})
        w->setEnabled(enabled);
    TabWidget->setTabEnabled(TabWidget->indexOf(HistoryTab), enabled);
}

// Unlike setEnabledAllExceptCancel this leaves the tree, OK and Apply alone and touches only the
// widgets that describe one entry.
void CLRepositoryInventoryForm::setDetailsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{NameLineEdit, FilePathNameLineEdit, OpenToolButton,
                                                      SaveToolButton, UnitRepositoryComboBox, FitStatisticComboBox,
                                                      ContributorTableWidget, NotesTextEdit})
        w->setEnabled(enabled);
    // The vendor mark is for display only, so it stays disabled whatever the argument says.
    IsVendorCheckBox->setEnabled(false);
}

void CLRepositoryInventoryForm::clearDetails()
{
    NameLineEdit->clear();
    FilePathNameLineEdit->clear();
    UnitRepositoryComboBox->clear();
    FitStatisticComboBox->clear();
    // clearContents drops the cells but keeps the headers and the number of rows.
    ContributorTableWidget->clearContents();
    IsVendorCheckBox->setChecked(false);
    NotesTextEdit->clear();
}

void CLRepositoryInventoryForm::refreshDetailState()
{
    // CurrentRep is empty while a group row is selected or nothing has been selected yet; then
    // there is no entry to edit.
    setDetailsEnabled(!CurrentRep.empty());
}

void CLRepositoryInventoryForm::fillContributorTableWidget(
    const std::map<std::string, std::list<std::string>*>* contributors)
{
    // Nothing is cleared here, so the caller must have emptied the table before. Without
    // contributors the old number of rows stays.
    if (!contributors || contributors->empty())
        return;
    ContributorTableWidget->setRowCount(static_cast<int>(contributors->size()));
    int row = 0;
    for (const auto& c : *contributors) {
        ContributorTableWidget->setItem(row, 0, new QTableWidgetItem(fromStdString(c.first)));
        // Column 0 holds the map key, columns 1 and 2 the first two strings of the list. From a
        // list of three strings the last is not shown, and a null list leaves both columns blank.
        if (c.second) {
            int column = 1;
            for (auto it = c.second->begin(); it != c.second->end() && column < 3; ++it, ++column)
                ContributorTableWidget->setItem(row, column, new QTableWidgetItem(fromStdString(*it)));
        }
        ++row;
    }
}

// Runs on a selection change and is also called by abandonRepositoryCreation to put the selected
// entry back into the fields. Without an inventory or a current row it returns and leaves
// CurrentRep and the fields as they are.
void CLRepositoryInventoryForm::onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (!Inventory || !current)
        return;
    const EnRepositoryType type = groupType(current);
    CurrentType = type;
    if (!current->parent()) {
        // A group row names no entry: nothing may be edited under another kind.
        CurrentRep.clear();
        clearDetails();
        setDetailsEnabled(false);
        return;
    }
    CurrentRep = toUtf8StdString(current->text(0));
    // While a new entry is being created the fields stay as startRepositoryCreation locked them.
    if (NewRepositoryCreationPhase == phNothingCurrently)
        setDetailsEnabled(true);
    // setText does not emit editingFinished, so showing an entry does not start a rename.
    NameLineEdit->setText(current->text(0));
    UnitRepositoryComboBox->clear();
    FitStatisticComboBox->clear();
    ContributorTableWidget->clearContents();
    const bool model = (type & CLRepositoryInventory::IsModelRepository) != 0;
    setUnitStatComboVisible(model);
    const CLRepositoryContributors::Map* contributors = nullptr;
    if (model) {
        FilePathNameLineEdit->setText(fromStdString(Inventory->modelTypeRepositoryFilePath(CurrentRep)));
        auto fillCombo = [](QComboBox* box, const CLRepositoryInventory::EntryMap& entries,
                            const std::string& selected) {
            // index stays 0 when the wanted name is not in the list. With the entries A, B and C
            // and B selected, position is 1 at the match and the box shows item 1; an empty list
            // gives -1, which means no selection.
            int index = 0;
            int position = 0;
            for (const auto& e : entries) {
                box->addItem(fromStdString(e.first));
                if (e.first == selected)
                    index = position;
                ++position;
            }
            box->setCurrentIndex(entries.empty() ? -1 : index);
        };
        fillCombo(UnitRepositoryComboBox, Inventory->UnitRepositories,
                  Inventory->unitRepositoryNameBelongingTo(CurrentRep));
        fillCombo(FitStatisticComboBox, Inventory->FitStatisticRepositories,
                  Inventory->fitStatisticRepositoryNameBelongingTo(CurrentRep));
        IsVendorCheckBox->setChecked(Inventory->isVendorModelTypeRepository(CurrentRep));
        contributors = Inventory->modelTypeRepositoryContributors(CurrentRep);
        NotesTextEdit->setPlainText(fromStdString(Inventory->modelTypeRepositoryInfo(CurrentRep)));
    } else if (type & CLRepositoryInventory::IsUnitRepository) {
        FilePathNameLineEdit->setText(fromStdString(Inventory->unitRepositoryFilePath(CurrentRep)));
        IsVendorCheckBox->setChecked(Inventory->isVendorUnitRepository(CurrentRep));
        contributors = Inventory->unitRepositoryContributors(CurrentRep);
        NotesTextEdit->setPlainText(fromStdString(Inventory->unitRepositoryInfo(CurrentRep)));
    } else {
        // Entries hang only under the three group rows, so what is neither model nor unit is a fit
        // statistic repository.
        FilePathNameLineEdit->setText(fromStdString(Inventory->fitStatisticRepositoryFilePath(CurrentRep)));
        IsVendorCheckBox->setChecked(Inventory->isVendorFitStatisticRepository(CurrentRep));
        contributors = Inventory->fitStatisticRepositoryContributors(CurrentRep);
        NotesTextEdit->setPlainText(fromStdString(Inventory->fitStatisticRepositoryInfo(CurrentRep)));
    }
    IsVendorCheckBox->setEnabled(false);
    fillContributorTableWidget(contributors);
}

// ---------------------------------------------------------------- renaming and files

void CLRepositoryInventoryForm::updateTreeWidgetAfterRenaming(QTreeWidgetItem* group)
{
    if (!group)
        return;
    // The row is found by its old name, so CurrentRep must not be changed before this call. The
    // row keeps its place, and its position may differ from the order in the inventory until the
    // next fillTree.
    const QString oldName = fromStdString(CurrentRep);
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(0) == oldName) {
            group->child(i)->setText(0, NameLineEdit->text());
            return;
        }
    }
}

// Runs when editing of the name field ends, by Return or by loss of focus. During the name phase
// of a creation it proposes the new name, with no creation pending it renames the current entry,
// and in the file path phase it does nothing.
void CLRepositoryInventoryForm::renamed()
{
    // Leaving the field for Cancel must not act; a dialog opened from here moves the focus
    // away and would finish the editing again.
    if (!Inventory || CancelButton->hasFocus() || InRenamed)
        return;
    InRenamed = true;
    if (NewRepositoryCreationPhase == phWaitingForName) {
        proposeNewRepositoryName();
    } else if (NewRepositoryCreationPhase == phNothingCurrently && !CurrentRep.empty()) {
        const QString text = NameLineEdit->text();
        // The placeholder is refused before the inventory is asked, and the focus goes back so
        // that another name can be typed.
        if (text == QLatin1String(UntitledName)) {
            MessageLabel->setText(
                QStringLiteral("<font color=\"red\">`<i>%1</i>' is illegal name. Please type another one.</font>")
                    .arg(shortenedForDisplay(text).toHtmlEscaped()));
            NameLineEdit->setFocus();
        } else if (Inventory->rename(CurrentRep, toUtf8StdString(text), CurrentType)) {
            // Row and CurrentRep change only after the inventory has accepted the name. On a
            // refusal both keep the old name, while the field keeps the typed text.
            MessageLabel->clear();
            updateTreeWidgetAfterRenaming(groupRow(CurrentType));
            CurrentRep = toUtf8StdString(text);
        } else {
            MessageLabel->setText(QStringLiteral("<font color=\"red\">`<i>%1</i>' is already use or illegal name.</font>")
                                      .arg(shortenedForDisplay(text).toHtmlEscaped()));
        }
    }
    // No return may be added between setting InRenamed and this line, or later renames would be
    // ignored.
    InRenamed = false;
}

// Joins the two parts with one slash: the folder "/data" or "/data/" and "user/a.mrp" give
// "/data/user/a.mrp". An empty folder leaves the path as it is.
QString CLRepositoryInventoryForm::absolutePathOf(const QString& relative) const
{
    if (DefaultPath.isEmpty() || DefaultPath.endsWith(QLatin1Char('/')))
        return DefaultPath + relative;
    return DefaultPath + QLatin1Char('/') + relative;
}

QString CLRepositoryInventoryForm::relativePathOf(const QString& absolute) const
{
    // With the folder "/data", "/data/user/a.mrp" becomes "user/a.mrp". A file outside comes out
    // with leading ".." parts; whether such a path is taken is up to the inventory.
    return QDir(DefaultPath).relativeFilePath(absolute);
}

// The patterns are written out here, while createFilePath appends repositoryFileExtension, so a
// changed extension has to be changed in both places.
QString CLRepositoryInventoryForm::fileFilter(EnRepositoryType type) const
{
    if (type & CLRepositoryInventory::IsModelRepository)
        return QStringLiteral("model type repository file (*.mrp)");
    if (type & CLRepositoryInventory::IsUnitRepository)
        return QStringLiteral("unit repository file (*.urp)");
    if (type & CLRepositoryInventory::IsFitStatisticRepository)
        return QStringLiteral("fit statistic repository file (*.srp)");
    return QString();
}

void CLRepositoryInventoryForm::chooseFilePath()
{
    if (!Inventory || CurrentRep.empty())
        return;
    // The dialog opens in the folder of the file shown in the path field.
    const QString start = QFileInfo(absolutePathOf(FilePathNameLineEdit->text())).path();
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Choose a file to open."), start, fileFilter(CurrentType));
    // A cancelled dialog, or a file that fails the test below, leaves the entry with its old file.
    if (file.isEmpty())
        return;
    if (!isFileReadable(this, file))
        return;
    giveCurrentRepositoryFile(relativePathOf(file));
}

void CLRepositoryInventoryForm::giveCurrentRepositoryFile(const QString& relative)
{
    // The callers have checked that there is an inventory and a current entry. The path field
    // follows only after the inventory took the path, so a refusal leaves the old text in it.
    if (Inventory->setRelativeFilePath(CurrentRep, CurrentType, toUtf8StdString(relative))) {
        MessageLabel->clear();
        FilePathNameLineEdit->setText(relative);
    } else {
        MessageLabel->setText(QStringLiteral("<font color=\"red\">`<i>%1</i>' cannot be the file of this repository: "
                                             "it lies outside the repositories folder or another repository has "
                                             "it.</font>")
                                  .arg(relative.toHtmlEscaped()));
    }
}

// Asks for a file that does not exist yet. During a creation the answer only goes into
// FilePathNameCandidate, which proposeNewRepositoryName then judges; otherwise it is offered to
// the inventory at once as the file of the current entry.
void CLRepositoryInventoryForm::createFilePath()
{
    if (!Inventory)
        return;
    const bool creating = NewRepositoryCreationPhase == phWaitingForFilePathName;
    if (!creating && CurrentRep.empty())
        return;
    // The extension of the kind at hand: the entry being created, else the current entry.
    const EnRepositoryType type = creating ? CandidateType : CurrentType;
    const QString start = QFileInfo(absolutePathOf(FilePathNameLineEdit->text())).path();
    QString file = QFileDialog::getSaveFileName(this, tr("Choose a file to open."), start, fileFilter(CurrentType),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) {
        // An empty candidate tells proposeNewRepositoryName that the dialog was cancelled.
        FilePathNameCandidate.clear();
        return;
    }
    // The test below is case-sensitive. If the extension is .mrp, "a" becomes "a.mrp" and "a.mrp"
    // stays, but "A.MRP" becomes "A.MRP.mrp".
    const QString extension = fromStdString(CLRepositoryInventory::repositoryFileExtension(type));
    if (!file.endsWith(extension))
        file += extension;
    // Tested after the extension was added, so that it concerns the final name. The dialog was
    // told not to ask about overwriting, because an existing file is refused here in any case.
    if (QFileInfo::exists(file)) {
        QMessageBox::warning(this, messageTitle(), tr("<html>You may not overwrite existing files here.</html>"),
                             QMessageBox::Ok);
        return;
    }
    const QString relative = relativePathOf(file);
    if (creating) {
        FilePathNameCandidate = toUtf8StdString(relative);
    } else if (NewRepositoryCreationPhase == phNothingCurrently) {
        giveCurrentRepositoryFile(relative);
    }
}

void CLRepositoryInventoryForm::onCancel()
{
    // During a creation Cancel gives up only the new entry and leaves the form open; a second
    // press then undoes the other changes and closes.
    if (NewRepositoryCreationPhase != phNothingCurrently) {
        abandonRepositoryCreation();
        return;
    }
    // Whatever this form changed goes back; the inventory object itself stays the same.
    if (Inventory && InventoryOfSnapshot == Inventory)
        *Inventory = InventoryAtOpening;
    // Sent after the contents were restored, so a receiver already finds the inventory in its
    // earlier state.
    emit pleaseCancelInventoryChanges();
    close();
}

// The answer comes back through SaveFailed, which is reset before the signal and read right after
// it. So a failure has to be reported while the emit is still running; over a queued connection
// the report would come too late. Without a report the save counts as done.
bool CLRepositoryInventoryForm::askToSave()
{
    SaveFailed = false;
    emit pleaseSaveInventoryChanges();
    return !SaveFailed;
}

void CLRepositoryInventoryForm::onOk()
{
    // After a failed save the form stays open with the changes still in the inventory object.
    if (askToSave())
        close();
}

void CLRepositoryInventoryForm::onApply()
{
    // Apply is disabled before the save and enabled again only after a failure, so that the user
    // can try once more.
    ApplyButton->setEnabled(false);
    if (!askToSave())
        ApplyButton->setEnabled(true);
}

// ---------------------------------------------------------------- new entries

void CLRepositoryInventoryForm::showCustomContextMenuRequestedForTreeWidget(const QPoint& pos)
{
    QTreeWidgetItem* item = RepositoryTreeWidget->itemAt(pos);
    if (!item)
        return;
    const EnRepositoryType type = groupType(item);
    // Once this form has added an entry, the menu is no longer offered.
    if (type == CLRepositoryInventory::Undefined || NewRepositoryAdded)
        return;
    // The kind of the clicked group travels in the action's data, where startRepositoryCreation
    // picks it up.
    NewRepositoryAct->setData(static_cast<int>(type));
    QMenu menu(this);
    menu.addAction(NewRepositoryAct);
    // The position is in viewport coordinates, so it is mapped through the viewport and not
    // through the tree widget, whose header would shift it.
    menu.exec(RepositoryTreeWidget->viewport()->mapToGlobal(pos));
}

void CLRepositoryInventoryForm::startRepositoryCreation()
{
    // The kind is read from the action's data, so the slot accepts only that action as sender.
    if (sender() != NewRepositoryAct || !Inventory)
        return;
    const EnRepositoryType type = static_cast<EnRepositoryType>(NewRepositoryAct->data().toInt());
    NewRepositoryCreationPhase = phWaitingForName;
    CandidateType = type;
    // Everything but Cancel is locked, then the name field alone is opened again below. The flow
    // goes on in renamed() when the user ends the editing.
    setEnabledAllExceptCancel(false);
    NameLineEdit->setText(QLatin1String(UntitledName));
    FilePathNameLineEdit->setText(QLatin1String(UntitledName) +
                                  fromStdString(CLRepositoryInventory::repositoryFileExtension(type)));
    NameLineEdit->setEnabled(true);
    NameLineEdit->setFocus();
    MessageLabel->setText(QStringLiteral("<font color=\"red\">Please give the name of the new repository</font>"));
}

QString CLRepositoryInventoryForm::pathRequest() const
{
    return QStringLiteral("<font color=\"red\">Please give the filepath and filename of the repository named "
                          "`<i>%1</i>'</font>")
        .arg(NameLineEdit->text().toHtmlEscaped());
}

// Second step of a creation, called from renamed(). It checks the name, suggests a file for it
// and, when that will not do, asks for another until one is free or the user gives up.
void CLRepositoryInventoryForm::proposeNewRepositoryName()
{
    RepositoryNameCandidate = toUtf8StdString(NameLineEdit->text());
    // A refused name leaves the phase at phWaitingForName with the focus back in the field, so the
    // next end of editing comes here again.
    if (!Inventory->isNameAcceptable(RepositoryNameCandidate, CandidateType)) {
        NameLineEdit->setFocus();
        MessageLabel->setText(QStringLiteral("<font color=\"red\">`<i>%1</i>' is already available or illegal name. "
                                             "Please type another one.</font>")
                                  .arg(shortenedForDisplay(NameLineEdit->text()).toHtmlEscaped()));
        RepositoryNameCandidate.clear();
        return;
    }
    MessageLabel->clear();
    // Must be set before createFilePath is called, which reads it to learn that its result belongs
    // to the new entry.
    NewRepositoryCreationPhase = phWaitingForFilePathName;
    // The first suggestion lies directly in the repositories folder: the name "Plasma" with the
    // extension .mrp gives "Plasma.mrp".
    FilePathNameCandidate = RepositoryNameCandidate + CLRepositoryInventory::repositoryFileExtension(CandidateType);
    const QString existsText = QStringLiteral("There is already such a file in that directory.");
    bool acceptable = false;
    // A suggestion that is taken on disk or in the inventory goes straight to the loop below; only
    // a free one is shown to the user. Answering No clears it and leads to the file dialog as
    // well.
    if (QFileInfo::exists(absolutePathOf(fromStdString(FilePathNameCandidate)))) {
        MessageLabel->setText(existsText + pathRequest());
    } else if (!Inventory->isFilePathNameAcceptable(FilePathNameCandidate, CandidateType)) {
        MessageLabel->setText(QStringLiteral("There is already a repository already with such path and filename.") +
                              pathRequest());
    } else if (QMessageBox::question(this, messageTitle(),
                                     tr("Is the file path and file name `%1' acceptable for you?")
                                         .arg(fromStdString(FilePathNameCandidate)),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes) {
        acceptable = true;
    } else {
        FilePathNameCandidate.clear();
    }
    while (!acceptable) {
        createFilePath();
        // Without a candidate there is nothing to go on with, and the whole creation is given up.
        if (FilePathNameCandidate.empty()) {
            abandonRepositoryCreation();
            return;
        }
        // The creation may have been abandoned while the dialog was open, for instance by closing
        // the form; the chosen file is then of no use.
        if (NewRepositoryCreationPhase != phWaitingForFilePathName)
            return;
        // The file may have appeared since the last pass, or be the one the dialog refused.
        const bool exists = QFileInfo::exists(absolutePathOf(fromStdString(FilePathNameCandidate)));
        acceptable = !exists && Inventory->isFilePathNameAcceptable(FilePathNameCandidate, CandidateType);
        if (!acceptable)
            MessageLabel->setText(
                (exists ? existsText
                        : QStringLiteral("There is already a repository already with such path and filename. ")) +
                pathRequest());
    }
    MessageLabel->clear();
    finishRepositoryCreation();
}

void CLRepositoryInventoryForm::finishRepositoryCreation()
{
    if (!Inventory)
        return;
    bool added = false;
    // A model type entry also carries the names of a unit and a fit statistic repository, so two
    // standard names are put in.
    if (CandidateType & CLRepositoryInventory::IsModelRepository)
        added = Inventory->addModelTypeRepository(RepositoryNameCandidate, FilePathNameCandidate,
                                                  "empty model type repository", "StandardUnits",
                                                  "StandardFitStatistics");
    else if (CandidateType & CLRepositoryInventory::IsUnitRepository)
        added = Inventory->addUnitRepository(RepositoryNameCandidate, FilePathNameCandidate, "empty unit repository");
    else if (CandidateType & CLRepositoryInventory::IsFitStatisticRepository)
        added = Inventory->addFitStatisticRepository(RepositoryNameCandidate, FilePathNameCandidate,
                                                     "empty fit statistic repository");
    // fillTree selects the new row by this flag and the candidate fields. So the flag is set
    // before the refill, and the candidates are cleared only after it.
    NewRepositoryAdded = added;
    if (added) {
        NameLineEdit->setText(fromStdString(RepositoryNameCandidate));
        FilePathNameLineEdit->setText(fromStdString(FilePathNameCandidate));
        // Reset before the refill, so that onCurrentItemChanged enables the detail fields for the
        // new row.
        NewRepositoryCreationPhase = phNothingCurrently;
        fillTree();
    } else {
        emit pleaseCancelInventoryChanges();
    }
    NewRepositoryCreationPhase = phNothingCurrently;
    RepositoryNameCandidate.clear();
    FilePathNameCandidate.clear();
    CandidateType = CLRepositoryInventory::Undefined;
    // Enables everything, Apply included; refreshDetailState then takes back what does not suit
    // the current row.
    setEnabledAllExceptCancel(true);
    refreshDetailState();
    MessageLabel->clear();
}

void CLRepositoryInventoryForm::abandonRepositoryCreation()
{
    RepositoryNameCandidate.clear();
    FilePathNameCandidate.clear();
    // Reset before onCurrentItemChanged, which enables the details only in this phase. That call
    // also puts the selected entry back in place of the placeholder texts.
    NewRepositoryCreationPhase = phNothingCurrently;
    onCurrentItemChanged(RepositoryTreeWidget->currentItem(), nullptr);
    setEnabledAllExceptCancel(true);
    refreshDetailState();
    MessageLabel->clear();
    NewRepositoryAdded = false;
    CandidateType = CLRepositoryInventory::Undefined;
    // Has to come after setEnabledAllExceptCancel, which has just enabled Apply.
    ApplyButton->setEnabled(false);
}
