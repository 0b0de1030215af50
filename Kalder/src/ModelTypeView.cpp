#include "ModelTypeView.h"

#include "ModelGroupDialog.h"
#include "ModelTypeViewDelegate.h"
#include "ProtoModelRepository.h"
#include "stringConstants.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QSignalBlocker>
#include <QStandardItem>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using namespace QOrvaneNamespace;

namespace {

typedef CLModelTypeViewDelegate D;

QMenu* newGroupMenu(QWidget* parent, const char* name)
{
    QMenu* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setEnabled(false);
    return menu;
}

QAction* newCommand(QWidget* parent, const QString& text, const char* name)
{
    QAction* act = new QAction(text, parent);
    act->setObjectName(QString::fromLatin1(name));
    return act;
}

// The items of a row. A refill keeps the old list's items, emptied of all their data, so that a
// refill after an edit does not free and make every cell again. A row the list did not have gets
// new items, which are given their data before they join the model: data given to an item in the
// model is announced role by role. Where many rows show the same cell (a check box, the groups of
// the rows in one group), a new row's item is a copy of one made beforehand, which shares its
// data: the cell then costs no data of its own.
class CLRowItems {
public:
    CLRowItems(QStandardItemModel* model, int row, bool kept) : Model(model), Row(row), Kept(kept)
    {
        for (int c = 0; c < 4; ++c) {
            QStandardItem* item = kept ? model->item(row, c) : nullptr;
            if (item) {
                item->clearData();
            } else if (kept) {
                item = new QStandardItem;
                model->setItem(row, c, item);
            }
            Items[c] = item;
        }
    }
    // A new row's items join the model in the row's empty cells.
    void place()
    {
        if (!Kept)
            for (int c = 0; c < 4; ++c)
                Model->setItem(Row, c, Items[c]);
    }
    // `like` holds the check box and no other data.
    void setCheck(int column, bool checked, const QStandardItem& like)
    {
        if (Items[column])
            Items[column]->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        else
            Items[column] = like.clone();
    }
    QStandardItem* setText(int column, const QString& text)
    {
        if (!Items[column])
            Items[column] = new QStandardItem;
        Items[column]->setData(text, Qt::DisplayRole);
        return Items[column];
    }
    // `like`, when given, holds the same text and list and no other data.
    void setTextAndList(int column, const QString& text, const QStringList& list, const QStandardItem* like)
    {
        if (!Items[column] && like)
            Items[column] = like->clone();
        else
            setText(column, text)->setData(list, Qt::UserRole);
    }

private:
    QStandardItemModel* Model;
    int Row;
    bool Kept;
    QStandardItem* Items[4];
};

QStandardItem* newCheckItem(bool checked)
{
    QStandardItem* item = new QStandardItem;
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return item;
}

QStandardItem* newTextAndListItem(const QString& text, const QStringList& list)
{
    QStandardItem* item = new QStandardItem;
    item->setData(text, Qt::DisplayRole);
    item->setData(list, Qt::UserRole);
    return item;
}

} // namespace

