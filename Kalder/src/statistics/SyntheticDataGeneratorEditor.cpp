/*
 * Shows the synthetic data generators of a repository and lets the user edit them: a model lays
 * out one generator as three property rows, a delegate edits the value cells, and a tree view ties
 * both to a list of names and the notes editors. An edit runs from the delegate's setModelData to
 * a setter of the model, which changes the repository or the generator first and the cell
 * afterwards. The model then signals the view, which refills list and table after a rename and
 * passes repositoryChanged on. The repository comes in through the view's addRepositoryGenerator.
 */
#include "SyntheticDataGeneratorEditor.h"

#include "EditorHelpers.h"
#include "FitStatisticItemModel.h"
#include "FitStatisticRepository.h"
#include "FitStatisticTreeView.h"
#include "stringConstants.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// ---------------------------------------------------------------------------------------------
// Model

CLSyntheticDataGeneratorItemModel::CLSyntheticDataGeneratorItemModel(QObject* parent) : QStandardItemModel(parent) {}

CLSyntheticDataGeneratorItemModel::CLSyntheticDataGeneratorItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

CLSyntheticDataGeneratorItemModel::~CLSyntheticDataGeneratorItemModel() = default;

// Rebuilds the whole table for one generator. If xsda is null, the first non-null entry of the
// repository's list is taken. With a null rep, or with no generator to be found, the model stays
// without rows and columns and the three stored indexes stay invalid.
void CLSyntheticDataGeneratorItemModel::addRepositoryGenerator(CLFitStatisticRepository* rep,
                                                               CLSyntheticDataGenerator* xsda)
{
    clear();
    StRepository = rep;
    Generator = xsda;
    // clear() has dropped the rows these indexes pointed to, and a plain QModelIndex does not
    // follow such changes. Resetting them before the early returns keeps buddy() and the delegate
    // from matching a cell against a stale index.
    NameStIndex = GenFuncNameIndex = HelpPrefixIndex = QModelIndex();
    if (!rep)
        return;
    if (!Generator)
        for (CLSyntheticDataGenerator* g : rep->SyntheticDataGeneratorList)
            if (g) {
                Generator = g;
                break;
            }
    if (!Generator)
        return;
    // clear() took the columns away too. They have to be back before the headers are set, because
    // setHeaderData refuses a section that does not exist.
    insertColumns(0, 2);
    setHeaderData(0, Qt::Horizontal, tr("Property"), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, tr("Value"), Qt::EditRole);
    insertRows(0, 3);
    // An entry ties a row's label, tooltip and value to the member that remembers its value cell.
    // Entry 1 puts "Function name" in cell (1, 0), the generator's function name in (1, 1), and
    // the index of (1, 1) in GenFuncNameIndex. A further property needs an entry here and a higher
    // count in the array, in insertRows and in the loop.
    const struct {
        const char* Label;
        QString ToolTip;
        QModelIndex* Member;
        std::string Value;
    } rows[3] = {
        {"Name",
         tr("<html>It is the name of the synthetic data generator according to which it will be identified, and "
            "appear for the user.</html>"),
         &NameStIndex, Generator->name()},
        {"Function name", tr("<html>It is the name of the function generating the synthetic data.</html>"),
         &GenFuncNameIndex, Generator->generatorName()},
        {"Help prefix",
         tr("<html>It is the destination according to which the synthetic data generator can be found in the help "
            "of the repository.</html>"),
         &HelpPrefixIndex, Generator->helpPrefix()},
    };
    for (int r = 0; r < 3; ++r) {
        setData(index(r, 0), QString::fromLatin1(rows[r].Label));
        setData(index(r, 0), rows[r].ToolTip, Qt::ToolTipRole);
        *rows[r].Member = index(r, 1);
        setData(*rows[r].Member, fromStdString(rows[r].Value));
    }
}

// Sends an edit begun on a label to the value beside it: for cell (2, 0) it returns
// HelpPrefixIndex, which is (2, 1). An index that shares its row with none of the stored cells is
// its own buddy.
QModelIndex CLSyntheticDataGeneratorItemModel::buddy(const QModelIndex& index) const
{
    if (!index.isValid())
        return index;
    for (const QModelIndex* m : {&NameStIndex, &GenFuncNameIndex, &HelpPrefixIndex})
        if (m->isValid() && index.row() == m->row() && index.parent() == m->parent())
            return *m;
    return index;
}

