#include "Partition.h"

#include "ConstStrings.h"
#include "OwnedPointers.h"

#include <algorithm>
#include <functional>
#include <set>

using namespace OrvaneNamespace;

namespace {

// Splits a member name into its property and, after "::", its component.
bool splitMember(const std::string& member, std::string& property, std::string& component)
{
    const std::size_t at = member.find(csDoubleColon);
    if (at == std::string::npos) {
        property = member;
        component.clear();
        return false;
    }
    property = member.substr(0, at);
    component = member.substr(at + csDoubleColon.size());
    return true;
}

bool samePaths(const CLCompBranch& a, const CLCompBranch& b) { return equalOwnedSequences(a.ObjectPaths, b.ObjectPaths); }

bool contains(const std::list<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

CLCompBranch* branchWithPathsOf(const CLsubCategory& s, const CLCompBranch& like)
{
    for (CLCompBranch* b : s.BranchList)
        if (b && samePaths(*b, like))
            return b;
    return nullptr;
}

// Puts `b`'s components into `into` (both of one property and object type); a property row
// (no component names) stands for all of them and wins.
void mergeBranch(CLCompBranch& into, const CLCompBranch& b)
{
    if (into.ComponentNames.empty())
        return;
    if (b.ComponentNames.empty()) {
        into.ComponentNames.clear();
        return;
    }
    std::set<std::string> have(into.ComponentNames.begin(), into.ComponentNames.end());
    for (const std::string& c : b.ComponentNames)
        if (have.insert(c).second)
            into.ComponentNames.push_back(c);
}

// Drops null and branch-less subcategories; answers whether any subcategory is left.
bool pruneSubCategories(CLCategory& c)
{
    if (!c.SubCategories)
        return false;
    for (auto i = c.SubCategories->begin(); i != c.SubCategories->end();) {
        CLsubCategory* s = *i;
        if (s) {
            s->BranchList.remove(nullptr);
            if (!s->BranchList.empty()) {
                ++i;
                continue;
            }
        }
        delete s;
        i = c.SubCategories->erase(i);
    }
    return !c.SubCategories->empty();
}

template <typename T> void makeIdentity(CLMapMatrix<T>*& m, const std::vector<std::string>& names)
{
    if (!m)
        m = new CLMapMatrix<T>(CLMapMatrix<T>::NORMAL);
    m->clear();
    for (const std::string& n : names) {
        m->addRow(n);
        m->addColumn(n);
    }
    for (const std::string& n : names)
        m->setMatrixElement(n, n, T(1));
}

template <typename T> void followMembers(CLMapMatrix<T>*& m, const std::vector<std::string>& names)
{
    if (!m) {
        makeIdentity(m, names);
        return;
    }
    const std::set<std::string> members(names.begin(), names.end());
    const std::set<std::string> oldRows(m->rowNames().begin(), m->rowNames().end());
    for (const std::string& r : std::list<std::string>(m->rowNames()))
        if (!members.count(r))
            m->removeRow(r);
    for (const std::string& c : std::list<std::string>(m->columnNames()))
        if (!members.count(c))
            m->removeColumn(c);
    for (const std::string& n : names)
        if (!oldRows.count(n)) {
            m->addRow(n);
            m->addColumn(n);
            m->setMatrixElement(n, n, T(1));
        }
}

// The matrix's row and column names mapped, in place; elements and type kept.
template <typename T>
void renameInMatrix(CLMapMatrix<T>* m, const std::function<std::string(const std::string&)>& renamed)
{
    if (!m)
        return;
    CLMapMatrix<T> copy(m->matrixType());
    for (const std::string& r : m->rowNames())
        copy.addRow(renamed(r));
    for (const std::string& c : m->columnNames())
        copy.addColumn(renamed(c));
    for (const auto& row : m->elements())
        for (const auto& e : row.second)
            copy.setMatrixElement(renamed(row.first), renamed(e.first), e.second);
    *m = std::move(copy);
}

std::string holderOf(const CLCompBranch& b)
{
    for (const std::list<std::string>* path : b.ObjectPaths)
        if (path && !path->empty())
            return path->back();
    return std::string();
}

} // namespace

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

std::vector<std::string> CLCategory::memberNames() const
{
    std::vector<std::string> names;
    if (!SubCategories)
        return names;
    std::set<std::string> seen;
    auto add = [&](std::string n) {
        if (seen.insert(n).second)
            names.push_back(std::move(n));
    };
    for (const CLsubCategory* s : *SubCategories) {
        if (!s)
            continue;
        for (const CLCompBranch* b : s->BranchList) {
            if (!b)
                continue;
            if (b->ComponentNames.empty())
                add(s->NameOfProperty);
            for (const std::string& c : b->ComponentNames)
                add(s->NameOfProperty + csDoubleColon + c);
        }
    }
    return names;
}

void CLCategory::generateDefaultMatrix(bool real)
{
    if (real)
        makeIdentity(RealMatrix, memberNames());
    else
        makeIdentity(IntegerMatrix, memberNames());
}

void CLCategory::followMembersInMatrix(bool real)
{
    if (real)
        followMembers(RealMatrix, memberNames());
    else
        followMembers(IntegerMatrix, memberNames());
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

CLCategory* CLPartition::addCategory(const std::string& name, std::list<std::string>* members)
{
    if (name.empty() || name == csPossibleCategory || category(name) || !members || !TheRest ||
        !TheRest->SubCategories)
        return nullptr;
    std::map<std::string, CLsubCategory*> rest;
    for (CLsubCategory* s : *TheRest->SubCategories)
        if (s)
            rest.emplace(s->NameOfProperty, s);
    auto* c = new CLCategory(name);
    std::set<std::string> seen;
    for (const std::string& member : *members) {
        if (member.empty() || !seen.insert(member).second)
            continue;
        std::string property, component;
        const bool ofComponent = splitMember(member, property, component);
        auto found = rest.find(property);
        if (found == rest.end())
            continue;
        CLsubCategory* from = found->second;
        for (auto i = from->BranchList.begin(); i != from->BranchList.end();) {
            CLCompBranch* b = *i;
            if (!b || (ofComponent ? !contains(b->ComponentNames, component) : !b->ComponentNames.empty())) {
                ++i;
                continue;
            }
            CLsubCategory* to = c->addSubCategory(property);
            if (!ofComponent) {
                to->BranchList.push_back(b);
                i = from->BranchList.erase(i);
                continue;
            }
            b->ComponentNames.remove(component);
            CLCompBranch* target = branchWithPathsOf(*to, *b);
            if (!target) {
                target = new CLCompBranch;
                target->ObjectPaths = cloneOwnedList(b->ObjectPaths);
                to->BranchList.push_back(target);
            }
            target->ComponentNames.push_back(component);
            if (b->ComponentNames.empty()) {
                delete b;
                i = from->BranchList.erase(i);
            } else {
                ++i;
            }
        }
    }
    pruneSubCategories(*TheRest);
    if (!pruneSubCategories(*c)) {
        delete c;
        return nullptr;
    }
    c->generateDefaultMatrix(Real);
    Categories.push_back(c);
    CategoriesMap.emplace(name, std::prev(Categories.end()));
    return c;
}

bool CLPartition::renameCategory(const std::string& oldName, const std::string& newName)
{
    auto f = CategoriesMap.find(oldName);
    if (f == CategoriesMap.end() || newName.empty() || newName == csPossibleCategory || category(newName))
        return false;
    const auto place = f->second;
    CategoriesMap.erase(f);
    (*place)->setName(newName);
    CategoriesMap.emplace(newName, place);
    return true;
}

CLCategory* CLPartition::takeOutCategory(const std::string& name)
{
    auto f = CategoriesMap.find(name);
    if (f == CategoriesMap.end())
        return nullptr;
    CLCategory* c = *f->second;
    Categories.erase(f->second);
    CategoriesMap.erase(f);
    if (!TheRest)
        TheRest = new CLCategory(csPossibleCategory);
    if (c->SubCategories)
        for (CLsubCategory* s : *c->SubCategories) {
            if (!s)
                continue;
            CLsubCategory* to = TheRest->addSubCategory(s->NameOfProperty);
            for (CLCompBranch* b : s->BranchList) {
                if (!b)
                    continue;
                if (CLCompBranch* there = branchWithPathsOf(*to, *b)) {
                    mergeBranch(*there, *b);
                    delete b;
                } else {
                    to->BranchList.push_back(b);
                }
            }
            s->BranchList.clear();
        }
    pruneSubCategories(*c);
    return c;
}

namespace {

// What the categories already took of one entry.
struct CLEntryClaim {
    bool Whole = false;
    std::set<std::string> Components;
};

// A category's content under construction: a subcategory per property, a branch per entry.
class CLCategoryBuilder {
public:
    explicit CLCategoryBuilder(const std::vector<CLPartitionEntry>& entries) : Entries(entries) {}
    ~CLCategoryBuilder()
    {
        if (Subs) {
            deleteOwnedEntries(*Subs);
            delete Subs;
        }
    }
    CLCompBranch* branchFor(std::size_t entry)
    {
        auto f = Branches.find(entry);
        if (f != Branches.end())
            return f->second;
        const CLPartitionEntry& e = Entries[entry];
        CLsubCategory*& s = ByProperty[e.Property];
        if (!s) {
            s = new CLsubCategory(e.Property);
            Subs->push_back(s);
        }
        auto* b = new CLCompBranch;
        for (const std::list<std::string>& path : e.Paths)
            b->ObjectPaths.push_back(new std::list<std::string>(path));
        s->BranchList.push_back(b);
        Branches.emplace(entry, b);
        return b;
    }
    // Hands the subcategories to the category in place of its old ones.
    void giveTo(CLCategory& c)
    {
        if (c.SubCategories) {
            deleteOwnedEntries(*c.SubCategories);
            delete c.SubCategories;
        }
        c.SubCategories = Subs;
        Subs = nullptr;
    }
    bool empty() const { return Subs->empty(); }

private:
    const std::vector<CLPartitionEntry>& Entries;
    std::list<CLsubCategory*>* Subs = new std::list<CLsubCategory*>;
    std::map<std::string, CLsubCategory*> ByProperty;
    std::map<std::size_t, CLCompBranch*> Branches;
};

} // namespace

void CLPartition::regenerate(const std::vector<CLPartitionEntry>& entries, std::list<CLCategory*>& dropped)
{
    std::map<std::string, std::vector<std::size_t>> byProperty;
    for (std::size_t i = 0; i < entries.size(); ++i)
        byProperty[entries[i].Property].push_back(i);
    std::vector<CLEntryClaim> claims(entries.size());
    for (auto i = Categories.begin(); i != Categories.end();) {
        CLCategory* c = *i;
        if (!c) {
            i = Categories.erase(i);
            continue;
        }
        CLCategoryBuilder built(entries);
        for (const std::string& member : c->memberNames()) {
            std::string property, component;
            const bool ofComponent = splitMember(member, property, component);
            auto f = byProperty.find(property);
            if (f == byProperty.end())
                continue;
            for (std::size_t e : f->second) {
                CLEntryClaim& claim = claims[e];
                const std::vector<std::string>& all = entries[e].Components;
                if (claim.Whole)
                    continue;
                if (ofComponent) {
                    if (std::find(all.begin(), all.end(), component) != all.end() &&
                        claim.Components.insert(component).second)
                        built.branchFor(e)->ComponentNames.push_back(component);
                } else if (claim.Components.empty()) {
                    claim.Whole = true;
                    built.branchFor(e);
                } else {
                    for (const std::string& rest : all)
                        if (claim.Components.insert(rest).second)
                            built.branchFor(e)->ComponentNames.push_back(rest);
                }
            }
        }
        if (built.empty()) {
            dropped.push_back(c);
            i = Categories.erase(i);
            continue;
        }
        built.giveTo(*c);
        c->followMembersInMatrix(Real);
        ++i;
    }
    CLCategoryBuilder rest(entries);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const CLEntryClaim& claim = claims[e];
        if (claim.Whole)
            continue;
        if (entries[e].Components.empty()) {
            rest.branchFor(e);
            continue;
        }
        for (const std::string& component : entries[e].Components)
            if (!claim.Components.count(component))
                rest.branchFor(e)->ComponentNames.push_back(component);
    }
    if (!TheRest)
        TheRest = new CLCategory(csPossibleCategory);
    rest.giveTo(*TheRest);
    rebuildMap();
}

void CLPartition::simplify(const std::vector<CLPartitionEntry>& entries, std::list<CLCategory*>& dropped)
{
    std::map<std::pair<std::string, std::string>, const CLPartitionEntry*> byHolder;
    for (const CLPartitionEntry& e : entries)
        byHolder.emplace(std::make_pair(e.ObjectType, e.Property), &e);
    auto simplified = [&](CLCategory& c) {
        if (!c.SubCategories)
            return false;
        for (CLsubCategory* s : *c.SubCategories) {
            if (!s)
                continue;
            for (auto i = s->BranchList.begin(); i != s->BranchList.end();) {
                CLCompBranch* b = *i;
                CLCompBranch* first = b ? branchWithPathsOf(*s, *b) : nullptr;
                if (b && first != b) {
                    mergeBranch(*first, *b);
                    delete b;
                    i = s->BranchList.erase(i);
                    continue;
                }
                if (b && !b->ComponentNames.empty()) {
                    auto f = byHolder.find(std::make_pair(holderOf(*b), s->NameOfProperty));
                    if (f != byHolder.end()) {
                        const std::set<std::string> have(b->ComponentNames.begin(), b->ComponentNames.end());
                        const std::vector<std::string>& all = f->second->Components;
                        if (std::all_of(all.begin(), all.end(),
                                        [&](const std::string& n) { return have.count(n) != 0; }))
                            b->ComponentNames.clear();
                    }
                }
                ++i;
            }
        }
        return pruneSubCategories(c);
    };
    for (auto i = Categories.begin(); i != Categories.end();) {
        CLCategory* c = *i;
        if (c && simplified(*c)) {
            c->followMembersInMatrix(Real);
            ++i;
            continue;
        }
        if (c)
            dropped.push_back(c);
        i = Categories.erase(i);
    }
    if (TheRest)
        simplified(*TheRest);
    rebuildMap();
}

void CLPartition::renameProperty(const std::string& objectType, const std::string& oldName,
                                 const std::string& newName)
{
    const std::string oldMember = oldName + csDoubleColon;
    auto renamed = [&](const std::string& member) {
        if (member == oldName)
            return newName;
        if (member.compare(0, oldMember.size(), oldMember) == 0)
            return newName + member.substr(oldName.size());
        return member;
    };
    auto renameIn = [&](CLCategory& c, bool user) {
        if (!c.SubCategories)
            return;
        bool whole = false, split = false;
        for (auto i = c.SubCategories->begin(); i != c.SubCategories->end(); ++i) {
            CLsubCategory* s = *i;
            if (!s || s->NameOfProperty != oldName)
                continue;
            std::list<CLCompBranch*> moving;
            for (auto b = s->BranchList.begin(); b != s->BranchList.end();)
                if (*b && holderOf(**b) == objectType) {
                    moving.push_back(*b);
                    b = s->BranchList.erase(b);
                } else {
                    ++b;
                }
            if (moving.empty())
                continue;
            if (s->BranchList.empty()) {
                s->NameOfProperty = newName;
                s->BranchList.swap(moving);
                whole = true;
            } else {
                auto* to = new CLsubCategory(newName);
                to->BranchList.swap(moving);
                i = c.SubCategories->insert(std::next(i), to);
                split = true;
            }
        }
        if (!user)
            return;
        if (split)
            c.followMembersInMatrix(Real);
        else if (whole && Real)
            renameInMatrix(c.RealMatrix, renamed);
        else if (whole)
            renameInMatrix(c.IntegerMatrix, renamed);
    };
    for (CLCategory* c : Categories)
        if (c)
            renameIn(*c, true);
    if (TheRest)
        renameIn(*TheRest, false);
}

void CLPartition::renameObjectType(const std::string& oldName, const std::string& newName)
{
    auto renameIn = [&](const CLCategory* c) {
        if (!c || !c->SubCategories)
            return;
        for (CLsubCategory* s : *c->SubCategories)
            if (s)
                for (CLCompBranch* b : s->BranchList)
                    if (b)
                        for (std::list<std::string>* path : b->ObjectPaths)
                            if (path)
                                std::replace(path->begin(), path->end(), oldName, newName);
    };
    for (const CLCategory* c : Categories)
        renameIn(c);
    renameIn(TheRest);
}
