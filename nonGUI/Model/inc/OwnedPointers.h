/*
 * Gives containers of raw pointers value semantics: cloning and comparing go entry by entry
 * through cloneOwned and equalOwned, which settle the null cases. The caller owns every object in
 * a returned clone and must release it, for which the delete functions serve.
 */
#ifndef ORVANE_OWNEDPOINTERS_H
#define ORVANE_OWNEDPOINTERS_H

// Deep copy, comparison and release of the core's containers of owned pointers, which may
// hold null entries that callers skip.

#include <list>
#include <map>
#include <vector>

namespace OrvaneNamespace {

// Copies as the static type T, so an object of a derived class would lose its derived part.
template <typename T> T* cloneOwned(const T* p) { return p ? new T(*p) : nullptr; }

template <typename T> bool equalOwned(const T* a, const T* b)
{
    // Two nulls are equal, a null and an object are not; past this test both can be dereferenced.
    if (!a || !b)
        return a == b;
    return *a == *b;
}

template <typename Container> void deleteOwnedEntries(Container& c)
{
    for (auto* p : c)
        delete p;
    // The entries dangle after the loop; emptying the container keeps a second call from deleting
    // them again.
    c.clear();
}

template <typename K, typename T> void deleteOwnedValues(std::map<K, T*>& m)
{
    for (auto& e : m)
        delete e.second;
    m.clear();
}

template <typename T> std::list<T*> cloneOwnedList(const std::list<T*>& source)
{
    std::list<T*> copy;
    // Nulls are copied as nulls, so size and positions match the source.
    for (const T* p : source)
        copy.push_back(cloneOwned(p));
    return copy;
}

template <typename T> std::vector<T*> cloneOwnedVector(const std::vector<T*>& source)
{
    std::vector<T*> copy;
    copy.reserve(source.size());
    for (const T* p : source)
        copy.push_back(cloneOwned(p));
    return copy;
}

template <typename K, typename T> std::map<K, T*> cloneOwnedMap(const std::map<K, T*>& source)
{
    std::map<K, T*> copy;
    for (const auto& e : source)
        copy.emplace(e.first, cloneOwned(e.second));
    return copy;
}

template <typename Container> bool equalOwnedSequences(const Container& a, const Container& b)
{
    if (a.size() != b.size())
        return false;
    // Equal sizes let j follow i without its own end check.
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j)
        if (!equalOwned(*i, *j))
            return false;
    return true;
}

template <typename K, typename T> bool equalOwnedMaps(const std::map<K, T*>& a, const std::map<K, T*>& b)
{
    if (a.size() != b.size())
        return false;
    // Maps iterate in key order, so keys {1,2} against {1,3} differ at the second step.
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !equalOwned(i->second, j->second))
            return false;
    return true;
}

} // namespace OrvaneNamespace

#endif
