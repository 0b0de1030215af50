/*
 * Lets the user choose, per parameter type, the preferred unit, whether its prefix is fixed and
 * whether centi and hecto are allowed, in one tree for ordinary types and one for correlation
 * functions. All editing is done on Pref, a copy of the set given to addPreferences, and reaches a
 * named set or a file only through the save functions. The tree items hold indexes into arrays of
 * pointers into Pref. An edit therefore collects the branches below its item, changes Pref for
 * them and then calls refreshItems, which rebuilds the unit arrays and the indexes. Choosing
 * another set fills everything anew.
 */
#include "UnitPreferencesDialog.h"

#include "FilePathAuxiliaryFunctions.h"
#include "FreeTextEditLink.h"
#include "JsonFile.h"
#include "PhysicalQuantityBox.h"
#include "UnitPreferences.h"
#include "UnicodePhysicalQuantity.h"
#include "stringConstants.h"
#include "ui_UnitPreferencesDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QHash>
#include <QSignalBlocker>
#include <unordered_map>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

namespace {

// These texts are compared exactly with the entries of the special preferences list, so an entry
// that is renamed or translated there is no longer recognised.
const char* const InternalText = "Internal";
const char* const UserText = "User";
const char* const DefaultText = "Default";

// The index stored in a column of an item, or -1 when none is stored.
int storedIndex(const QTreeWidgetItem* item, int column)
{
    bool ok = false;
    const int i = item->data(column, Qt::UserRole).toInt(&ok);
    return ok ? i : -1;
}

// An index of -1 gives null, so the result of storedIndex can be passed in unchecked.
template <class T> T* at(const std::vector<T*>& v, int i) { return i >= 0 && i < int(v.size()) ? v[i] : nullptr; }

// The children of the items by name, built once per fill or refresh, so that a wide level of a
// big tree costs no scan per branch. The first child of a name is the one found.
class CLChildrenByName {
public:
    QTreeWidgetItem* find(QTreeWidgetItem* parent, const QString& name)
    {
        const QHash<QString, QTreeWidgetItem*>& children = of(parent);
        const auto it = children.constFind(name);
        return it == children.constEnd() ? nullptr : it.value();
    }
    // Has to follow the creation of a child, because a map once built is not built again. Insert
    // replaces an entry of the same name, so it should be called only for a name that find did not
    // know.
    void add(QTreeWidgetItem* parent, QTreeWidgetItem* child) { of(parent).insert(child->text(0), child); }

private:
    QHash<QString, QTreeWidgetItem*>& of(QTreeWidgetItem* parent)
    {
        auto found = Children.find(parent);
        if (found == Children.end()) {
            found = Children.emplace(parent, QHash<QString, QTreeWidgetItem*>()).first;
            // Going backwards inserts the first child of a name last, where it replaces the later
            // ones: of two children "a" at positions 0 and 2, the one at 0 is kept.
            for (int i = parent->childCount() - 1; i >= 0; --i)
                found->second.insert(parent->child(i)->text(0), parent->child(i));
        }
        return found->second;
    }

    std::unordered_map<QTreeWidgetItem*, QHash<QString, QTreeWidgetItem*>> Children;
};

} // namespace