CLModelTypeView::CLModelTypeView(QWidget* parent) : QTableView(parent)
{
    const auto unique = Qt::UniqueConnection;
    UngroupModelMenu = newGroupMenu(this, "UngroupModelMenu");
    RemoveFromGroupMenu = newGroupMenu(this, "RemoveFromGroupMenu");
    AddToGroupMenu = newGroupMenu(this, "AddToGroupMenu");

    Model = new CLModelTypeModel(0, 0, nullptr);
    setModel(Model);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);

    Delegate = new CLModelTypeViewDelegate(this);
    setItemDelegate(Delegate);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    AddModelTypeAct = newCommand(this, tr("Add New &Model Type"), "AddModelTypeAct");
    RemoveModelTypeAct = newCommand(this, tr("Remove M&odel Type"), "RemoveModelTypeAct");
    ShowModelTypeAct = newCommand(this, tr("&Show Model Type"), "ShowModelTypeAct");
    SaveModelTypeAct = newCommand(this, tr("E&xport Model Type"), "SaveModelTypeAct");
    CloneModelTypeAct = newCommand(this, tr("Clone"), "CloneModelTypeAct");
    GroupModelTypeAct = newCommand(this, tr("Group Model Type(s)"), "GroupModelTypeAct");
    connect(AddModelTypeAct, &QAction::triggered, this, &CLModelTypeView::addModelType, unique);
    connect(RemoveModelTypeAct, &QAction::triggered, this, &CLModelTypeView::removeModelType, unique);
    connect(ShowModelTypeAct, &QAction::triggered, this, &CLModelTypeView::showModelType, unique);
    connect(SaveModelTypeAct, &QAction::triggered, this, &CLModelTypeView::saveModelType, unique);
    connect(CloneModelTypeAct, &QAction::triggered, this, &CLModelTypeView::cloneModelType, unique);
    connect(GroupModelTypeAct, &QAction::triggered, this, &CLModelTypeView::groupModelTypes, unique);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLModelTypeView::showCustomContextMenuRequested,
            unique);

    // A rename passes through the view, which checks afterwards that the repository took it.
    connect(Model, &CLModelTypeModel::modelTypeNameChanged, this, &CLModelTypeView::relayModelTypeNameChange,
            unique);
    connect(Model, &CLModelTypeModel::pleaseRenameModelTypeGroup, this,
            &CLModelTypeView::pleaseRenameModelTypeGroup, unique);
    connect(Model, &CLModelTypeModel::pleaseChangeMainModelState, this,
            &CLModelTypeView::pleaseChangeMainModelState, unique);
    connect(Model, &CLModelTypeModel::pleaseChangeOutDatedModelState, this,
            &CLModelTypeView::pleaseChangeOutDatedModelState, unique);

    connect(UngroupModelMenu, &QMenu::triggered, this, &CLModelTypeView::ungroup, unique);
    connect(RemoveFromGroupMenu, &QMenu::triggered, this, &CLModelTypeView::removeFromGroup, unique);
    connect(AddToGroupMenu, &QMenu::triggered, this, &CLModelTypeView::addToGroup, unique);
}

CLModelTypeView::~CLModelTypeView()
{
    // The model has no parent so that it is never deleted before the view lets go of it.
    setModel(nullptr);
    delete Model;
}

namespace {

// Widths of texts in one font, cheaply: the sum of the characters' advances, kerning ignored.
class CLWidthEstimate {
public:
    explicit CLWidthEstimate(const QFontMetrics& metrics) : Metrics(metrics)
    {
        for (int c = 0; c < 128; ++c) {
            Ascii[c] = metrics.horizontalAdvance(QChar(c));
            Plain[c] = QChar(c).isLetterOrNumber() || c == '_';
        }
    }
    // Also tells whether the text may be laid out on more than one line: texts of plain
    // characters never break.
    int operator()(const QString& text, bool* mayWrap) const
    {
        int width = 0;
        bool plain = true;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u < 128) {
                width += Ascii[u];
                plain = plain && (Plain[u] != 0);
            } else {
                width += Metrics.horizontalAdvance(c);
                plain = false;
            }
        }
        *mayWrap = !plain;
        return width;
    }

private:
    QFontMetrics Metrics;
    int Ascii[128];
    char Plain[128];
};

// The rows of a column whose texts are estimated widest: only these are measured exactly.
class CLWidestRows {
public:
    void offer(int row, int estimate)
    {
        if (Rows.size() == Kept && estimate <= Rows.back().first)
            return;
        auto at = Rows.begin();
        while (at != Rows.end() && at->first >= estimate)
            ++at;
        Rows.insert(at, {estimate, row});
        if (Rows.size() > Kept)
            Rows.pop_back();
    }
    const std::vector<std::pair<int, int>>& rows() const { return Rows; }

private:
    static const size_t Kept = 8;
    std::vector<std::pair<int, int>> Rows; // estimate, row; widest first
};

} // namespace

struct CLModelTypeView::CLFillMeasures {
    CLWidestRows Widest[4];
    std::vector<int> RowsThatMayWrap;
    int PlainRow = -1;
};

