#ifndef KALDER_PROTOUNITGROUPVIEW_H
#define KALDER_PROTOUNITGROUPVIEW_H

#include "DoubleSpinBox.h"
#include "MatrixTableItemDelegate.h"

#include <QTreeView>
#include <list>
#include <string>

class CLProtoUnitGroupItemModel;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLUnitGroupUnicoded;
class QAction;
class QMenu;

// The tree of unit groups of the unit repository form: the context menu removes a group, adds a
// unit to it and makes a unit its default; the unit under the current cell is named by UnitIsChosen.
class CLProtoUnitGroupView : public QTreeView {
    Q_OBJECT

public:
    explicit CLProtoUnitGroupView(QWidget* parent = nullptr);
    ~CLProtoUnitGroupView() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep);
    CLProtoUnitPUGroupRepositoryUnicoded* repository() const;
    // The context menu for a position of the viewport, filled; the caller owns it.
    QMenu* contextMenuAt(const QPoint& pos);

Q_SIGNALS:
    void UnitIsChosen(std::string name);
    void invalidMemo(const QString& text);
    void spinboxFormatUpdated(QWidget* editor);
    void repositoryChanged();

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void onNewUnitGroupCreated(CLUnitGroupUnicoded* group);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void onProtoUnitChanged(std::string oldName, std::string newName);
    void onProtoUnitRemoved(std::string name);

protected Q_SLOTS:
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void scrollToHere(const QModelIndex& index, QAbstractItemView::ScrollHint hint);
    void addUnit(QAction* action);

protected:
    void clearListMenuAux(QMenu* menu, std::list<QAction*>& actionList);
    void fillAvailableUnitListMenuAux(int toThis, QMenu* menu, std::list<QAction*>& actionList);

private:
    CLProtoUnitGroupItemModel* groupModel() const;

    QAction* AddNewGroupAct = nullptr;
    QAction* RemoveGroupAct = nullptr;
    QAction* LetBeDefaultUnitAct = nullptr;
    std::list<QAction*> AddUnitActList;
    QMenu* AddUnitMenu = nullptr;
    // The group row for which the "Add Unit" submenu was filled.
    int AddUnitGroupRow = -1;
};

// The editors of the value column: the group name, the default unit and prefix, the conversion
// type and the factors.
class CLProtoUnitGroupViewDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    static const int PrefixRole = Qt::UserRole + 2;

    explicit CLProtoUnitGroupViewDelegate(QObject* parent = nullptr);
    ~CLProtoUnitGroupViewDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void refreshEditorOptions();

Q_SIGNALS:
    void invalidMemo(const QString& text);
    void spinboxFormatUpdated(QWidget* editor);

private:
    QWidget* createConversionTypeEditor(QWidget* parent, const QModelIndex& index) const;
    QWidget* createFactorEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    int EditorSignificandDigits = 9;
    double EditorMinimum;
    double EditorMaximum;
    CLDoubleSpinBox::EnNumberRepresentationFormat EditorFormat = CLDoubleSpinBox::ENG;
    // The value of "AutoParameterValueFormatOnSpot" in the default settings.
    bool ReformatNumbersInDoubleSpinBox = false;
    bool RangeCheck = true;
    bool ThousandSeparators = true;
    bool PrecisionCheck = true;
};

#endif