CLUnitPreferencesDialog::CLUnitPreferencesDialog(bool CreatedByOrvaneKalder, QWidget* parent, Qt::WindowFlags fl)
    : QDialog(parent, fl), Form(new Ui::UnitPreferencesDialog), IsADialogForOrvaneKalder(CreatedByOrvaneKalder)
{
    Form->setupUi(this);
    const QStringList headers{tr("Parameter types"), tr("Unit"), tr("Fix SI prefix"), tr("Allow centi hecto")};
    for (QTreeWidget* tree : {Form->ParameterTypesTreeWidget, Form->CorrelationFunctionParameterTypesTreeWidget}) {
        tree->setColumnCount(4);
        tree->setHeaderLabels(headers);
        connect(tree, &QTreeWidget::itemDoubleClicked, this, &CLUnitPreferencesDialog::onItemDoubleClicked);
    }
    setWindowTitle(QStringLiteral("Choose prefered units of parameter types."));

    // In this mode the saved sets are hidden and the default entry is removed, and the current set
    // can be exported to a file. In the other mode export is hidden and the buttons for saving,
    // deleting and resetting are connected.
    if (IsADialogForOrvaneKalder) {
        Form->SavedPreferencesGroupBox->hide();
        Form->SaveUsingNamePushButton->hide();
        Form->NameLineEdit->hide();
        Form->ResetToDefaultButton->hide();
        setCurrentSpecialItem(UserText);
        const QList<QListWidgetItem*> found =
            Form->SpecialPreferencesListWidget->findItems(DefaultText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // takeItem only detaches the item, so it is deleted here. The list's currentItemChanged is
        // connected further down, so removing an entry cannot load a set yet.
        for (QListWidgetItem* item : found)
            delete Form->SpecialPreferencesListWidget->takeItem(Form->SpecialPreferencesListWidget->row(item));
        connect(Form->ExportPushButton, &QPushButton::clicked, this,
                &CLUnitPreferencesDialog::saveUnitPreferencesIntoFile);
    } else {
        Form->ExportPushButton->hide();
        connect(Form->SavedPreferencesListWidget, &QListWidget::currentItemChanged, this,
                &CLUnitPreferencesDialog::onCurrentSavedPreferenceChanged);
        connect(Form->ResetToDefaultButton, &QPushButton::clicked, this,
                &CLUnitPreferencesDialog::resetToDefaultUnitPreferences);
        connect(Form->SaveUsingNamePushButton, &QPushButton::clicked, this, &CLUnitPreferencesDialog::saveUsingName);
        connect(Form->DeletePushButton, &QPushButton::clicked, this, &CLUnitPreferencesDialog::deleteCurrent);
        connect(Form->SavePushButton, &QPushButton::clicked, this, &CLUnitPreferencesDialog::saveCurrent);
    }
    connect(Form->SpecialPreferencesListWidget, &QListWidget::currentItemChanged, this,
            &CLUnitPreferencesDialog::onCurrentSpecialPreferenceChanged);
    connect(Form->UseSIPushButton, &QPushButton::clicked, this, &CLUnitPreferencesDialog::useSIUnitsIfPossible);
    connect(Form->SIAcceptablePushButton, &QPushButton::clicked, this,
            &CLUnitPreferencesDialog::useSIOrSIAcceptableUnitsIfPossible);
    connect(Form->SIUnsanctionedPushButton, &QPushButton::clicked, this,
            &CLUnitPreferencesDialog::useSIOrSIUnsanctionedUnitsIfPossible);
    connect(Form->NotesTextEdit, &QTextEdit::textChanged, this, &CLUnitPreferencesDialog::updateNotes);
}

CLUnitPreferencesDialog::~CLUnitPreferencesDialog()
{
    // The children outlive this part of the dialog: none of them may reach its slots any more.
    EditedItem = nullptr;
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // The arrays point to units and branches of Pref and own nothing, so they are emptied without
    // deleting.
    UnitArray.clear();
    BranchArray.clear();
    CorrUnitArray.clear();
    CorrBranchArray.clear();
    // The saved sets and Pref are deleted with the dialog. The default, internal and user sets
    // were handed in as pointers and are left alone.
    for (auto& saved : SavedUnitPreferences)
        delete saved.second;
    delete Pref;
}

QString CLUnitPreferencesDialog::messageTitle() const { return tr("%1").arg(QApplication::applicationName()); }

QString CLUnitPreferencesDialog::notesToolTip(const CLUnitPreferences* set)
{
    // Bounded as every drawn HTML text is: the toolkit draws HTML at about a second a megabyte,
    // and a tool tip would draw it on every hover.
    return QStringLiteral("<html>") + CLFreeTextEditLink::drawnPart(fromStdString(set->notes())) +
           QStringLiteral("</html>");
}

// Whatever is not the correlation tree, a null pointer included, counts as the ordinary one.
bool CLUnitPreferencesDialog::isCorrelationTree(const QTreeWidget* tree) const
{
    return tree == Form->CorrelationFunctionParameterTypesTreeWidget;
}

std::vector<CLUnit*>& CLUnitPreferencesDialog::unitArrayOf(const QTreeWidget* tree)
{
    return isCorrelationTree(tree) ? CorrUnitArray : UnitArray;
}

// The index in column 1 has meaning only for the array of the item's own tree, so the item must
// already be in that tree. Null means that the item shows no unit, as when its children differ.
CLUnit* CLUnitPreferencesDialog::unitOfItem(QTreeWidgetItem* item)
{
    return at(unitArrayOf(item->treeWidget()), storedIndex(item, 1));
}

void CLUnitPreferencesDialog::setCurrentSpecialItem(const QString& text)
{
    QListWidget* list = Form->SpecialPreferencesListWidget;
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    // Without the blocker the change would reach onCurrentSpecialPreferenceChanged, which loads a
    // set and so replaces Pref.
    const QSignalBlocker blocker(list);
    list->setCurrentItem(found.first());
}

// ---------------------------------------------------------------------------------------------
// Filling and refreshing the trees

void CLUnitPreferencesDialog::addPreferences(CLUnitPreferences* Preferences, CLUnitPreferences* defaultPreferences,
                                             CLUnitPreferences* internUnitPref, bool SetUserPreferencesToo)
{
    // These arrays point into the old Pref, so they are emptied before it is deleted.
    UnitArray.clear();
    BranchArray.clear();
    CorrUnitArray.clear();
    CorrBranchArray.clear();
    // Forgotten before the trees are cleared, so that the clearing commits no open editor.
    EditedItem = nullptr;
    Form->ParameterTypesTreeWidget->clear();
    Form->CorrelationFunctionParameterTypesTreeWidget->clear();
    // The copy is made before the old Pref is deleted, so the argument may even be Pref itself.
    CLUnitPreferences* copy = Preferences ? new CLUnitPreferences(*Preferences) : nullptr;
    delete Pref;
    Pref = copy;
    // A null set leaves empty trees. The other sets stay as they were, and the editing functions
    // do nothing because they test Pref.
    if (!Pref) {
        show();
        return;
    }
    // These sets are kept as pointers and not copied, so they must live as long as the dialog may
    // load them.
    DefaultPreferences = defaultPreferences;
    InternalPreferences = internUnitPref;
    if (SetUserPreferencesToo) {
        UserPreferences = Preferences;
        setCurrentSpecialItem(UserText);
    }
    addPreferencesAux(Form->ParameterTypesTreeWidget, Pref->ParameterTypeBranches, Pref->TypeNamesUnits, UnitArray,
                      BranchArray);
    addPreferencesAux(Form->CorrelationFunctionParameterTypesTreeWidget, Pref->CorrFuncParameterTypeBranches,
                      Pref->CorrFuncTypeNamesUnits, CorrUnitArray, CorrBranchArray);
    {
        // Otherwise setText would trigger updateNotes, which stores plain text, and notes
        // containing HTML would lose their markup just by being shown.
        const QSignalBlocker blocker(Form->NotesTextEdit);
        Form->NotesTextEdit->setText(fromStdString(Pref->notes()));
    }
    show();
}

void CLUnitPreferencesDialog::addPreferencesAux(QTreeWidget* tree, BranchMap& branches, UnitMap& units,
                                                std::vector<CLUnit*>& unitArray, std::vector<Branch*>& branchArray)
{
    // Setting texts and check boxes of items in the tree emits itemChanged, which must not be
    // taken for a click of the user. The connection is restored at the end, so a return added in
    // between would leave the check boxes without effect.
    disconnect(tree, &QTreeWidget::itemChanged, this, &CLUnitPreferencesDialog::onItemChanged);
    CLChildrenByName children;
    for (auto& type : branches) {
        // Built apart and then inserted whole: one insertion per parameter type.
        auto* top = new QTreeWidgetItem();
        top->setText(0, fromStdString(type.first));
        for (Branch* b : type.second) {
            if (!b)
                continue;
            const auto found = units.find(b);
            if (found == units.end())
                continue;
            CLUnit* u = found->second;
            QTreeWidgetItem* parent = top;
            std::size_t position = 0;
            // Walks the path of names and reuses the nodes an earlier branch has made. The
            // branches a/b with unit u1 and a/c with unit u2 give one node a with children b and
            // c, and the unit array becomes u1, u1, u2, one entry per new node. Node a first shows
            // u1; setUnitsAccordingChildren corrects that afterwards.
            for (const std::string& name : *b) {
                ++position;
                const QString text = fromStdString(name);
                QTreeWidgetItem* child = children.find(parent, text);
                if (!child) {
                    child = new QTreeWidgetItem(parent);
                    child->setText(0, text);
                    children.add(parent, child);
                    unitArray.push_back(u);
                    showUnit(child, unitArray, int(unitArray.size()) - 1);
                    // The branch index goes to the node of the last name only, where fillBranches
                    // looks for it. Column 0 holds branch indexes, column 1 unit indexes.
                    if (position == b->size()) {
                        branchArray.push_back(b);
                        child->setData(0, Qt::UserRole, int(branchArray.size()) - 1);
                    }
                }
                parent = child;
            }
        }
        tree->addTopLevelItem(top);
        // Must come after the insertion: it finds the unit array through the item's tree, which is
        // null while the item stands apart.
        setUnitsAccordingChildren(top);
    }
    for (int c = 0; c < 4; ++c)
        tree->resizeColumnToContents(c);
    connect(tree, &QTreeWidget::itemChanged, this, &CLUnitPreferencesDialog::onItemChanged);
}

// Brings the trees in line with Pref after its units have changed. The items and the branch arrays
// are kept, so item pointers such as EditedItem stay valid; the unit arrays are rebuilt, and new
// indexes are written to the items.
void CLUnitPreferencesDialog::refreshItems()
{
    if (!Pref)
        return;
    UnitArray.clear();
    CorrUnitArray.clear();
    refreshItemsAux(Form->ParameterTypesTreeWidget, Pref->ParameterTypeBranches, Pref->TypeNamesUnits, UnitArray);
    refreshItemsAux(Form->CorrelationFunctionParameterTypesTreeWidget, Pref->CorrFuncParameterTypeBranches,
                    Pref->CorrFuncTypeNamesUnits, CorrUnitArray);
    show();
}

void CLUnitPreferencesDialog::refreshItemsAux(QTreeWidget* tree, BranchMap& branches, UnitMap& units,
                                              std::vector<CLUnit*>& unitArray)
{
    disconnect(tree, &QTreeWidget::itemChanged, this, &CLUnitPreferencesDialog::onItemChanged);
    CLChildrenByName children;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = tree->topLevelItem(t);
        const auto type = branches.find(toUtf8StdString(top->text(0)));
        if (type == branches.end())
            continue;
        for (Branch* b : type->second) {
            if (!b)
                continue;
            const auto found = units.find(b);
            if (found == units.end())
                continue;
            // One entry per branch is added here, unlike in the fill, so the indexes differ from
            // the earlier ones. With a/b and a/c the array is u1, u2; b gets 0, c gets 1, and a is
            // left with 1 from the later branch until setUnitsAccordingChildren settles it.
            unitArray.push_back(found->second);
            const int index = int(unitArray.size()) - 1;
            QTreeWidgetItem* item = top;
            top->setData(1, Qt::UserRole, index);
            for (const std::string& name : *b) {
                item = children.find(item, fromStdString(name));
                if (!item)
                    break;
                item->setData(1, Qt::UserRole, index);
            }
        }
        setUnitsAccordingChildren(top);
    }
    for (int c = 0; c < 4; ++c)
        tree->resizeColumnToContents(c);
    connect(tree, &QTreeWidget::itemChanged, this, &CLUnitPreferencesDialog::onItemChanged);
}

