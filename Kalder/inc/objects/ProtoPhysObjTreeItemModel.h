#ifndef KALDER_PROTOPHYSOBJTREEITEMMODEL_H
#define KALDER_PROTOPHYSOBJTREEITEMMODEL_H

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndexList>
#include <QStandardItemModel>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;
class CLProtoProperty;

// The object types of one model type as a tree, from its root object type: below each object row
// its child object types, then its links, then its property types. Column 0 holds the name,
// column 1 the kind ("object", "Link", "property"), display texts only. The rows follow the core
// after every edit without a rebuild of the tree.
class CLProtoPhysObjTreeItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    // What refeshNodeInItemModel changes below every row of an object type.
    enum EnWhatTreeChange {
        Undefined = 0,
        RemoveObject = 1,
        RemoveProperty = 2,
        ObjectNameChange = 3,
        PropertyNameChange = 4,
        MoveChildInList = 5,
        MovePropertyInList = 6,
        MoveChildInListToFront = 7,
        MovePropertyInListToFront = 8,
        MoveChildInListToEnd = 9,
        MovePropertyInListToEnd = 10,
        AddNewProperty = 11,
        InsertNewProperty = 12
    };

    explicit CLProtoPhysObjTreeItemModel(QObject* parent = nullptr);
    CLProtoPhysObjTreeItemModel(int rows, int columns, QObject* parent = nullptr);

    void setRepository(CLProtoModelRepository* rep) { Repository = rep; }
    CLProtoModelRepository* repository() const { return Repository; }
    void setProtoModel(CLProtoModel* model) { ProtoModel = model; }
    CLProtoModel* protoModel() const { return ProtoModel; }
    void setRootObject(CLProtoPhysObjNot* root) { RootObject = root; }
    CLProtoPhysObjNot* rootObject() const { return RootObject; }

    // ---- rows, searches, refresh
    void addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod);
    void fillTreeViewRecAux(CLProtoPhysObjNot* currobj, QModelIndex& currIndex);
    void findIndicesRec(QModelIndexList& Li, QString ThisText, int role, int column, QModelIndex ind0);
    void findIndicesRecGen(QModelIndexList& Li, const QMap<int, QString>& ColumnText, int role, QModelIndex ind0,
                           bool BeRecursive);
    bool expandIndexRec(std::string ThisText, int role, int column, QModelIndex ind0, QModelIndex& ret);
    void refeshNodeInItemModel(QModelIndex& objectInd, std::string ThisOne, EnWhatTreeChange ChangeType,
                               std::string ThisChildNode, std::string ToThis);

    // ---- drag and drop (moves within one parent)
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parentI) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- structure edits
    void addNewChildToIndex(QModelIndex& currentInd);
    void addAvailableChildToIndex(QModelIndex& currentInd, std::string ThisOne);
    void insertNewChildBeforeIndex(QModelIndex& currentInd);
    void insertAvailableChildBeforeIndex(QModelIndex& currentInd, std::string ThisOne);
    void removeChildAtIndex(QModelIndex& currentInd);
    void moveChildAtIndexToFront(QModelIndex& currentInd);
    void moveChildAtIndexToEnd(QModelIndex& currentInd);
    void addNewPropertyToIndex(QModelIndex& currentInd);
    void insertNewPropertyBeforeIndex(QModelIndex& currentInd);
    void removePropertyAtIndex(QModelIndex& currentInd);
    void movePropertyAtIndexToFront(QModelIndex& currentInd);
    void movePropertyAtIndexToEnd(QModelIndex& currentInd);
    // The rows of a child the core has just added, under every row of its parent object type.
    void addChildToItemModel(QModelIndex& parentInd, std::string newname);

    // ---- renames
    void renameObjectProperty(QModelIndex& currentInd, std::string newname);
    void onObjectNameChanged(QModelIndex& currentInd, std::string oldname, std::string newname);
    void onPropertyNameChanged(QModelIndex& currentInd, std::string objname, std::string oldname,
                               std::string newname);
    void refeshParentNodesInItemModel(QModelIndex& objectInd, std::string ThisOne, EnWhatTreeChange ChangeType,
                                      std::string ThisChildNode);

    long objectNameCounter() const { return ObjectNameCounter; }
    long propertyNameCounter() const { return PropertyNameCounter; }

Q_SIGNALS:
    void pleaseExpand(const QModelIndex& index);
    void objectNameChanged(std::string oldname, std::string newname);
    void childOrderChangedIn(std::string objname);
    void childListChangedIn(std::string objname);
    void ProtoPropertyIsChosen(CLProtoProperty* property, CLProtoPhysObjNot* object, CLProtoModel* model,
                               CLProtoModelRepository* rep);
    void rootSwitchListChanged();
    void gridParameterListChanged();