// Renames through the repository and writes the cell on ewOk alone, so a refused name leaves the
// old text standing. Closing the editor without a change causes neither a repository call nor a
// signal.
void CLSyntheticDataGeneratorItemModel::setName(std::string toThis)
{
    if (!bound() || toThis == Generator->name())
        return;
    // Copied before the call, because Generator->name() gives the new name once the rename has
    // gone through, while the signal still has to carry the old one.
    const std::string PrevNa = Generator->name();
    switch (StRepository->renameSDGenerator(PrevNa, toThis)) {
    case ewOk:
        setData(NameStIndex, fromStdString(toThis));
        // Comes after the cell is written because the view answers by refilling this model, which
        // replaces the rows and the stored indexes. The view's slot also emits repositoryChanged,
        // which is why this setter does not, unlike the other two.
        Q_EMIT syntheticDataGeneratorNameChanged(PrevNa, toThis);
        break;
    case ewIllegalName: showCriticalMessage(tr("<html>Illegal name.</html>")); break;
    case ewThereIsAlreadySuchAStatistic:
        showCriticalMessage(tr("<html>There is already a synthetic data generator named <b>%1</b>. Please choose "
                               "another name.</html>")
                                .arg(fromStdString(toThis).toHtmlEscaped()));
        break;
    case ewNotOk:
        showCriticalMessage(tr("<html>The specified synthetic data generator was not found.</html>"));
        break;
    default: break;
    }
}

// The repository makes this change and can refuse it, for instance when a function of that name
// but of another type exists. Cell and signal follow on ewOk alone. The list of generators needs
// no refill, since it shows generator names and not function names.
void CLSyntheticDataGeneratorItemModel::setFunctionName(std::string ToThis)
{
    if (!bound() || ToThis == toUtf8StdString(GenFuncNameIndex.data().toString()))
        return;
    switch (StRepository->setSyntheticDataGeneratorFunctionName(Generator->name(), ToThis)) {
    case ewOk:
        setData(GenFuncNameIndex, fromStdString(ToThis));
        Q_EMIT repositoryChanged();
        break;
    case ewThereIsNoSuchStatistic:
        showCriticalMessage(tr("<html>The specified synthetic data generator was not found.</html>"));
        break;
    case ewFunctionWithSameNameDifferentTypeExists: showFunctionOfOtherKindMessage(ToThis); break;
    default: break;
    }
}

// Writes straight to the generator, with no repository call and no result to check, so cell and
// signal follow as soon as the text differs.
void CLSyntheticDataGeneratorItemModel::setHelpPrefix(std::string toThis)
{
    if (!bound() || toThis == Generator->helpPrefix())
        return;
    Generator->setHelpPrefix(toThis);
    setData(HelpPrefixIndex, fromStdString(toThis));
    Q_EMIT repositoryChanged();
}

// Shared by adding and cloning. Returns the name of the new generator, or an empty string if none
// was added, which the view takes as the sign to leave everything as it is. StRepository is used
// unchecked, so a caller has to test it first, as both do. With a null source nothing but the name
// is set.
std::string CLSyntheticDataGeneratorItemModel::addGenerator(const std::string& stem,
                                                            const CLSyntheticDataGenerator* source)
{
    std::unordered_set<std::string> taken;
    taken.reserve(StRepository->SyntheticDataGeneratorList.size());
    for (const CLSyntheticDataGenerator* g : StRepository->SyntheticDataGeneratorList)
        if (g)
            taken.insert(g->name());
    const std::string name = firstFreeName(stem, taken);
    // The setter would keep the empty name rather than take one longer than a name may be.
    if (!isWithinNameLength(name)) {
        showCopyNameTooLongMessage(source ? source->name() : stem);
        return std::string();
    }
    auto* g = new CLSyntheticDataGenerator;
    g->setName(name);
    if (source) {
        g->setNotes(source->notes());
        g->setHelpPrefix(source->helpPrefix());
        g->setGeneratorName(source->generatorName());
    }
    // On ewOk the repository keeps the object. With any other result it still belongs to this
    // method and is deleted here.
    if (StRepository->addSDGenerator(g) != ewOk) {
        delete g;
        return std::string();
    }
    return name;
}

std::string CLSyntheticDataGeneratorItemModel::addNewSyntheticDataGenerator()
{
    return StRepository ? addGenerator("noname", nullptr) : std::string();
}

// For a generator named "gauss" the stem is "gauss_Clone", from which addGenerator takes a free
// name. The clone gets the notes, help prefix and function name of its source. A name the
// repository does not know yields an empty string.
std::string CLSyntheticDataGeneratorItemModel::cloneSyntheticDataGenerator(std::string ThisOne)
{
    const CLSyntheticDataGenerator* source = StRepository ? StRepository->syntheticDataGenerator(ThisOne) : nullptr;
    return source ? addGenerator(ThisOne + "_Clone", source) : std::string();
}