void CLUnitPreferencesDialog::showUnit(QTreeWidgetItem* item, const std::vector<CLUnit*>& unitArray, int index)
{
    const CLUnit* u = at(unitArray, index);
    // An item without a unit of its own, such as one whose children differ, is shown blank and
    // opened so that the children can be seen.
    if (!u) {
        item->setText(1, QString());
        item->setData(1, Qt::UserRole, -1);
        item->setData(2, Qt::CheckStateRole, QVariant());
        item->setData(3, Qt::CheckStateRole, QVariant());
        item->setExpanded(true);
        return;
    }
    item->setText(1, shortUnitNameBelongingToThis(u));
    item->setData(1, Qt::UserRole, index);
    if (u->isPrefixPossible()) {
        item->setCheckState(2, u->hasFixedPrefix() ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(3, u->isCentiHectoAllowed() ? Qt::Checked : Qt::Unchecked);
    } else {
        // An invalid value removes the check box altogether, whereas Unchecked would show an empty
        // one. onItemChanged relies on this to ignore such cells.
        item->setData(2, Qt::CheckStateRole, QVariant());
        item->setData(3, Qt::CheckStateRole, QVariant());
    }
}

// Settles the display from the leaves upwards. A node shows a unit only if all its children have
// one and these are equal by value; otherwise it is blank and returns null, which makes the nodes
// above it blank too. With children in m and m the parent shows m, with m and km it shows nothing.
CLUnit* CLUnitPreferencesDialog::setUnitsAccordingChildren(QTreeWidgetItem* item)
{
    if (item->childCount() == 0) {
        // A parameter type without branches shows nothing and cannot be edited.
        if (!item->parent() && storedIndex(item, 1) < 0)
            return nullptr;
        CLUnit* u = unitOfItem(item);
        showUnit(item, unitArrayOf(item->treeWidget()), u ? storedIndex(item, 1) : -1);
        return u;
    }
    CLUnit* first = nullptr;
    bool shared = true;
    for (int i = 0; i < item->childCount(); ++i) {
        // The loop goes on after a mismatch, because this call also updates the display of the
        // remaining children.
        CLUnit* u = setUnitsAccordingChildren(item->child(i));
        if (i == 0)
            first = u;
        if (!u || !first || *u != *first)
            shared = false;
    }
    // The parent takes over the index of its first child, which the recursion has already settled,
    // so both refer to the same entry of the unit array.
    showUnit(item, unitArrayOf(item->treeWidget()), shared ? storedIndex(item->child(0), 1) : -1);
    return shared ? first : nullptr;
}

// Follows the first children down to a leaf. This gives the editor a unit to start with when the
// item itself is blank.
CLUnit* CLUnitPreferencesDialog::getFirstPossibleUnitFromChildren(QTreeWidgetItem* item)
{
    while (item && item->childCount() > 0)
        item = item->child(0);
    return item ? unitOfItem(item) : nullptr;
}

// Collects the branches of all leaves below the item, or of the item itself if it is a leaf. An
// edit of an inner node thus applies to everything under it. A leaf without a valid branch index
// adds nothing.
void CLUnitPreferencesDialog::fillBranches(QTreeWidgetItem* item, std::list<Branch*>& branches)
{
    if (item->childCount() == 0) {
        const std::vector<Branch*>& all =
            isCorrelationTree(item->treeWidget()) ? CorrBranchArray : BranchArray;
        if (Branch* b = at(all, storedIndex(item, 0)))
            branches.push_back(b);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i)
        fillBranches(item->child(i), branches);
}

// ---------------------------------------------------------------------------------------------
// Editing

void CLUnitPreferencesDialog::onItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    // EditedItem can name a single item, so no second editor is opened while one is in use.
    if (column != 1 || !item || EditedItem)
        return;
    QTreeWidget* tree = item->treeWidget();
    CLUnit* start = unitOfItem(item);
    if (!start)
        start = getFirstPossibleUnitFromChildren(item);
    if (!start)
        return;
    auto* editor = new CLPhysicalUnitComboBox(0, true, false, nullptr);
    tree->setItemWidget(item, 1, editor);
    CLUnit copy(*start);
    editor->setUnit(&copy);
    editor->setFocus();
    // Finishing in the editor and selecting another item both commit the choice through the same
    // slot.
    connect(editor, &CLPhysicalUnitComboBox::editingFinished, this,
            QOverload<>::of(&CLUnitPreferencesDialog::onUnitChanged));
    // The unique connection keeps the slot from being called twice for one selection change.
    connect(tree, &QTreeWidget::itemSelectionChanged, this, QOverload<>::of(&CLUnitPreferencesDialog::onUnitChanged),
            Qt::UniqueConnection);
    // Set last: as long as it is null, onUnitChanged returns at once, so a signal raised while the
    // editor is being set up commits nothing.
    EditedItem = item;
}