void CLModelTypeView::addRepository(CLProtoModelRepository* Rep)
{
    ++FillCount;
    Repository = Rep;
    ModelTypeGroupNames.clear();

    // The list is built in silence and announced as new once it stands: a change per column,
    // row and cell would have every view react to each of them on a large repository.
    QSignalBlocker quiet(Model);
    const int rows = Rep ? static_cast<int>(Rep->ModelTypeMap.size()) : 0;
    if (Model->columnCount() != 4) {
        Model->clear();
        // Columns first: inserting them after the rows would move every row once more.
        Model->insertColumns(0, 4);
    }
    const int kept = Model->rowCount();
    if (kept > rows)
        Model->removeRows(rows, kept - rows);
    else if (kept < rows)
        Model->insertRows(kept, rows - kept);
    const QString headers[4] = {tr("Main"), tr("Out-\ndat-\ned"), tr("Model Types"), tr("model type\n group")};
    const QString tips[4] = {
        tr("<html>If the models of this type may be created (used for simulation, fit) in Orvane without being a "
           "`submodel' of a more complex (main)model, the checkboxes are checked in this column.</html>"),
        tr("<html>If the models of this type are outdated, i.e. they are kept only to be able to use old "
           "simulatenous fit projects, checkboxes are checked in this column.</html>"),
        tr("<html>The model types available in this repository are listed in this column.</html>"),
        tr("<html>Sometimes it is useful to refer only to specific model types. Therefore the user may define model "
           "type groups, which will appear in the proper menus. A model type may belong to several groups "
           "simultaneously.</html>")};
    for (int c = 0; c < 4; ++c) {
        Model->setHeaderData(c, Qt::Horizontal, headers[c], Qt::EditRole);
        Model->setHeaderData(c, Qt::Horizontal, tips[c], Qt::ToolTipRole);
    }

    NumberOfModelTypes = 0;
    bool groupMet = false;
    CLFillMeasures measures;
    if (Rep && rows > 0) {
        const CLWidthEstimate estimate(fontMetrics());
        const CLGroupsOfNames groupsOf = groupsOfNames(Rep);
        // A group's cell texts are made once; most rows then share them.
        struct CLGroupCells {
            std::string Name;
            QStringList List;
            int Estimate;
            bool MayWrap;
            bool Listed;
            std::unique_ptr<QStandardItem> Cell; // of the rows in this group alone, made when first needed
        };
        std::vector<CLGroupCells> groupCells;
        groupCells.reserve(Rep->ModelTypeGroups.size());
        for (const auto& entry : Rep->ModelTypeGroups) {
            CLGroupCells cells{entry.second ? entry.second->name() : std::string(), QStringList(), 0, false, false,
                               nullptr};
            cells.List.append(fromStdString(cells.Name));
            cells.Estimate = estimate(cells.List.constFirst(), &cells.MayWrap);
            groupCells.push_back(std::move(cells));
        }
        const QString separator = QStringLiteral(", ");
        const std::unique_ptr<QStandardItem> checkCells[2] = {std::unique_ptr<QStandardItem>(newCheckItem(false)),
                                                             std::unique_ptr<QStandardItem>(newCheckItem(true))};
        const std::unique_ptr<QStandardItem> ungroupedCell(newTextAndListItem(QString(), QStringList()));
        // The model types and their names lie scattered in memory. Their marks, names and groups
        // are read in a tight loop of their own, where the processor fetches many of them at
        // once, rather than one by one between the rows' allocations, which would also push the
        // group table out of the cache. The map's key is the model type's name.
        struct CLRowSource {
            const std::string* Name;
            CLProtoModelRepository::ModelTypeList::const_iterator Place;
            bool Main;
            bool OutDated;
            int FirstLink; // of the name's chain of groups, or -1
            QString Text;
        };
        std::vector<CLRowSource> sources;
        sources.reserve(static_cast<size_t>(rows));
        for (const auto& entry : Rep->ModelTypeMap)
            sources.push_back({&entry.first, entry.second, false, false, -1, QString()});
        for (CLRowSource& source : sources) {
            const CLProtoModel* m = *source.Place;
            source.Main = m->isMain();
            source.OutDated = m->isOutDated();
            if (const int* number = groupsOf.Names.lookup(*source.Name))
                source.FirstLink = groupsOf.First[static_cast<size_t>(*number)];
            source.Text = fromStdString(*source.Name);
        }
        {
            int row = 0;
            for (const CLRowSource& source : sources) {
                const QString& name = source.Text;
                CLRowItems items(Model, row, row < kept);
                items.setCheck(D::MainColumn, source.Main, *checkCells[source.Main]);
                items.setCheck(D::OutdatedColumn, source.OutDated, *checkCells[source.OutDated]);
                items.setText(D::NameColumn, name);

                QStringList groups;
                int groupEstimate = 0;
                bool groupMayWrap = false;
                int count = 0;
                for (int link = source.FirstLink; link >= 0; link = groupsOf.Links[static_cast<size_t>(link)].Next) {
                    CLGroupCells& cells = groupCells[static_cast<size_t>(groupsOf.Links[static_cast<size_t>(link)].Group)];
                    if (!cells.Listed) {
                        cells.Listed = true;
                        ModelTypeGroupNames.push_back(cells.Name);
                    }
                    if (count++ == 0) {
                        groups = cells.List;
                        groupEstimate = cells.Estimate;
                        groupMayWrap = cells.MayWrap;
                    } else {
                        groups.append(cells.List.constFirst());
                    }
                }
                QString groupText;
                if (count == 1)
                    groupText = groups.constFirst();
                else if (count > 1)
                    groupText = groups.join(separator);
                if (count > 1)
                    groupEstimate = estimate(groupText, &groupMayWrap);
                const QStandardItem* like = nullptr;
                if (count == 0) {
                    like = ungroupedCell.get();
                } else if (count == 1) {
                    CLGroupCells& cells = groupCells[static_cast<size_t>(
                        groupsOf.Links[static_cast<size_t>(source.FirstLink)].Group)];
                    if (!cells.Cell)
                        cells.Cell.reset(newTextAndListItem(groupText, groups));
                    like = cells.Cell.get();
                }
                items.setTextAndList(D::GroupColumn, groupText, groups, like);
                items.place();
                if (count > 0)
                    groupMet = true;

                bool nameMayWrap = false;
                measures.Widest[D::NameColumn].offer(row, estimate(name, &nameMayWrap));
                measures.Widest[D::GroupColumn].offer(row, groupEstimate);
                if (nameMayWrap || groupMayWrap)
                    measures.RowsThatMayWrap.push_back(row);
                else if (measures.PlainRow < 0)
                    measures.PlainRow = row;
                ++NumberOfModelTypes;
                ++row;
            }
        }
    }
    quiet.unblock();
    Model->announceRefill();
    for (int c = 0; c < 4; ++c)
        setColumnHidden(c, false);
    if (!groupMet)
        setColumnHidden(D::GroupColumn, true);
    resizeToContents(measures);
    viewport()->update();
}

