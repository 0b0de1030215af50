#ifndef KALDER_ARRAYTABLEVIEW_H
#define KALDER_ARRAYTABLEVIEW_H

#include <QTableView>

class QAction;
class CLProtoModel;
class CLProtoModelRepository;

// The table of a model type's model arrays with the commands that add and remove them.
class CLArrayTableView : public QTableView {
    Q_OBJECT

public:
    explicit CLArrayTableView(QWidget* parent = nullptr);
    ~CLArrayTableView() override;

    void addRepositoryModelType(CLProtoModelRepository* rep, CLProtoModel* model);

Q_SIGNALS:
    void arrayChangedPleaseCheck();

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& position);
    void setReadOnly(bool on);
    void updateColumnsSizes();
    void updateColumnSize(int column);
    void addNewArray();
    void removeArray();

private:
    // The widest of the column's contents and of every cell's size hint.
    void widenToCells(int column);

    QAction* AddNewInputArrayAct = nullptr;
    QAction* AddNewOutputArrayAct = nullptr;
    QAction* AddNewVarAuxArrayAct = nullptr;
    QAction* AddNewConstAuxArrayAct = nullptr;
    QAction* AddNewConstIntAuxArrayAct = nullptr;
    QAction* RemoveArrayAct = nullptr;
    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
};

#endif