void CLUnitPreferencesDialog::onUnitChanged() { onUnitChanged(nullptr); }

// Commits the open editor and closes it. The editor is the one passed in, else the sender of the
// signal, else the widget found in the tree. The last way serves a selection change, where the
// sender is the tree, and a call from accept.
void CLUnitPreferencesDialog::onUnitChanged(CLPhysicalUnitComboBox* phyx)
{
    if (!EditedItem)
        return;
    QTreeWidget* tree = EditedItem->treeWidget();
    CLPhysicalUnitComboBox* editor = phyx ? phyx : qobject_cast<CLPhysicalUnitComboBox*>(sender());
    if (!editor)
        editor = qobject_cast<CLPhysicalUnitComboBox*>(tree->itemWidget(EditedItem, 1));
    if (!editor)
        return;
    // Disconnected before anything else, since removing the editor takes its focus and could emit
    // these signals again, entering this function a second time.
    disconnect(editor, &CLPhysicalUnitComboBox::editingFinished, this,
               QOverload<>::of(&CLUnitPreferencesDialog::onUnitChanged));
    disconnect(tree, &QTreeWidget::itemSelectionChanged, this,
               QOverload<>::of(&CLUnitPreferencesDialog::onUnitChanged));

    const CLUnit* chosen = editor->currentUnit();
    bool counts = false;
    if (Pref && chosen) {
        const CLUnit* shown = unitOfItem(EditedItem);
        // Confirming the unit already shown changes nothing. A blank item has no unit to compare
        // with, so there even the unit the editor started with counts and is given to all branches
        // below.
        counts = !shown || *shown != *chosen;
    }
    if (counts) {
        std::list<Branch*> branches;
        fillBranches(EditedItem, branches);
        // Has to happen before the editor is removed, because the chosen unit is obtained from the
        // editor by pointer.
        Pref->changePreference(*chosen, branches, isCorrelationTree(tree));
    }
    // The commit may run inside the editor's own key handling: the tree deletes it later.
    tree->removeItemWidget(EditedItem, 1);
    if (counts) {
        refreshItems();
        tree->scrollToItem(EditedItem);
    }
    EditedItem = nullptr;
}

