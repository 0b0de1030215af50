#include "Partition.h"

#include "ConstStrings.h"
#include "OwnedPointers.h"

#include <algorithm>
#include <set>

using namespace OrvaneNamespace;

// ---------------------------------------------------------------- CLCompBranch

CLCompBranch::CLCompBranch(const CLCompBranch& other)
    : ComponentNames(other.ComponentNames), ObjectPaths(cloneOwnedList(other.ObjectPaths))
{
}

CLCompBranch& CLCompBranch::operator=(const CLCompBranch& other)
{
    if (this != &other) {
        deleteOwnedEntries(ObjectPaths);
        ComponentNames = other.ComponentNames;
        ObjectPaths = cloneOwnedList(other.ObjectPaths);
    }
    return *this;
}

CLCompBranch::~CLCompBranch() { deleteOwnedEntries(ObjectPaths); }

bool CLCompBranch::operator==(const CLCompBranch& o) const
{
    return ComponentNames == o.ComponentNames && equalOwnedSequences(ObjectPaths, o.ObjectPaths);
}

bool CLCompBranch::isEmpty() const
{
    if (!ComponentNames.empty())
        return false;
    for (const auto* path : ObjectPaths)
        if (path && !path->empty())
            return false;
    return true;
}

// ---------------------------------------------------------------- CLsubCategory

CLsubCategory::CLsubCategory(const CLsubCategory& other)
    : NameOfProperty(other.NameOfProperty), BranchList(cloneOwnedList(other.BranchList))
{
}

CLsubCategory& CLsubCategory::operator=(const CLsubCategory& other)
{
    if (this != &other) {
        deleteOwnedEntries(BranchList);
        NameOfProperty = other.NameOfProperty;
        BranchList = cloneOwnedList(other.BranchList);
    }
    return *this;
}

CLsubCategory::~CLsubCategory() { deleteOwnedEntries(BranchList); }

bool CLsubCategory::operator==(const CLsubCategory& o) const
{
    return NameOfProperty == o.NameOfProperty && equalOwnedSequences(BranchList, o.BranchList);
}

// ---------------------------------------------------------------- CLCategory

CLCategory::CLCategory(const CLCategory& other)
    : Name(other.Name), RealMatrix(cloneOwned(other.RealMatrix)), IntegerMatrix(cloneOwned(other.IntegerMatrix))
{
    if (other.SubCategories)
        SubCategories = new std::list<CLsubCategory*>(cloneOwnedList(*other.SubCategories));
}

CLCategory& CLCategory::operator=(const CLCategory& other)
{
    if (this != &other) {
        CLCategory copy(other);
        release();
        Name = copy.Name;
        std::swap(SubCategories, copy.SubCategories);
        std::swap(RealMatrix, copy.RealMatrix);
        std::swap(IntegerMatrix, copy.IntegerMatrix);
    }
    return *this;
}

CLCategory::~CLCategory() { release(); }

void CLCategory::release()
{
    if (SubCategories) {
        deleteOwnedEntries(*SubCategories);
        delete SubCategories;
        SubCategories = nullptr;
    }
    delete RealMatrix;
    RealMatrix = nullptr;
    delete IntegerMatrix;
    IntegerMatrix = nullptr;
}

bool CLCategory::operator==(const CLCategory& o) const
{
    const std::list<CLsubCategory*> none;
    return Name == o.Name &&
           equalOwnedSequences(SubCategories ? *SubCategories : none, o.SubCategories ? *o.SubCategories : none) &&
           (SubCategories == nullptr) == (o.SubCategories == nullptr) && equalOwned(RealMatrix, o.RealMatrix) &&
           equalOwned(IntegerMatrix, o.IntegerMatrix);
}

CLsubCategory* CLCategory::addSubCategory(const std::string& propertyName)
{
    if (!SubCategories)
        SubCategories = new std::list<CLsubCategory*>;
    for (CLsubCategory* s : *SubCategories)
        if (s && s->NameOfProperty == propertyName)
            return s;
    SubCategories->push_back(new CLsubCategory(propertyName));
    return SubCategories->back();
}

// ---------------------------------------------------------------- CLPartition

CLPartition::CLPartition(bool real) : Real(real), TheRest(new CLCategory(csPossibleCategory)) {}

CLPartition::CLPartition(const CLPartition& other)
    : Real(other.Real), Categories(cloneOwnedList(other.Categories)), TheRest(cloneOwned(other.TheRest))
{
    rebuildMap();
}

CLPartition& CLPartition::operator=(const CLPartition& other)
{
    if (this != &other) {
        CLPartition copy(other);
        clear();
        delete TheRest;
        Real = copy.Real;
        Categories.swap(copy.Categories);
        TheRest = copy.TheRest;
        copy.TheRest = nullptr;
        rebuildMap();
        copy.CategoriesMap.clear();
    }
    return *this;
}

CLPartition::~CLPartition()
{
    clear();
    delete TheRest;
}

void CLPartition::clear()
{
    deleteOwnedEntries(Categories);
    CategoriesMap.clear();
}

bool CLPartition::operator==(const CLPartition& o) const
{
    return Real == o.Real && equalOwnedSequences(Categories, o.Categories) && equalOwned(TheRest, o.TheRest);
}

void CLPartition::rebuildMap()
{
    CategoriesMap.clear();
    for (auto i = Categories.begin(); i != Categories.end(); ++i)
        if (*i)
            CategoriesMap.emplace((*i)->name(), i);
}

CLCategory* CLPartition::category(const std::string& name) const
{
    if (TheRest && name == TheRest->name())
        return TheRest;
    auto f = CategoriesMap.find(name);
    return f == CategoriesMap.end() ? nullptr : *f->second;
}

CLCategory* CLPartition::addCategory(const std::string& name, std::list<std::string>* members)
{
    CLCategory* c = category(name);
    if (!c) {
        if (name.empty())
            return nullptr;
        Categories.push_back(new CLCategory(name));
        CategoriesMap.emplace(name, std::prev(Categories.end()));
        c = Categories.back();
    }
    if (members)
        for (const std::string& m : *members)
            if (!m.empty())
                c->addSubCategory(m);
    return c;
}

bool CLPartition::adoptCategory(CLCategory* c)
{
    if (!c || c->name().empty() || category(c->name())) {
        delete c;
        return false;
    }
    Categories.push_back(c);
    CategoriesMap.emplace(c->name(), std::prev(Categories.end()));
    return true;
}