EnErrorWarning CLSyntheticDataGeneratorItemModel::removeSyntheticDataGenerator(std::string thisone)
{
    if (!bound())
        return ewNotOk;
    // Cleared before the repository is asked, so that the model holds no pointer to a generator
    // about to go. After ewOk the view refills the model, which then picks another one.
    Generator = nullptr;
    return StRepository->removeSDGenerator(thisone);
}

// ---------------------------------------------------------------------------------------------
// Delegate

CLSyntheticDataGeneratorItemDelegate::CLSyntheticDataGeneratorItemDelegate(QObject* parent) : CLToolTipPlacedItemDelegate(parent) {}

// Goes straight to QItemDelegate, so a size hint of the class in between, should it have one,
// plays no part.
QSize CLSyntheticDataGeneratorItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}

// Returns null, so that no editor opens, in read-only state, for a model of another type and for
// any cell but the three value cells. The choice follows the indexes stored by the model, not row
// numbers, so it holds if the rows are reordered.
QWidget* CLSyntheticDataGeneratorItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                            const QModelIndex& index) const
{
    const auto* m = qobject_cast<const CLSyntheticDataGeneratorItemModel*>(index.model());
    if (readOnly() || !m || !index.isValid())
        return nullptr;
    if (index == m->GenFuncNameIndex)
        return createNameEditor(this, parent, option, index, QRegExp(RegExpForNames, Qt::CaseSensitive, QRegExp::RegExp));
    if (index == m->HelpPrefixIndex)
        return createNameEditor(this, parent, option, index,
                                QRegExp(RegExpForHelpPrefix, Qt::CaseSensitive, QRegExp::RegExp));
    if (index != m->NameStIndex)
        return nullptr;
    // No validator: the repository judges names and says why it refuses one.
    QWidget* editor = QItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->setFocus();
    return editor;
}

void CLSyntheticDataGeneratorItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto* m = qobject_cast<const CLSyntheticDataGeneratorItemModel*>(index.model());
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (m && line && index.isValid() &&
        (index == m->NameStIndex || index == m->GenFuncNameIndex || index == m->HelpPrefixIndex))
        line->setText(index.data().toString());
}

// Uses the model's setters instead of setData, because they consult the repository and report a
// refusal. A rename can refill the model before setName returns, so index must not be used after
// that call; the else-if chain sees to this.
void CLSyntheticDataGeneratorItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                        const QModelIndex& index) const
{
    auto* m = qobject_cast<CLSyntheticDataGeneratorItemModel*>(model);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!m || !line || !index.isValid())
        return;
    const std::string text = nameFromEditor(line);
    if (index == m->NameStIndex)
        m->setName(text);
    else if (index == m->GenFuncNameIndex)
        m->setFunctionName(text);
    else if (index == m->HelpPrefixIndex)
        m->setHelpPrefix(text);
}

// ---------------------------------------------------------------------------------------------
// View

CLSyntheticDataGeneratorTreeView::CLSyntheticDataGeneratorTreeView(QWidget* parent) : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setIndentation(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Neither setModel nor setItemDelegate takes ownership, and both objects are made without a
    // parent, so the destructor deletes them.
    auto* m = new CLSyntheticDataGeneratorItemModel(0, 0, nullptr);
    setModel(m);
    setItemDelegate(new CLSyntheticDataGeneratorItemDelegate(nullptr));
    connect(m, &CLSyntheticDataGeneratorItemModel::pleaseSetRowHidden, this,
            &CLSyntheticDataGeneratorTreeView::onSetRowHidden, Qt::UniqueConnection);
    connect(m, &CLSyntheticDataGeneratorItemModel::pleaseExpand, this, &QTreeView::expand, Qt::UniqueConnection);
    connect(m, &CLSyntheticDataGeneratorItemModel::syntheticDataGeneratorNameChanged, this,
            &CLSyntheticDataGeneratorTreeView::onSyntheticDataGeneratorNameChanged, Qt::UniqueConnection);
    connect(m, &CLSyntheticDataGeneratorItemModel::repositoryChanged, this,
            &CLSyntheticDataGeneratorTreeView::repositoryChanged, Qt::UniqueConnection);
    // The actions must exist first, as createConnections uses them as senders.
    createActions();
    createConnections();
}

CLSyntheticDataGeneratorTreeView::~CLSyntheticDataGeneratorTreeView()
{
    // What is deleted is whatever is set at this moment, so the delegate and model made in the
    // constructor have to stay in place for the life of the view.
    delete itemDelegate();
    delete model();
}