void CLUnitPreferencesDialog::accept()
{
    // Accepting keeps the unit chosen in an editor that is still open.
    if (EditedItem)
        onUnitChanged(nullptr);
    QDialog::accept();
}

// Applies a click on one of the two check boxes to all branches below the item. Changes of other
// columns, of cells without a check box and of items without a unit are ignored.
void CLUnitPreferencesDialog::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (!item || (column != 2 && column != 3))
        return;
    const CLUnit* u = unitOfItem(item);
    const QVariant state = item->data(column, Qt::CheckStateRole);
    if (!u || !state.isValid() || !Pref)
        return;
    const bool checked = state.toInt() == Qt::Checked;
    const bool current = column == 2 ? u->hasFixedPrefix() : u->isCentiHectoAllowed();
    // A box that already agrees with the unit was not changed by the user, so nothing has to be
    // done.
    if (checked == current)
        return;
    // The flag is changed in a copy, which is then handed to Pref for the collected branches; the
    // shown unit itself is not touched here.
    CLUnit changed(*u);
    if (column == 2)
        changed.fixPrefix(checked);
    else
        changed.allowCentiHecto(checked);
    std::list<Branch*> branches;
    fillBranches(item, branches);
    Pref->changePreference(changed, branches, isCorrelationTree(item->treeWidget()));
    // Disconnects this slot while it rewrites the check boxes, so that the refresh does not call
    // it again.
    refreshItems();
    item->treeWidget()->scrollToItem(item);
}