CLModelTypeView::CLGroupsOfNames CLModelTypeView::groupsOfNames(const CLProtoModelRepository* Rep)
{
    // One pass over the members of every group: asking each group about each model type would
    // grow with the product of their numbers. The members' names are copied into one table, so
    // that each row finds its groups there without going back to the groups' lists.
    std::size_t members = 0;
    for (const auto& entry : Rep->ModelTypeGroups)
        if (entry.second)
            members += entry.second->Members.size();
    CLGroupsOfNames result(members);
    result.First.reserve(members);
    result.Links.reserve(members);
    std::vector<int> last; // the last link of each name's chain
    last.reserve(members);
    int g = 0;
    for (const auto& entry : Rep->ModelTypeGroups) {
        if (entry.second)
            for (const std::string& member : entry.second->Members) {
                const std::pair<int*, bool> number = result.Names.emplace(member, static_cast<int>(last.size()));
                if (number.second) {
                    result.First.push_back(-1);
                    last.push_back(-1);
                }
                int& tail = last[static_cast<size_t>(*number.first)];
                if (tail >= 0 && result.Links[static_cast<size_t>(tail)].Group == g)
                    continue; // named twice in one group
                const int link = static_cast<int>(result.Links.size());
                result.Links.push_back({g, -1});
                if (tail < 0)
                    result.First[static_cast<size_t>(*number.first)] = link;
                else
                    result.Links[static_cast<size_t>(tail)].Next = link;
                tail = link;
            }
        ++g;
    }
    return result;
}

void CLModelTypeView::resizeToContents(const CLFillMeasures& measures)
{
    const int rows = Model->rowCount();
    const QStyleOptionViewItem option = viewOptions();
    const int grid = showGrid() ? 1 : 0;
    const auto cellWidth = [&](int row, int column) {
        return itemDelegate()->sizeHint(option, Model->index(row, column)).width() + grid;
    };
    for (int c = 0; c < 4; ++c) {
        if (isColumnHidden(c))
            continue;
        int width = horizontalHeader()->sectionSizeHint(c);
        if (rows > 0 && (c == D::MainColumn || c == D::OutdatedColumn)) {
            // The same check box in every row.
            width = qMax(width, cellWidth(0, c));
        } else if (rows > 0 && !measures.Widest[c].rows().empty()) {
            // Measured exactly where the estimate is widest. The widest estimate with the
            // delegate's margins covers the other rows, since kerning only narrows a text.
            const std::vector<std::pair<int, int>>& widest = measures.Widest[c].rows();
            for (const std::pair<int, int>& candidate : widest)
                width = qMax(width, cellWidth(candidate.second, c));
            const int top = widest.front().second;
            const int margins =
                cellWidth(top, c) - fontMetrics().horizontalAdvance(Model->index(top, c).data().toString());
            width = qMax(width, widest.front().first + margins);
        }
        setColumnWidth(c, width);
    }
    // Rows of plain texts are all as high as the first of them; only the others are measured.
    if (measures.PlainRow >= 0) {
        const int height = sizeHintForRow(measures.PlainRow);
        if (height > 0 && verticalHeader()->defaultSectionSize() != height)
            verticalHeader()->setDefaultSectionSize(height);
    }
    for (int row : measures.RowsThatMayWrap)
        resizeRowToContents(row);
}