CLSyntheticDataGeneratorItemModel* CLSyntheticDataGeneratorTreeView::generatorModel() const
{
    return qobject_cast<CLSyntheticDataGeneratorItemModel*>(model());
}

CLFitStatisticRepository* CLSyntheticDataGeneratorTreeView::repository() const
{
    const CLSyntheticDataGeneratorItemModel* m = generatorModel();
    return m ? m->repository() : nullptr;
}

void CLSyntheticDataGeneratorTreeView::createActions()
{
    RemoveSyntheticDataGeneratorAct = new QAction(tr("&Remove synthetic data generator"), this);
    AddSyntheticDataGeneratorAct = new QAction(tr("&Add new synthetic data generator"), this);
    CloneSyntheticDataGeneratorAct = new QAction(tr("&Clone synthetic data generator"), this);
}

// Runs in the constructor, where a list may not be set yet, and again whenever one is set. Without
// Qt::UniqueConnection the second run would connect the actions twice, and one click on the add
// action would add two generators.
void CLSyntheticDataGeneratorTreeView::createConnections()
{
    if (ListOfSyntheticDataGeneratorsWidget)
        connect(ListOfSyntheticDataGeneratorsWidget, &QWidget::customContextMenuRequested, this,
                &CLSyntheticDataGeneratorTreeView::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    connect(RemoveSyntheticDataGeneratorAct, &QAction::triggered, this,
            &CLSyntheticDataGeneratorTreeView::removeSyntheticDataGenerator, Qt::UniqueConnection);
    connect(AddSyntheticDataGeneratorAct, &QAction::triggered, this,
            &CLSyntheticDataGeneratorTreeView::addSyntheticDataGenerator, Qt::UniqueConnection);
    connect(CloneSyntheticDataGeneratorAct, &QAction::triggered, this,
            &CLSyntheticDataGeneratorTreeView::cloneSyntheticDataGenerator, Qt::UniqueConnection);
}

void CLSyntheticDataGeneratorTreeView::setListOfSyntheticDataGeneratorsWidget(QListWidget* list)
{
    ListOfSyntheticDataGeneratorsWidget = list;
    // Qt emits customContextMenuRequested under this policy alone; with the default one the menu
    // slot would not be reached.
    if (list)
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    createConnections();
}

// NotesTextEdit also serves as the sign that there is an editor: the notes methods return early
// while it is null. The refresh at the end shows the notes of a generator that was loaded before
// the editors were set.
void CLSyntheticDataGeneratorTreeView::setNotesTextEdits(QTextEdit* xNotesTextEdit, QTextEdit* xHtmlNotesTextEdit)
{
    NotesTextEdit = xNotesTextEdit;
    HtmlNotesTextEdit = xHtmlNotesTextEdit;
    NotesLink.setEditors(xNotesTextEdit, xHtmlNotesTextEdit);
    updateGeneratorNotesTextEdit();
}

// Refills list, table and notes in that order. The list goes first because fillNameList also
// returns the generator to show, guided by ThisOne and UseThisOne. If that is null, the model
// falls back to the first generator in the repository.
void CLSyntheticDataGeneratorTreeView::addRepositoryGenerator(CLFitStatisticRepository* rep, std::string ThisOne,
                                                              bool UseThisOne)
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    if (!m)
        return;
    if (ListOfSyntheticDataGeneratorsWidget)
        ListOfSyntheticDataGeneratorsWidget->clear();
    if (!rep)
        return;
    CLSyntheticDataGenerator* remembered =
        ListOfSyntheticDataGeneratorsWidget
            ? fillNameList(ListOfSyntheticDataGeneratorsWidget, rep->SyntheticDataGeneratorList, ThisOne, UseThisOne)
            : nullptr;
    m->addRepositoryGenerator(rep, remembered);
    updateGeneratorNotesTextEdit();
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

void CLSyntheticDataGeneratorTreeView::showNotes(const QString& text)
{
    showFreeText(NotesLink, text, this, &CLSyntheticDataGeneratorTreeView::onGeneratorNotesTextChanged);
}

// Shows the generator picked in the list, refilling table and notes but leaving the list alone.
// The item's text is the key for the lookup, so the list texts must equal the generator names. A
// null item, as QListWidget reports when its current item goes away, is ignored.
void CLSyntheticDataGeneratorTreeView::onCurrentChanged(QListWidgetItem* item)
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    if (!item || !m || !m->repository())
        return;
    CLSyntheticDataGenerator* g = m->repository()->syntheticDataGenerator(item->text().toStdString());
    m->addRepositoryGenerator(m->repository(), g);
    showNotes(g ? freeTextFromStdString(g->notes()) : QString());
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

void CLSyntheticDataGeneratorTreeView::updateGeneratorNotesTextEdit()
{
    if (!NotesTextEdit)
        return;
    const CLSyntheticDataGeneratorItemModel* m = generatorModel();
    const CLSyntheticDataGenerator* g = m ? m->generator() : nullptr;
    showNotes(g ? freeTextFromStdString(g->notes()) : QString());
}

// Stores an edit of the notes in the generator at once, with no separate save step, then renews
// the HTML view and reports the change.
void CLSyntheticDataGeneratorTreeView::onGeneratorNotesTextChanged()
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    // With no generator shown there is nothing to keep the text in.
    if (!NotesTextEdit || !m || !m->generator())
        return;
    m->generator()->setNotes(freeTextToStdString(NotesLink.text()));
    NotesLink.updateHtmlView();
    Q_EMIT repositoryChanged();
}

