#ifndef ORVANE_PARTITION_H
#define ORVANE_PARTITION_H

// Partitions of a model type's parameters into categories; each category owns a default
// matrix (real partition: CLMapMatrix<double>, integer partition: CLMapMatrix<long>).

#include "MapMatrix.h"

#include <list>
#include <map>
#include <string>
#include <vector>

// The components of one property reached along a set of object paths.
class CLCompBranch {
public:
    CLCompBranch() = default;
    CLCompBranch(const CLCompBranch& other);
    CLCompBranch& operator=(const CLCompBranch& other);
    ~CLCompBranch();
    bool operator==(const CLCompBranch& o) const;

    long numberOfComponents() const { return static_cast<long>(ComponentNames.size()); }
    bool isComponentsEmpty() const { return ComponentNames.empty(); }
    // No component and no usable object path.
    bool isEmpty() const;

    std::list<std::string> ComponentNames;
    std::list<std::list<std::string>*> ObjectPaths; // owned; object type names from the root
};

class CLsubCategory {
public:
    CLsubCategory() = default;
    explicit CLsubCategory(const std::string& propertyName) : NameOfProperty(propertyName) {}
    CLsubCategory(const CLsubCategory& other);
    CLsubCategory& operator=(const CLsubCategory& other);
    ~CLsubCategory();
    bool operator==(const CLsubCategory& o) const;

    std::string name() const { return NameOfProperty; }

    std::string NameOfProperty;
    std::list<CLCompBranch*> BranchList; // owned
};

class CLCategory {
public:
    explicit CLCategory(const std::string& name = std::string()) : Name(name) {}
    CLCategory(const CLCategory& other);
    CLCategory& operator=(const CLCategory& other);
    ~CLCategory();
    bool operator==(const CLCategory& o) const;

    std::string name() const { return Name; }
    void setName(const std::string& name) { Name = name; }
    std::list<CLsubCategory*>* subcategoryList() const { return SubCategories; }
    // One name per row the partition tree shows, in that order, each once: the property name for a
    // property row, "property::component" for a component row.
    std::vector<std::string> memberNames() const;
    // The default matrix of the kind becomes square over the member names, 1 on the diagonal and 0
    // elsewhere; the matrix object and its type are kept (a new one is NORMAL).
    void generateDefaultMatrix(bool real);
    // After the members changed: rows and columns of members that left go, each new member comes
    // with its row, its column and 1 on the diagonal; every other element stays as the user set it.
    void followMembersInMatrix(bool real);
    const CLMapMatrix<double>* defaultRealMatrix() const { return RealMatrix; }
    const CLMapMatrix<long>* defaultIntegerMatrix() const { return IntegerMatrix; }
    // Appends a subcategory for the property unless one exists; answers it.
    CLsubCategory* addSubCategory(const std::string& propertyName);

    std::string Name;
    std::list<CLsubCategory*>* SubCategories = nullptr; // owned, with its entries
    CLMapMatrix<double>* RealMatrix = nullptr;          // owned
    CLMapMatrix<long>* IntegerMatrix = nullptr;         // owned

private:
    void release();
};

// One property of a partition's kind as the model type holds it now.
struct CLPartitionEntry {
    std::string ObjectType; // the object type that holds the property
    std::string Property;
    std::vector<std::string> Components;      // in position order; empty when the name alone addresses it
    std::list<std::list<std::string>> Paths;  // object type names from the root down to ObjectType
};

// The rule of a model type's two partitions.
// - The real partition holds the components of the real- and complex-number properties (complex
//   integer ones included); the integer partition those of the int and long properties.
//   Properties of undefined number type or structure are in neither.
// - A property is one branch of the subcategory named after it; the branch lists every object
//   path from the root object type to the object type that holds the property (at most
//   MaximumPathsPerObjectType of them). A branch without component names is a property row (the
//   whole property); otherwise it is one component row per name.
// - A member of a category is a property name (property row) or "property::component".
// - Regenerating rebuilds both partitions from the model type as it is now, keeping the objects:
//   each user category keeps those of its members that still exist and that no earlier category
//   took (a category left empty goes), and everything else lands in "UnCategorized", as a
//   property row for a property addressed by its name alone, else as component rows.
// - Simplifying merges, inside each category, the branches of one property with the same object
//   paths, turns the component rows of a property whose components all lie in the category into
//   one property row, and drops the user categories left empty.
// - addCategory moves the named members out of "UnCategorized" into a new category.
// - A user category's default matrix is square over its member names in the order shown and the
//   identity; member changes keep the user's other elements. "UnCategorized" gets no matrix from
//   the core (it may hold every parameter of the model type).
// - Category names are never "" or taken, and a user category is never named "UnCategorized"; the
//   reader refuses the same.
class CLPartition {
public:
    static const std::size_t MaximumPathsPerObjectType = 1024;

    explicit CLPartition(bool real = true);
    CLPartition(const CLPartition& other);
    CLPartition& operator=(const CLPartition& other);
    ~CLPartition();
    bool operator==(const CLPartition& o) const;
    bool operator!=(const CLPartition& o) const { return !(*this == o); }

    bool isReal() const { return Real; }
    CLCategory* category(const std::string& name) const;
    // Moves the listed members (empty and repeated names ignored) out of "UnCategorized" into a new
    // category at the end, with its default matrix. Null, and nothing changed, for a name that is
    // empty, "UnCategorized" or taken, and when none of the members is in "UnCategorized".
    CLCategory* addCategory(const std::string& name, std::list<std::string>* members);
    // Regenerating and simplifying (see the rule above); the categories that go are taken out and
    // appended to `dropped`, which the caller then owns.
    void regenerate(const std::vector<CLPartitionEntry>& entries, std::list<CLCategory*>& dropped);
    void simplify(const std::vector<CLPartitionEntry>& entries, std::list<CLCategory*>& dropped);
    // Moves the members of a user category into "UnCategorized" (made when missing) and takes the
    // category out; the caller then owns it. Null for an unknown name and for the rest category.
    CLCategory* takeOutCategory(const std::string& name);
    // False for an unknown old name, the rest category, and a new name that is empty, taken or
    // "UnCategorized".
    bool renameCategory(const std::string& oldName, const std::string& newName);
    // For the renames of the model type, so that the partition keeps naming what it named: a
    // property of an object type (its branches, and the member names of the default matrices with
    // their elements), and an object type (every object path).
    void renameProperty(const std::string& objectType, const std::string& oldName, const std::string& newName);
    void renameObjectType(const std::string& oldName, const std::string& newName);
    // Appends a category object the caller built; takes it. False (and deleted) on a taken name.
    bool adoptCategory(CLCategory* category);
    void clear();

    bool Real = true;
    std::list<CLCategory*> Categories;                                    // owned
    CLCategory* TheRest = nullptr;                                        // owned, "UnCategorized"
    std::map<std::string, std::list<CLCategory*>::iterator> CategoriesMap; // name -> place in Categories

private:
    void rebuildMap();
};

#endif