void CLModelTypeView::relayModelTypeNameChange(std::string oldname, std::string newname)
{
    const unsigned long fill = FillCount;
    emit modelTypeNameChanged(oldname, newname);
    // The delegate has written the new name already. Should the repository have refused it,
    // the row goes back to the name the repository holds: every later command on the row
    // would otherwise name a model type that does not exist.
    if (fill != FillCount || !Repository)
        return;
    if (Repository->modelType(newname) && (oldname == newname || !Repository->modelType(oldname)))
        return;
    const int row = rowOfModelType(fromStdString(newname));
    if (row < 0)
        return;
    const QModelIndex cell = Model->index(row, D::NameColumn);
    Model->setData(cell, fromStdString(oldname), Qt::DisplayRole);
}

int CLModelTypeView::rowOfModelType(const QString& name) const
{
    for (int row = 0; row < Model->rowCount(); ++row)
        if (Model->index(row, D::NameColumn).data().toString() == name)
            return row;
    return -1;
}

void CLModelTypeView::fRemoveModelType(std::string thisOne)
{
    const int row = rowOfModelType(fromStdString(thisOne));
    if (row < 0)
        return;
    const bool grouped = !Model->index(row, D::GroupColumn).data(Qt::UserRole).toStringList().isEmpty();
    Model->removeRow(row);
    --NumberOfModelTypes;
    if (!grouped)
        return;
    // A group whose last member this was is offered no more; the others keep their order.
    ModelTypeGroupNames.clear();
    std::set<QString> listed;
    for (int r = 0; r < Model->rowCount(); ++r)
        for (const QString& group : Model->index(r, D::GroupColumn).data(Qt::UserRole).toStringList())
            if (listed.insert(group).second)
                ModelTypeGroupNames.push_back(toUtf8StdString(group));
}

