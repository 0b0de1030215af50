#ifndef KALDER_PROTOUNITVIEW_H
#define KALDER_PROTOUNITVIEW_H

#include "MatrixTableItemDelegate.h"

#include <QTreeView>
#include <string>

class CLProtoUnitItemModel;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLUnitGroupUnicoded;
class QAction;
class QMenu;

// The tree of proto units of the unit repository form, with the context menu that adds, removes
// and turns units into unit groups.
class CLProtoUnitView : public QTreeView {
    Q_OBJECT

public:
    explicit CLProtoUnitView(QWidget* parent = nullptr);
    ~CLProtoUnitView() override;

    void setRepository(CLProtoUnitPUGroupRepositoryUnicoded* rep);
    CLProtoUnitPUGroupRepositoryUnicoded* repository() const;
    // The context menu for a position of the viewport, filled; the caller owns it.
    QMenu* contextMenuAt(const QPoint& pos);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void pleaseShowUnit(std::string name);

Q_SIGNALS:
    void newUnitGroupCreated(CLUnitGroupUnicoded* group);
    void repositoryChanged();
    void protoUnitChanged(std::string oldName, std::string newName);
    void protoUnitRemoved(std::string name);

protected Q_SLOTS:
    void onSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void setPrefixRowsHidden(const QModelIndex& unit, bool hide, bool interfix = false);
    void setPrefixIsAffixRowsHidden(const QModelIndex& unit, bool hide);
    void scrollToHere(const QModelIndex& index, QAbstractItemView::ScrollHint hint);
    void stepRight(const QModelIndex& index);
    void stepLeft(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLProtoUnitItemModel* unitModel() const;

    QAction* AddNewUnitAct = nullptr;
    QAction* RemoveUnitAct = nullptr;
    QAction* CreateUnitGroupAct = nullptr;
};

// The editors of the property rows: line edits for the texts, combo boxes for the usage in SI and
// the preferred prefix, a spin box for the prefix exponent; the two check rows toggle.
class CLProtoUnitViewDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    static const int PrefixRole = Qt::UserRole + 2;

    explicit CLProtoUnitViewDelegate(QObject* parent = nullptr);
    ~CLProtoUnitViewDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

#endif
