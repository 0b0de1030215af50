#ifndef KALDER_VIRTUALMODELITEMMODEL_H
#define KALDER_VIRTUALMODELITEMMODEL_H

#include "ErrorWarning.h"

#include <QStandardItemModel>
#include <string>

class CLProtoModelRepository;
class CLVirtModel;

// The virtual model types of a repository as a tree: under each one first the virtual model
// types nested in it, then the model types attached to it. Column 0 holds the name (user role:
// true for a virtual model type), column 1 the kind. Rebuilt as a whole by setRepository.
class CLVirtualModelItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLVirtualModelItemModel(QObject* parent = nullptr);
    CLVirtualModelItemModel(int rows, int columns, QObject* parent = nullptr);

    void setRepository(CLProtoModelRepository* rep, std::string ShowThisVirtMod);
    CLProtoModelRepository* repository() const { return Repository; }
    void addDescendantsRecursively(const CLVirtModel* vm, const QModelIndex& indi, std::string ShowThisVirtMod);
    void renameVirtualModelAtIndex(std::string newname, const QModelIndex& ind);
    OrvaneNamespace::EnErrorWarning addNewVirtualModel(std::string ThisOne);
    OrvaneNamespace::EnErrorWarning removeVirtualModel(std::string thisone);

Q_SIGNALS:
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool on);
    void pleaseExpand(const QModelIndex& index);
    void pleaseSetCurrentIndex(const QModelIndex& index);
    void virtualModelNameChanged(std::string oldname, std::string newname);

private:
    void fillRow(int row, const QModelIndex& parent, const std::string& name, bool isVirtual);

    CLProtoModelRepository* Repository = nullptr; // not owned
};

#endif
