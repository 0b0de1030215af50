#ifndef ORVANE_PROTOPHYSOBJNOT_H
#define ORVANE_PROTOPHYSOBJNOT_H

#include "ProtoProperty.h"

#include <list>
#include <map>
#include <string>
#include <unordered_map>

class CLProtoPhysObjNot;

// How many objects of a child type an object may hold.
struct CLChildTypeLimits {
    long Minimum = 0;
    long Maximum = 1;
    bool MayNotBePresent = false;
    bool operator==(const CLChildTypeLimits& o) const
    {
        return Minimum == o.Minimum && Maximum == o.Maximum && MayNotBePresent == o.MayNotBePresent;
    }
};

// A link of an object type to another object type of the same model type.
class CLProtoSymbPhysObjNot {
public:
    CLProtoSymbPhysObjNot(const std::string& name, CLProtoPhysObjNot* objectType)
        : Name(name), ObjectType(objectType)
    {
    }
    virtual ~CLProtoSymbPhysObjNot() = default;

    std::string name() const { return Name; }
    CLProtoPhysObjNot* objectType() const { return ObjectType; }

    std::string Name;
    CLProtoPhysObjNot* ObjectType = nullptr; // not owned
};

// An object type. The model type owns all its object types; the child and parent lists only
// point at them, so one object type may be the child of several. The object type owns its
// properties and links.
class CLProtoPhysObjNot {
public:
    typedef CLChildTypeLimits STChildLimits;

    explicit CLProtoPhysObjNot(const std::string& name = std::string()) : Name(name) {}
    CLProtoPhysObjNot(const CLProtoPhysObjNot&) = delete;
    CLProtoPhysObjNot& operator=(const CLProtoPhysObjNot&) = delete;
    virtual ~CLProtoPhysObjNot();

    std::string name() const { return Name; }
    // Renames go through here, so that the parents' child lookups follow.
    void setName(const std::string& n)
    {
        Name = n;
        ++NameStamp;
    }

    CLProtoProperty* protoProperty(const std::string& name) const;
    // Searches the tree below (and including) this object type.
    CLProtoPhysObjNot* findProtoPhysObj(const std::string& name) const;
    CLProtoPhysObjNot* childType(const std::string& name) const;
    CLProtoPhysObjNot* parentType(const std::string& name) const;
    CLProtoSymbPhysObjNot* link(const std::string& name) const;

    long childTypeMinimumNumerosity(const std::string& child) const;
    long childTypeMaximumNumerosity(const std::string& child) const;
    bool childTypeMayNotBePresent(const std::string& child) const;

    void collectSwitchPropertyNames(std::list<std::string>& out) const;
    // The object types of the tree that may become children: not yet children, not this one
    // and none of its ancestors (which would close a cycle).
    void fillWithPossibleChildren(const CLProtoPhysObjNot* root, std::list<CLProtoPhysObjNot*>& out) const;
    bool isAncestorOf(const CLProtoPhysObjNot* other) const;

    // Appends (or places before `before`) a property this object type then owns.
    void adoptProperty(CLProtoProperty* property, const std::string& before = std::string());
    // Makes `child` a child (at the end); the parent list of the child follows.
    void attachChild(CLProtoPhysObjNot* child, const STChildLimits& limits = STChildLimits());
    void detachChild(CLProtoPhysObjNot* child);

    std::string Name;
    std::list<CLProtoPhysObjNot*> ChildTypes;   // not owned, in stored order
    std::list<CLProtoSymbPhysObjNot*> Links;    // owned
    std::list<CLProtoProperty*> Properties;     // owned
    std::list<CLProtoPhysObjNot*> ParentTypes;  // not owned; empty for the root
    std::map<std::string, STChildLimits> ChildLimits; // child name -> numerosity
    long GroupDepth = 0;
    long InitialNumber = 1;
    long InitialGroupNumber = 1;
    std::list<std::string> SubmodelTypeNames;   // allowed submodel model types, in order
    std::multimap<std::string, std::string> CountTogether; // child -> partner

private:
    // childType of a child by name without walking the list. ChildTypes is changed directly by edits,
    // so the index is rebuilt whenever the list's length or ends, or any object type's name, has changed.
    struct CLChildIndex {
        std::unordered_map<std::string, CLProtoPhysObjNot*> ByName;
        std::size_t Count = static_cast<std::size_t>(-1);
        const CLProtoPhysObjNot* Front = nullptr;
        const CLProtoPhysObjNot* Back = nullptr;
        unsigned long Stamp = 0;
    };
    const CLChildIndex& childIndex() const;
    mutable CLChildIndex ChildIndex;
    static inline unsigned long NameStamp = 0;
};

#endif