private:
    struct STRoleOfRemovedProperty {
        bool Switch = false;
        bool SizeParameter = false;
        bool GridParameter = false;
    };

    // A row below another row: its name cell, its parent's, and their names.
    struct STChildRow {
        QModelIndex Row;
        QModelIndex Parent;
        std::string Name;
        std::string ParentName;
    };

    void connectRowBook();
    // The object type of that name in the tree, as the root's findProtoPhysObj finds it.
    CLProtoPhysObjNot* objectTypeInTree(const std::string& name) const;
    // The name cells of the object rows that show the object type.
    QList<QStandardItem*> rowsOfObjectType(const QString& name) const;
    // An object row's name cell and its name.
    struct STObjectRow {
        QStandardItem* Cell;
        QString Name;
    };

    // Appends the rows of the object type below `item`, and theirs below them (no signals while
    // `item` is not in a model yet); its object rows, `item` first, go to `objectRows` if given.
    void appendRowsOf(QStandardItem* item, const CLProtoPhysObjNot* object,
                      std::vector<STObjectRow>* objectRows = nullptr);
    // The same below a row in the model: each row arrives with its own insertion.
    void appendRowsInModel(QStandardItem* at, const CLProtoPhysObjNot* o);
    QList<QStandardItem*> newRow(const QString& name, const QString& kind) const;
    QList<QStandardItem*> newObjectRow(const CLProtoPhysObjNot* object);
    void refreshRowsOf(CLProtoPhysObjNot* object, EnWhatTreeChange ChangeType, const std::string& ThisChildNode,
                       const std::string& ToThis);
    void changeRowsBelow(QStandardItem* row, EnWhatTreeChange ChangeType, const QString& child, const QString& to);
    void moveRowBelow(QStandardItem* row, EnWhatTreeChange ChangeType, const QString& child, const QString& to);
    void rebuildRowsBelow(QStandardItem* row, const CLProtoPhysObjNot* object);
    // Drops the object rows below removed rows (also rows some other caller removes).
    void forgetRowsBelow(const QModelIndex& parent, int first, int last);
    void bookRowsBelow(const QModelIndex& parent, int first, int last);
    void rebookRenamedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void bookRow(QStandardItem* item, const QString& name);
    void bookSubtree(QStandardItem* top);
    void forgetSubtree(QStandardItem* top);
    void dropFromRowsOf(const QString& name, QStandardItem* item);
    static QString kindOf(const QStandardItem* nameCell);
    static QString kindAt(const QStandardItem* row, int i);
    static QString nameAt(const QStandardItem* row, int i);
    // The row (its name cell), the parent row and their names, of the view's current index.
    QModelIndex nameCellOf(const QModelIndex& currentInd) const;
    std::string nameOf(const QModelIndex& cell) const;
    std::string modelName() const;
    // False for the top-level row or an unbound tree.
    bool childRowOf(const QModelIndex& currentInd, STChildRow& out) const;
    bool askRemoval(const std::string& what, const std::string& from) const;
    STRoleOfRemovedProperty rolesOfRootProperty(const std::string& object, const std::string& property) const;
    void tellRootRoles(const STRoleOfRemovedProperty& roles);
    // A new child (with an automatic name) when `existing` is empty, else that object type.
    void addChildTo(QModelIndex& parentRow, const std::string& existing, const std::string& before);
    void moveChild(QModelIndex& currentInd, bool toFront);
    void moveProperty(QModelIndex& currentInd, bool toFront);
    void dropLinkRowsTheCoreLost();
    void relabelLinkRows(const std::string& newname, const std::string& oldname);

    CLProtoModelRepository* Repository = nullptr; // not owned
    CLProtoModel* ProtoModel = nullptr;           // not owned
    CLProtoPhysObjNot* RootObject = nullptr;      // not owned
    long ObjectNameCounter = 0;
    long PropertyNameCounter = 0;
    // The name cells of the object rows by name, kept from the model's own row signals, so that
    // a change reaches the rows of an object type without a search of the whole tree.
    QHash<QString, QList<QStandardItem*>> ObjectRows;
    QHash<QStandardItem*, QString> BookedName;
    // The top row of an insertion whose object rows are booked already.
    QStandardItem* RowBookedAhead = nullptr;
    QString KindObject;
    QString KindLink;
    QString KindProperty;
    // A cell of each kind (object, link, property), copied for the rows: a copy shares the text.
    std::unique_ptr<QStandardItem> KindCells[3];
};

#endif
