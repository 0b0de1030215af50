#ifndef KALDER_SIZEGRIDPARAMETERSITEMMODEL_H
#define KALDER_SIZEGRIDPARAMETERSITEMMODEL_H

#include "ErrorWarning.h"
#include "MatrixTableItemDelegate.h"

#include <QStandardItemModel>

#include <list>
#include <string>

class CLProtoModel;
class CLProtoModelRepository;

// A one-column list of property names of a model type that the core adds to and removes from;
// the size and the grid parameter lists differ only in where the names come from and go to.
class CLParametersItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    ~CLParametersItemModel() override;

    void addRepositoryModelType(CLProtoModelRepository* Rep, CLProtoModel* mod);
    // The properties that can be added; false when there are none or the list is not bound.
    bool possibleParameters(std::list<std::string>& names) const;
    // Unbound: ewNotOk without a core call. After ewOk the list follows.
    OrvaneNamespace::EnErrorWarning addParameter(const std::string& prp);
    OrvaneNamespace::EnErrorWarning removeParameter(const std::string& prp, int rrow);
    CLProtoModel* protoModel() const { return ProtoModel; }
    CLProtoModelRepository* repository() const { return Repository; }

protected:
    CLParametersItemModel(int rows, int columns, QObject* parent);
    virtual void collectNames(const CLProtoModel& model, std::list<std::string>& names) const = 0;
    virtual void collectCandidates(const CLProtoModel& model, std::list<std::string>& names) const = 0;
    virtual OrvaneNamespace::EnErrorWarning coreAdd(const std::string& prp) = 0;
    virtual OrvaneNamespace::EnErrorWarning coreRemove(const std::string& prp) = 0;

    CLProtoModelRepository* Repository = nullptr;
    CLProtoModel* ProtoModel = nullptr;
};

// The model type's array size parameters, in their stored order.
class CLSizeParametersItemModel : public CLParametersItemModel {
    Q_OBJECT

public:
    explicit CLSizeParametersItemModel(QObject* parent = nullptr);
    CLSizeParametersItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLSizeParametersItemModel() override;

    bool possibleArraySizeParameters(std::list<std::string>& names) const { return possibleParameters(names); }
    OrvaneNamespace::EnErrorWarning addPropertyAsSizeParameter(std::string prp) { return addParameter(prp); }
    OrvaneNamespace::EnErrorWarning removeSizeParameter(std::string prp, int rrow)
    {
        return removeParameter(prp, rrow);
    }

protected:
    void collectNames(const CLProtoModel& model, std::list<std::string>& names) const override;
    void collectCandidates(const CLProtoModel& model, std::list<std::string>& names) const override;
    OrvaneNamespace::EnErrorWarning coreAdd(const std::string& prp) override;
    OrvaneNamespace::EnErrorWarning coreRemove(const std::string& prp) override;
};

// The model type's grid parameters.
class CLGridParametersItemModel : public CLParametersItemModel {
    Q_OBJECT

public:
    explicit CLGridParametersItemModel(QObject* parent = nullptr);
    CLGridParametersItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLGridParametersItemModel() override;

    bool possibleGridParameters(std::list<std::string>& names) const { return possibleParameters(names); }
    OrvaneNamespace::EnErrorWarning addPropertyAsGridParameter(std::string prp) { return addParameter(prp); }
    OrvaneNamespace::EnErrorWarning removeGridParameter(std::string prp, int rrow)
    {
        return removeParameter(prp, rrow);
    }

protected:
    void collectNames(const CLProtoModel& model, std::list<std::string>& names) const override;
    void collectCandidates(const CLProtoModel& model, std::list<std::string>& names) const override;
    OrvaneNamespace::EnErrorWarning coreAdd(const std::string& prp) override;
    OrvaneNamespace::EnErrorWarning coreRemove(const std::string& prp) override;
};

// The names are not edited in place: the delegates give no editor.
class CLParametersItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLParametersItemDelegate(QObject* parent = nullptr) : CLToolTipPlacedItemDelegate(parent) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class CLSizeParametersItemDelegate : public CLParametersItemDelegate {
    Q_OBJECT

public:
    explicit CLSizeParametersItemDelegate(QObject* parent = nullptr) : CLParametersItemDelegate(parent) {}
};

class CLGridParametersItemDelegate : public CLParametersItemDelegate {
    Q_OBJECT

public:
    explicit CLGridParametersItemDelegate(QObject* parent = nullptr) : CLParametersItemDelegate(parent) {}
};

#endif
