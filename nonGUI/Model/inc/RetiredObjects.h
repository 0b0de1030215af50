#ifndef ORVANE_RETIREDOBJECTS_H
#define ORVANE_RETIREDOBJECTS_H

// Objects taken out of a repository by an edit. Editors may still hold plain pointers to them,
// so they live on, unsaved and unfound, until the repository itself is destroyed.

#include <utility>
#include <vector>

class CLRetiredObjects {
public:
    CLRetiredObjects() = default;
    CLRetiredObjects(const CLRetiredObjects&) = delete;
    CLRetiredObjects& operator=(const CLRetiredObjects&) = delete;
    ~CLRetiredObjects() { clear(); }

    template <typename T> void retire(T* p)
    {
        if (p)
            Items.emplace_back(p, [](void* q) { delete static_cast<T*>(q); });
    }
    std::size_t size() const { return Items.size(); }
    // Frees everything retired so far, oldest first; only for an owner whose editors are gone.
    void clear()
    {
        for (auto& item : Items)
            item.second(item.first);
        Items.clear();
    }

private:
    std::vector<std::pair<void*, void (*)(void*)>> Items;
};

#endif