void CLUnitPreferencesDialog::useUnitsOfKind(int usageMask)
{
    // The trees are rebuilt and the change is noted only if Pref reports true; otherwise the
    // display stays as it is.
    if (Pref && Pref->useUnitsOfKind(usageMask)) {
        SavedUnitPreferencesChanged = true;
        refreshItems();
    }
}

void CLUnitPreferencesDialog::useSIUnitsIfPossible() { useUnitsOfKind(SIUnit); }

void CLUnitPreferencesDialog::useSIOrSIAcceptableUnitsIfPossible() { useUnitsOfKind(SIOrSIAcceptedUnit); }

void CLUnitPreferencesDialog::useSIOrSIUnsanctionedUnitsIfPossible()
{
    useUnitsOfKind(SIOrSIAcceptedOrUnsanctionedUnit);
}

// Runs at each change of the text, so the notes in Pref are up to date when a save function copies
// it. Formatting is dropped, as only plain text is stored.
void CLUnitPreferencesDialog::updateNotes()
{
    if (Pref)
        Pref->setNotes(toUtf8StdString(Form->NotesTextEdit->toPlainText()));
}

// ---------------------------------------------------------------------------------------------
// Special and saved sets

void CLUnitPreferencesDialog::loadSet(CLUnitPreferences* set)
{
    // The last argument leaves UserPreferences alone, so the user entry still leads to the
    // caller's set. Edits in Pref that were not saved are lost, because it is replaced by a copy
    // of the new set.
    addPreferences(set, DefaultPreferences, InternalPreferences, false);
}