// The list still holds the old name at this point, so everything is refilled with the renamed
// generator as the one to show. The signals follow the refill, so their receivers meet list and
// table already in step.
void CLSyntheticDataGeneratorTreeView::onSyntheticDataGeneratorNameChanged(std::string, std::string NewNa)
{
    if (!repository())
        return;
    addRepositoryGenerator(repository(), NewNa, true);
    Q_EMIT pleaseReloadSyntheticDataGenerators();
    Q_EMIT repositoryChanged();
}

void CLSyntheticDataGeneratorTreeView::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    if (!ListOfSyntheticDataGeneratorsWidget)
        return;
    QListWidgetItem* item = ListOfSyntheticDataGeneratorsWidget->itemAt(pos);
    QMenu menu(this);
    menu.addAction(AddSyntheticDataGeneratorAct);
    if (item) {
        // The name travels in the action's data, where the clone and remove slots read it. It has
        // to be set before exec(), which triggers the chosen action before it returns. Over an
        // empty part of the list just the add action is offered.
        CloneSyntheticDataGeneratorAct->setData(item->text());
        RemoveSyntheticDataGeneratorAct->setData(item->text());
        menu.addAction(CloneSyntheticDataGeneratorAct);
        menu.addAction(RemoveSyntheticDataGeneratorAct);
    }
    menu.exec(QCursor::pos());
}

void CLSyntheticDataGeneratorTreeView::addSyntheticDataGenerator()
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    const std::string name = m ? m->addNewSyntheticDataGenerator() : std::string();
    // An empty name stands for a missing model as well as for a failed addition, which is why m
    // can be used below without a test.
    if (name.empty())
        return;
    addRepositoryGenerator(m->repository(), name, true);
    Q_EMIT repositoryChanged();
}

void CLSyntheticDataGeneratorTreeView::cloneSyntheticDataGenerator()
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    // The source name is known from the action's data alone, so the slot acts when its own action
    // sent the signal. On a direct call sender() is null and nothing happens.
    if (!m || qobject_cast<QAction*>(sender()) != CloneSyntheticDataGeneratorAct)
        return;
    const QString source = CloneSyntheticDataGeneratorAct->data().toString();
    const std::string name = source.isEmpty() ? std::string() : m->cloneSyntheticDataGenerator(source.toStdString());
    if (name.empty())
        return;
    addRepositoryGenerator(m->repository(), name, true);
    Q_EMIT repositoryChanged();
}

void CLSyntheticDataGeneratorTreeView::removeSyntheticDataGenerator()
{
    CLSyntheticDataGeneratorItemModel* m = generatorModel();
    if (!m || qobject_cast<QAction*>(sender()) != RemoveSyntheticDataGeneratorAct)
        return;
    const QString name = RemoveSyntheticDataGeneratorAct->data().toString();
    if (name.isEmpty() || m->removeSyntheticDataGenerator(name.toStdString()) != ewOk)
        return;
    // The removed name cannot be shown again, so an empty one is passed with false. The refill
    // comes before the signals, as after a rename.
    addRepositoryGenerator(m->repository(), std::string(), false);
    Q_EMIT pleaseReloadSyntheticDataGenerators();
    Q_EMIT repositoryChanged();
}

// Row visibility belongs to the view and not to the model, so the model has to ask for it by
// signal.
void CLSyntheticDataGeneratorTreeView::onSetRowHidden(int row, const QModelIndex& parent, bool on)
{
    setRowHidden(row, parent, on);
}
