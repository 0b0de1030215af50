/*
 * Edits the partitions of a model type, their categories and the matrices of those categories. An
 * edit first resolves its names through a chain of lookups, model type, then partition of the real
 * or integer kind, then category, and the first step that fails supplies the refusal code.
 * Partition and category edits hand the categories they detach to the shared Retired store and do
 * not delete them here. The rest category, TheRest, cannot be renamed, removed or given a default
 * matrix, but single matrix elements and columns of it can be edited.
 */
#include "ConstStrings.h"
#include "NameRules.h"
#include "ProtoModelRepository.h"

#include <map>
#include <set>
#include <type_traits>
#include <vector>

using namespace OrvaneNamespace;

namespace {

// The model type and its partition of the kind, or the code that refuses.
EnErrorWarning findPartition(const CLProtoModelRepository& repo, const std::string& modelType, bool real,
                             CLProtoModel*& m, CLPartition*& p)
{
    // `m` is set before the partition is looked at, so it is valid even with
    // ewPartitionIsUnavailable. `p` may be used only after ewOk: without a model type it is not
    // assigned at all.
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
    // The code is compared first because `p` may still be null after a failed lookup; && keeps
    // TheRest from being read then.
    return found == ewOk && c == p->TheRest ? ewForbidden : found;
}

void retireAll(CLRetiredObjects& retired, std::list<CLCategory*>& categories)
{
    // The list is emptied afterwards, so the caller keeps no pointers to categories that now
    // belong to `retired`.
    for (CLCategory* c : categories)
        retired.retire(c);
    categories.clear();
}

// `T` and `real` have to agree: the callers pass double with true and long with false. The
// category is then taken from the partition whose matrix type is the one written.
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
    // The choice has to be made at compile time, since RealMatrix and IntegerMatrix have different
    // types and only one of them can be assigned to `matrix` for a given T.
    if constexpr (std::is_same<T, double>::value)
        matrix = c->RealMatrix;
    else
        matrix = c->IntegerMatrix;
    // A category without a matrix of this kind answers ewNotOk, the same as an element that the
    // matrix refuses.
    return matrix && matrix->setMatrixElement(row, column, value) ? ewOk : ewNotOk;
}

} // namespace

EnErrorWarning CLProtoModelRepository::regeneratePartitions(const std::string& name)
{
    CLProtoModel* m = modelType(name);
    if (!m)
        return ewThereIsNoSuchModelType;
    // The model type puts the categories it lets go of into `dropped`, and they are retired only
    // after it has finished.
    std::list<CLCategory*> dropped;
    m->regeneratePartitions(dropped);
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
    // The entries come from the model type and not from the partition, which is why findPartition
    // hands back both.
    p->simplify(m->partitionEntries(real), dropped);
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
    // The order of the tests decides the answer: the reserved name is refused in either role
    // before the legality of the new name or the existence of the old one is looked at.
    if (oldName == csPossibleCategory || newName == csPossibleCategory)
        return ewForbidden;
    if (!isLegalName(newName))
        return ewIllegalName;
    CLCategory* c = p->category(oldName);
    // The rest category is treated as not found here, whereas findUserCategory answers ewForbidden
    // for it.
    if (!c || c == p->TheRest)
        return ewNoSuchCategory;
    // Has to precede the collision test, which would otherwise find the category itself under its
    // own name.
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
    // takeOutCategory detaches the category from the partition and returns it, so ownership passes
    // straight to Retired.
    Retired.retire(p->takeOutCategory(category));
    return ewOk;
}

EnErrorWarning CLProtoModelRepository::setRealCategoryMatrixElement(const std::string& modelType,
                                                                    const std::string& category,
                                                                    const std::string& row, const std::string& column,
                                                                    double value)
{
    // Only a NaN is unequal to itself, so this refuses NaN and lets ordinary numbers through.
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
    // Up to 2^53 = 9007199254740992 in either direction a double holds every whole number exactly.
    // The next one, 9007199254740993, would come back as 9007199254740992, so larger values are
    // refused instead of being altered silently.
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
    // A missing matrix makes the expression false before removeColumn is called, so it answers
    // ewNotOk like an unknown column.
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
