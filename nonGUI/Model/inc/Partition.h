#ifndef ORVANE_PARTITION_H
#define ORVANE_PARTITION_H

// Partitions of a model type's parameters into categories; each category owns a default
// matrix (real partition: CLMapMatrix<double>, integer partition: CLMapMatrix<long>).

#include "MapMatrix.h"

#include <list>
#include <map>
#include <string>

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

class CLPartition {
public:
    explicit CLPartition(bool real = true);
    CLPartition(const CLPartition& other);
    CLPartition& operator=(const CLPartition& other);
    ~CLPartition();
    bool operator==(const CLPartition& o) const;
    bool operator!=(const CLPartition& o) const { return !(*this == o); }

    bool isReal() const { return Real; }
    CLCategory* category(const std::string& name) const;
    // A new category at the end holding a subcategory per listed member (empty and repeated
    // names are skipped). An existing name gets the members added.
    CLCategory* addCategory(const std::string& name, std::list<std::string>* members);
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
