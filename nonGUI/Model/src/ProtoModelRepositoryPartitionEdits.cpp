#include "ConstStrings.h"
#include "NameRules.h"
#include "ProtoModelRepository.h"

#include <map>
#include <set>
#include <type_traits>
#include <vector>

using namespace OrvaneNamespace;

namespace {

bool belongsTo(const CLProtoProperty& p, bool real)
{
    if (p.NumberType == CLProtoProperty::ntUndefined || p.Structure == CLProtoProperty::stUndefined)
        return false;
    const bool realOrComplex = !p.isIntegerOrReal() || p.isComplex();
    return realOrComplex == real;
}

// The object types reachable from the root in the order the object type tree shows them (each
// once), and every path to each of them, parents taken in their stored order.
void reachableObjectTypes(const CLProtoPhysObjNot* root, std::vector<const CLProtoPhysObjNot*>& shown,
                          std::map<const CLProtoPhysObjNot*, std::list<std::list<std::string>>>& paths)
{
    std::set<const CLProtoPhysObjNot*> seen{root};
    std::vector<const CLProtoPhysObjNot*> stack{root};
    std::map<const CLProtoPhysObjNot*, int> parentsLeft;
    while (!stack.empty()) {
        const CLProtoPhysObjNot* o = stack.back();
        stack.pop_back();
        shown.push_back(o);
        for (auto c = o->ChildTypes.rbegin(); c != o->ChildTypes.rend(); ++c)
            if (*c) {
                ++parentsLeft[*c];
                if (seen.insert(*c).second)
                    stack.push_back(*c);
            }
    }
    // Paths in an order where every parent comes before its children (the reader refuses cycles).
    std::vector<const CLProtoPhysObjNot*> ready{root};
    paths[root].push_back({root->name()});
    while (!ready.empty()) {
        const CLProtoPhysObjNot* o = ready.back();
        ready.pop_back();
        for (const CLProtoPhysObjNot* c : o->ChildTypes) {
            if (!c || --parentsLeft[c] != 0)
                continue;
            std::list<std::list<std::string>>& mine = paths[c];
            for (const CLProtoPhysObjNot* parent : c->ParentTypes) {
                auto f = paths.find(parent);
                if (f == paths.end())
                    continue;
                for (const std::list<std::string>& path : f->second) {
                    if (mine.size() >= CLPartition::MaximumPathsPerObjectType)
                        break;
                    mine.push_back(path);
                    mine.back().push_back(c->name());
                }
            }
            ready.push_back(c);
        }
    }
}

std::vector<CLPartitionEntry> partitionEntries(const CLProtoModel& m, bool real)
{
    std::vector<CLPartitionEntry> entries;
    if (!m.ModeledPhyObjNotType)
        return entries;
    std::vector<const CLProtoPhysObjNot*> shown;
    std::map<const CLProtoPhysObjNot*, std::list<std::list<std::string>>> paths;
    reachableObjectTypes(m.ModeledPhyObjNotType, shown, paths);
    for (const CLProtoPhysObjNot* o : shown)
        for (const CLProtoProperty* p : o->Properties) {
            if (!p || !belongsTo(*p, real))
                continue;
            CLPartitionEntry e;
            e.ObjectType = o->name();
            e.Property = p->name();
            if (!p->isAddressedWithoutComponent())
                e.Components = p->componentNamesInOrder();
            e.Paths = paths[o];
            entries.push_back(std::move(e));
        }
    return entries;
}

// The model type and its partition of the kind, or the code that refuses.
EnErrorWarning findPartition(const CLProtoModelRepository& repo, const std::string& modelType, bool real,
                             CLProtoModel*& m, CLPartition*& p)
{
    m = repo.modelType(modelType);
    if (!m)
        return ewThereIsNoSuchModelType;
    p = real ? m->Partition : m->intPartition;
    return p ? ewOk : ewPartitionIsUnavailable;
}

EnErrorWarning findCategory(const CLProtoModelRepository& repo, const std::string& modelType, bool real,
                            const std::string& name, CLPartition*& p, CLCategory*& c)
{
    CLProtoModel* m = nullptr;
    const EnErrorWarning found = findPartition(repo, modelType, real, m, p);
    if (found != ewOk)
        return found;
    c = p->category(name);
    return c ? ewOk : ewNoSuchCategory;
}

// The same for an edit that the rest category refuses.
EnErrorWarning findUserCategory(const CLProtoModelRepository& repo, const std::string& modelType, bool real,
                                const std::string& name, CLPartition*& p, CLCategory*& c)
{
    const EnErrorWarning found = findCategory(repo, modelType, real, name, p, c);
    return found == ewOk && c == p->TheRest ? ewForbidden : found;
}

void retireAll(CLRetiredObjects& retired, std::list<CLCategory*>& categories)
{
    for (CLCategory* c : categories)
        retired.retire(c);
    categories.clear();
}

template <typename T>
EnErrorWarning setElement(CLProtoModelRepository& repo, const std::string& modelType, const std::string& category,
                          bool real, const std::string& row, const std::string& column, T value)
{
    CLPartition* p = nullptr;
    CLCategory* c = nullptr;
    const EnErrorWarning found = findCategory(repo, modelType, real, category, p, c);
    if (found != ewOk)
        return found;
    CLMapMatrix<T>* matrix = nullptr;
    if constexpr (std::is_same<T, double>::value)
        matrix = c->RealMatrix;
    else
        matrix = c->IntegerMatrix;
    return matrix && matrix->setMatrixElement(row, column, value) ? ewOk : ewNotOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::regeneratePartitions(const std::string& name)
{
    CLProtoModel* m = modelType(name);
    if (!m)
        return ewThereIsNoSuchModelType;
    std::list<CLCategory*> dropped;
    for (bool real : {true, false}) {
        CLPartition*& p = real ? m->Partition : m->intPartition;
        if (!p)
            p = new CLPartition(real);
        p->regenerate(partitionEntries(*m, real), dropped);
    }
    retireAll(Retired, dropped);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::simplifyPartition(const std::string& modelType, bool real)
{
    CLProtoModel* m = nullptr;
    CLPartition* p = nullptr;
    const EnErrorWarning found = findPartition(*this, modelType, real, m, p);
    if (found != ewOk)
        return found;
    std::list<CLCategory*> dropped;
    p->simplify(partitionEntries(*m, real), dropped);
    retireAll(Retired, dropped);
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::changeNameOfCategory(const std::string& modelType, bool real,
                                                            const std::string& oldName, const std::string& newName)
{
    CLProtoModel* m = nullptr;
    CLPartition* p = nullptr;
    const EnErrorWarning found = findPartition(*this, modelType, real, m, p);
    if (found != ewOk)
        return found;
    if (oldName == csPossibleCategory || newName == csPossibleCategory)
        return ewForbidden;
    if (!isLegalName(newName))
        return ewIllegalName;
    CLCategory* c = p->category(oldName);
    if (!c || c == p->TheRest)
        return ewNoSuchCategory;
    if (oldName == newName)
        return ewOk;
    if (p->category(newName))
        return ewNameCollision;
    return p->renameCategory(oldName, newName) ? ewOk : ewNotOk;
}

EnErrorWarning CLProtoModelRepository::removeCategory(const std::string& modelType, bool real,
                                                      const std::string& category)
{
    CLPartition* p = nullptr;
    CLCategory* c = nullptr;
    const EnErrorWarning found = findUserCategory(*this, modelType, real, category, p, c);
    if (found != ewOk)
        return found;
    Retired.retire(p->takeOutCategory(category));
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::setRealCategoryMatrixElement(const std::string& modelType,
                                                                    const std::string& category,
                                                                    const std::string& row, const std::string& column,
                                                                    double value)
{
    if (value != value)
        return ewNotOk;
    return setElement(*this, modelType, category, true, row, column, value);
}

EnErrorWarning CLProtoModelRepository::setIntegerCategoryMatrixElement(const std::string& modelType,
                                                                       const std::string& category,
                                                                       const std::string& row,
                                                                       const std::string& column, long value)
{
    // The file carries matrix elements as doubles.
    const long exact = 1L << 53;
    if (value > exact || value < -exact)
        return ewNotOk;
    return setElement(*this, modelType, category, false, row, column, value);
}

EnErrorWarning CLProtoModelRepository::removeCategoryMatrixColumn(const std::string& modelType,
                                                                  const std::string& category, bool real,
                                                                  const std::string& column)
{
    CLPartition* p = nullptr;
    CLCategory* c = nullptr;
    const EnErrorWarning found = findCategory(*this, modelType, real, category, p, c);
    if (found != ewOk)
        return found;
    const bool removed = real ? c->RealMatrix && c->RealMatrix->removeColumn(column)
                              : c->IntegerMatrix && c->IntegerMatrix->removeColumn(column);
    return removed ? ewOk : ewNotOk;
}

EnErrorWarning CLProtoModelRepository::generateDefaultMatrix(const std::string& modelType, bool real,
                                                             const std::string& category)
{
    CLPartition* p = nullptr;
    CLCategory* c = nullptr;
    const EnErrorWarning found = findUserCategory(*this, modelType, real, category, p, c);
    if (found != ewOk)
        return found;
    c->generateDefaultMatrix(real);
    return ewOk;
}