void CLModelTypeView::updateOutDatedInformation(std::string thisOne, bool on)
{
    const int row = rowOfModelType(fromStdString(thisOne));
    if (row >= 0)
        Model->setData(Model->index(row, D::OutdatedColumn), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QSize CLModelTypeView::sizeHint() { return QSize(horizontalHeader()->sizeHint().width(), height()); }

void CLModelTypeView::updateColumnsSizes()
{
    resizeColumnsToContents();
    resize(sizeHint().width(), height());
}

// ---------------------------------------------------------------- context menu

void CLModelTypeView::showCustomContextMenuRequested(const QPoint& pos)
{
    const QModelIndex at = indexAt(pos);
    if (!at.isValid())
        return;
    QMenu menu(this);
    menu.addAction(AddModelTypeAct);
    menu.addAction(ShowModelTypeAct);
    menu.addAction(SaveModelTypeAct);
    menu.addAction(CloneModelTypeAct);
    menu.addAction(RemoveModelTypeAct);
    menu.addAction(GroupModelTypeAct);
    rebuildGroupMenus(at.row());
    for (QMenu* sub : {UngroupModelMenu, RemoveFromGroupMenu, AddToGroupMenu})
        if (!sub->actions().isEmpty())
            menu.addMenu(sub);
    menu.exec(QCursor::pos());
}

void CLModelTypeView::rebuildGroupMenus(int row)
{
    struct Sub {
        QMenu* Menu;
        std::list<QAction*>* Acts;
        QString Title;
    };
    const bool inside = row >= 0 && row < Model->rowCount();
    const QString modelName = inside ? Model->index(row, D::NameColumn).data().toString() : QString();
    const Sub subs[3] = {{UngroupModelMenu, &UngroupModelActList, tr("Remove Model Type Group ...")},
                         {RemoveFromGroupMenu, &RemoveFromGroupActList, tr("Remove %1 from Group ...").arg(modelName)},
                         {AddToGroupMenu, &AddToGroupActList, tr("Add %1 to Group ...").arg(modelName)}};
    const QStringList rowGroups = inside ? Model->index(row, D::GroupColumn).data(Qt::UserRole).toStringList()
                                         : QStringList();
    for (int s = 0; s < 3; ++s) {
        const Sub& sub = subs[s];
        for (QAction* act : *sub.Acts) {
            sub.Menu->removeAction(act);
            act->setEnabled(false);
            delete act;
        }
        sub.Acts->clear();
        sub.Menu->setEnabled(false);
        if (!inside)
            continue;
        QStringList candidates;
        if (s < 2) {
            candidates = rowGroups;
        } else {
            for (const std::string& group : ModelTypeGroupNames)
                if (!rowGroups.contains(fromStdString(group), Qt::CaseSensitive))
                    candidates.append(fromStdString(group));
        }
        for (const QString& group : candidates) {
            QAction* act = new QAction(group, sub.Menu);
            act->setData(modelName);
            act->setEnabled(true);
            act->setVisible(true);
            sub.Menu->addAction(act);
            sub.Acts->push_back(act);
        }
        if (!candidates.isEmpty()) {
            sub.Menu->setEnabled(true);
            sub.Menu->setTitle(sub.Title);
        }
    }
}

QString CLModelTypeView::currentModelTypeName() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return QString();
    return Model->index(current.row(), D::NameColumn).data().toString();
}

void CLModelTypeView::addModelType() { emit pleaseAddProtoModel(); }

void CLModelTypeView::showModelType()
{
    if (currentIndex().isValid())
        emit pleaseShowProtoModel(toUtf8StdString(currentModelTypeName()));
}

void CLModelTypeView::saveModelType()
{
    if (currentIndex().isValid())
        emit pleaseSaveProtoModel(toUtf8StdString(currentModelTypeName()));
}

void CLModelTypeView::cloneModelType()
{
    if (currentIndex().isValid())
        emit pleaseCloneProtoModel(toUtf8StdString(currentModelTypeName()));
}

void CLModelTypeView::removeModelType()
{
    if (!currentIndex().isValid())
        return;
    const QString name = currentModelTypeName();
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("%1").arg(QApplication::applicationName()),
                             tr("<html>Do you really want to remove <i>%1</i></html>?").arg(name.toHtmlEscaped()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The main window enables the list again once it has handled the request.
    setEnabled(false);
    emit pleaseRemoveProtoModel(toUtf8StdString(name));
}

void CLModelTypeView::groupModelTypes()
{
    std::vector<bool> selectedRow(static_cast<size_t>(Model->rowCount()), false);
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            if (index.row() >= 0 && index.row() < Model->rowCount())
                selectedRow[static_cast<size_t>(index.row())] = true;
    std::list<std::string> names;
    for (size_t row = 0; row < selectedRow.size(); ++row)
        if (selectedRow[row])
            names.push_back(toUtf8StdString(Model->index(static_cast<int>(row), D::NameColumn).data().toString()));

    CLModelGroupDialog* dialog = new CLModelGroupDialog(this, Qt::Dialog);
    dialog->addModelNames(names);
    if (dialog->exec() == QDialog::Accepted) {
        std::list<std::string>* chosen = new std::list<std::string>;
        dialog->getModelGroupNames(chosen);
        // The receiver owns the list; with nobody to receive it, it must not be lost.
        if (chosen->size() < 2 || !isSignalConnected(QMetaMethod::fromSignal(&CLModelTypeView::pleaseGroupModelTypes)))
            delete chosen;
        else
            emit pleaseGroupModelTypes(chosen);
    }
    delete dialog;
}

void CLModelTypeView::ungroup(QAction* act)
{
    if (act)
        emit pleaseUngroupModelTypes(toUtf8StdString(act->text()));
}

void CLModelTypeView::removeFromGroup(QAction* act)
{
    if (act)
        emit pleaseRemoveModelTypeFromGroup(toUtf8StdString(act->data().toString()), toUtf8StdString(act->text()));
}

void CLModelTypeView::addToGroup(QAction* act)
{
    if (act)
        emit pleaseAddModelTypeToGroup(toUtf8StdString(act->data().toString()), toUtf8StdString(act->text()));
}