void CLUnitPreferencesDialog::onCurrentSpecialPreferenceChanged(QListWidgetItem* current, QListWidgetItem*)
{
    // The current item becomes null when the handler of the saved list clears this one. Returning
    // here keeps the two handlers from clearing each other in turn.
    if (!current)
        return;
    Form->SavedPreferencesListWidget->clearSelection();
    // Clearing the selection is not enough: if the saved entry stayed current, choosing it again
    // would emit no currentItemChanged and load nothing.
    Form->SavedPreferencesListWidget->setCurrentItem(nullptr);
    const QString text = current->text();
    if (text == DefaultText)
        loadSet(DefaultPreferences);
    else if (text == InternalText)
        loadSet(InternalPreferences);
    else if (text == UserText)
        loadSet(UserPreferences);
}

void CLUnitPreferencesDialog::onCurrentSavedPreferenceChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (!current)
        return;
    // The counterpart of the clearing above, so that the two lists together show a single choice.
    Form->SpecialPreferencesListWidget->clearSelection();
    Form->SpecialPreferencesListWidget->setCurrentItem(nullptr);
    const auto found = SavedUnitPreferences.find(toUtf8StdString(current->text()));
    if (found != SavedUnitPreferences.end() && found->second)
        loadSet(found->second);
}

void CLUnitPreferencesDialog::setSavedPreferences()
{
    QListWidget* list = Form->SavedPreferencesListWidget;
    list->clear();
    for (auto it = SavedUnitPreferences.begin(); it != SavedUnitPreferences.end();) {
        if (!it->second) {
            // erase returns the entry after the removed one, so the iterator is advanced only for
            // entries that are kept.
            it = SavedUnitPreferences.erase(it);
            continue;
        }
        // The entry shows the set's own name, and later lookups use this text as the key of the
        // map. Name and key of a set must therefore agree.
        auto* item = new QListWidgetItem(fromStdString(it->second->name()), list);
        item->setToolTip(notesToolTip(it->second));
        ++it;
    }
}

