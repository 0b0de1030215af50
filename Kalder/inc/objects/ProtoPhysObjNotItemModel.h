#ifndef KALDER_PROTOPHYSOBJNOTITEMMODEL_H
#define KALDER_PROTOPHYSOBJNOTITEMMODEL_H

#include <QModelIndex>
#include <QStandardItemModel>
#include <QString>

#include <list>
#include <string>

class CLProtoModel;
class CLProtoModelRepository;
class CLProtoPhysObjNot;

// One object type as a two-column property tree: name, group depth, parent types, child types
// with their numerosities and count-together partners, allowed submodel types and the numbering
// starts. The rows are read from the core; every edit goes to the repository by names, and only
// the rows it touches are rewritten afterwards.
class CLProtoPhysObjNotItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    CLProtoPhysObjNotItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLProtoPhysObjNotItemModel() override;

    void setProtoObject(CLProtoPhysObjNot* object) { ProtoObject = object; }
    CLProtoPhysObjNot* protoObject() const { return ProtoObject; }
    void setProtoModel(CLProtoModel* model) { ProtoModel = model; }
    CLProtoModel* protoModel() const { return ProtoModel; }
    void setRepository(CLProtoModelRepository* rep) { Repository = rep; }
    CLProtoModelRepository* repository() const { return Repository; }

    // ---- rows
    void setProtoObjectModelRepository(CLProtoPhysObjNot* object, CLProtoModel* model, CLProtoModelRepository* rep);
    void refreshChildList(std::string objname, bool ChildNumberChange);
    void refreshNumerosityForIndex(const QModelIndex& index, bool EveryField);
    void refreshModelNames(bool afterModelRemoval);
    void refreshObjectName(std::string oldname, std::string newname);

    // ---- edits
    void setGroupDepth(long depth);
    void setInitialNumber(long number);
    void setInitialGroupNumber(long number);
    void setMinimumNumerosity(const QModelIndex& index, long value);
    void setMaximumNumerosity(const QModelIndex& index, long value);
    void revertChildTypeMayNotBePresent(const QModelIndex& index);
    void moveParentAtIndexToFront(QModelIndex& index);
    void moveParentAtIndexToEnd(QModelIndex& index);
    void moveModelTypeAtIndexToFront(QModelIndex& index);
    void moveModelTypeAtIndexToEnd(QModelIndex& index);
    void fillListWithPossibleModelTypeNames(std::list<std::string>& names);
    void addModelTypeToIndex(std::string name);
    void removeModelTypeAtIndex(QModelIndex& index);
    void renameObject(std::string newname);
    void fillListWithChildrenNamesWhichCanBeCountedTogether(std::string child, std::list<std::string>& names);
    void countTogether(std::string first, std::string second);
    void doNotCountTogetherAtIndex(QModelIndex& index);

    // ---- toolkit
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex buddy(const QModelIndex& index) const override;

    // Whether the cell lies `depth` levels below the list row (1: an entry of the list).
    static bool isBelow(const QModelIndex& index, const QModelIndex& list, int depth);
    // The header of a child row: "[min, max, absent]" or "[min, max, absent, {A, B}]".
    static QString childHeader(long minimum, long maximum, bool mayNotBePresent, const QString& partners);

    static const QString ParentItemFormat;
    static const QString SubModelItemFormat;

    QModelIndex NameIndex;
    QModelIndex GroupDepthIndex;
    QModelIndex ParentsListIndex;
    QModelIndex PossibleModelListIndex;
    QModelIndex MNChlListIndex;
    QModelIndex InitialNumberIndex;
    QModelIndex InitialGroupNumberIndex;

Q_SIGNALS:
    void objectNameChanged(std::string oldname, std::string newname);
    void pleaseExpand(const QModelIndex& index);

private:
    bool isBound() const { return Repository && ProtoModel && ProtoObject; }
    std::string modelName() const;
    std::string objectName() const;
    // The name cells of a list: written in place, rows added or removed only when `resize`.
    void writeEntries(const QModelIndex& list, const std::list<std::string>& names, bool resize);
    std::list<std::string> parentNames() const;
    // The numbering and depth edits share this: the cell shows the number once the core took it.
    void storeAccepted(int code, const QModelIndex& cell, long value);
    void setNumerosity(const QModelIndex& index, long value, bool minimum);
    void moveParent(QModelIndex& index, bool toFront);
    void moveModelType(QModelIndex& index, bool toFront);
    QList<QStandardItem*> childRow(const CLProtoPhysObjNot* child) const;

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
    CLProtoPhysObjNot* ProtoObject = nullptr;
};

#endif