// Stores a copy of Pref under the name typed by the user, after a question if that name exists.
// Declining the question leaves everything as it was.
void CLUnitPreferencesDialog::saveUsingName()
{
    if (!Pref)
        return;
    const QString name = Form->NameLineEdit->text();
    if (name.isEmpty()) {
        QMessageBox::information(this, messageTitle(),
                                 tr("<html>In order to save unit preferences,\n you should give a proper name. </html>"),
                                 QMessageBox::Ok);
        return;
    }
    const std::string key = toUtf8StdString(name);
    CLUnitPreferences* set = nullptr;
    const auto found = SavedUnitPreferences.find(key);
    const bool overwrite = found != SavedUnitPreferences.end();
    if (overwrite) {
        if (QMessageBox::question(this, messageTitle(),
                                  tr("<html>Do you want to overwrite %1?</html>").arg(name.toHtmlEscaped()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
            return;
        // The existing object is taken out of the map and put back below under the same key, so it
        // is reused and not deleted. If the entry held null, a new set is made instead.
        set = found->second;
        SavedUnitPreferences.erase(found);
    }
    if (!set)
        set = new CLUnitPreferences();
    *set = *Pref;
    // The assignment has copied the name of Pref as well, so the name is set after it; otherwise
    // it would no longer match the key.
    set->setName(key);
    SavedUnitPreferences[key] = set;
    QListWidget* list = Form->SavedPreferencesListWidget;
    QListWidgetItem* item = nullptr;
    // An overwritten set normally has its entry in the list already, and a second one must not
    // appear. If none is found, one is added after all.
    if (overwrite) {
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        item = items.isEmpty() ? nullptr : items.first();
    }
    if (!item)
        item = new QListWidgetItem(fromStdString(set->name()), list);
    item->setToolTip(notesToolTip(set));
    SavedUnitPreferencesChanged = true;
}

void CLUnitPreferencesDialog::deleteCurrent()
{
    QListWidget* list = Form->SavedPreferencesListWidget;
    // selectedItems returns a list of its own, so items can be deleted while it is walked.
    for (QListWidgetItem* item : list->selectedItems()) {
        const std::string key = toUtf8StdString(item->text());
        // The text was copied to the key before this deletes the item. Taking the current item can
        // make another one current, which then loads that set into the trees.
        delete list->takeItem(list->row(item));
        const auto found = SavedUnitPreferences.find(key);
        if (found != SavedUnitPreferences.end()) {
            // The trees work on Pref, a separate copy, so they stay usable after the set they were
            // loaded from is deleted.
            delete found->second;
            SavedUnitPreferences.erase(found);
        }
        SavedUnitPreferencesChanged = true;
    }
}

// Overwrites the first selected saved set with Pref without asking. The object in the map stays
// the same; only its content is replaced.
void CLUnitPreferencesDialog::saveCurrent()
{
    if (!Pref)
        return;
    const QList<QListWidgetItem*> selected = Form->SavedPreferencesListWidget->selectedItems();
    if (selected.isEmpty())
        return;
    SavedUnitPreferencesChanged = true;
    const std::string key = toUtf8StdString(selected.first()->text());
    const auto found = SavedUnitPreferences.find(key);
    if (found == SavedUnitPreferences.end() || !found->second)
        return;
    // The copy brings the working copy's name along; the set keeps the name it is saved under.
    const std::string name = found->second->name();
    *found->second = *Pref;
    found->second->setName(name);
}

void CLUnitPreferencesDialog::resetToDefaultUnitPreferences()
{
    addPreferences(DefaultPreferences, DefaultPreferences, InternalPreferences, false);
    // Signals are blocked in there, so marking the entry does not load the default set a second
    // time.
    setCurrentSpecialItem(DefaultText);
}

void CLUnitPreferencesDialog::saveUnitPreferencesIntoFile()
{
    if (!Pref)
        return;
    // Asks again after an unsuitable path or a failed write, until the file is written or the user
    // cancels, which gives an empty name.
    for (;;) {
        const QString name = askUserSaveFileNamePath(this, tr("Please give a name for the unit preferences file."),
                                                     QApplication::applicationDirPath(),
                                                     QStringLiteral("unit preferences file (*.upr)"),
                                                     QStringLiteral(".upr"));
        if (name.isEmpty())
            return;
        if (isFilePathOk(this, name, QString(), QString(), true, QString())) {
            std::string error;
            const CLUnitPreferences* set = Pref;
            if (saveFileAtomically(
                    toUtf8StdString(name), [set](std::ostream& out) { return set->save(out); }, &error))
                return;
            // Name and error are escaped because the message is HTML. Both are passed to a single
            // arg call, which replaces the markers in one pass, so a "%2" inside the file name is
            // not filled with the error text.
            QMessageBox::critical(this, messageTitle(),
                                  tr("<html>The unit preferences could not be written to <i>%1</i>: %2</html>")
                                      .arg(name.toHtmlEscaped(), fromStdString(error).toHtmlEscaped()),
                                  QMessageBox::Ok);
            continue;
        }
        QMessageBox::critical(this, messageTitle(),
                              tr("<html><i>%1</i> is not an appropriate file name.</html>").arg(name.toHtmlEscaped()),
                              QMessageBox::Ok);
    }
}
